/*
 * Qt Test cases for the planner board's model side: how position names become layer bits, how
 * ampersands and tag lists are read, how items are hidden by a layer mask, written to and read
 * back from the plan dataset, reported on failure, selected in turn, and kept on the board when
 * the time unit or the day count changes, plus the overlap layout of day spans and the
 * pixel-to-cell mapping. Tests that touch the model build a fresh BoardFixture and, except
 * rowsReadBack, call startUp before using it; rowsReadBack fills the plan table first so that
 * startUp reads those rows in.
 */
#include "BoardFixture.h"
#include "board/BoardGeometry.h"
#include "board/BoardLayers.h"
#include "data/DataError.h"

#include <QRegularExpression>
#include <QtTest>

using namespace rtb;
using namespace rtb::test;

// Data-driven slots: QtTest runs each slot once per row that its `_data` partner adds, fetching
// the columns by name.
class TestBoardModel : public QObject {
    Q_OBJECT

private slots:
    // The layer is one bit per position index, counted from zero: "Host" at index 2 gives 1 << 2 =
    // 4, "P15" at index 14 gives 1 << 14 = 16384. An unmatched name gives 0, the same as "All".
    void layers_data() {
        QTest::addColumn<QStringList>("positions");
        QTest::addColumn<QString>("level");
        QTest::addColumn<int>("layer");
        const QStringList three{"Cook", "Waiter", "Host"};
        QTest::newRow("All") << three << "All" << 0;
        QTest::newRow("first") << three << "Cook" << 1;
        QTest::newRow("second") << three << "Waiter" << 2;
        QTest::newRow("third") << three << "Host" << 4;
        QTest::newRow("unknown") << three << "Chef" << 0;
        QTest::newRow("case matters") << three << "cook" << 0;
        // The list filters on the names as stored: an ampersand is part of the name.
        QTest::newRow("ampersands are part of the name")
            << QStringList{"&Cook", "Wa&&iter"} << "Wa&&iter" << 2;
        QTest::newRow("without its ampersands another name")
            << QStringList{"&Cook", "Wa&&iter"} << "Waiter" << 0;
        QTest::newRow("R&D") << QStringList{"R&D", "Cook"} << "R&D" << 1;
        // "Cook" stands at indexes 0 and 2; the expected 4 is the bit of index 2.
        QTest::newRow("last match decides") << QStringList{"Cook", "Bar", "Cook"} << "Cook" << 4;
        QStringList forty;
        for (int i = 1; i <= 40; ++i)
            forty << QString("P%1").arg(i);
        QTest::newRow("fifteenth") << forty.mid(0, 15) << "P15" << 16384;
        // Only the first fifteen positions have a filter entry and so a bit.
        QTest::newRow("sixteenth") << forty.mid(0, 16) << "P16" << 0;
        QTest::newRow("31st of 40") << forty << "P31" << 0;
        QTest::newRow("32nd of 40") << forty << "P32" << 0;
        // "P3" appears at index 2 and again at index 20; only index 2 has a bit, so the layer is
        // 4.
        QTest::newRow("the same name past the fifteenth")
            << forty.mid(0, 20) + QStringList{"P3"} << "P3" << 4;
    }
    void layers() {
        QFETCH(QStringList, positions);
        QFETCH(QString, level);
        QFETCH(int, layer);
        QCOMPARE(positionLayer(positions, level), layer);
    }

    // Every ampersand is dropped, so a doubled one leaves the two spaces that stood around it.
    void removeShortCut() {
        QCOMPARE(removeShortcut("&Next Week"), QString("Next Week"));
        QCOMPARE(removeShortcut("Salt && Pepper"), QString("Salt  Pepper"));
    }

    // "PlannerI" is the Tags text newItemsAreDefaultCopies expects on a new item; like an empty
    // string it holds no tags, while comma-separated numbers do.
    void tagLists_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("holds");
        QTest::newRow("default name") << "PlannerI" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("one") << "7" << true;
        QTest::newRow("two") << "3,12" << true;
    }
    void tagLists() {
        QFETCH(QString, list);
        QFETCH(bool, holds);
        QCOMPARE(holdsTags(list), holds);
    }

    // With no mask set all five items are shown. Mask 4 leaves the two layer-4 items, and mask 5
    // (4 | 1) adds the layer-1 item, so the layer-0 and layer-2 items stay hidden under both
    // masks.
    void layerMaskHidesItems() {
        BoardFixture f;
        f.board->startUp();
        const int layers[] = {0, 1, 4, 4, 2};
        for (int layer : layers) {
            PlannerItem& item = f.model().createItem();
            item.layer = layer;
            item.employeeId = layer == 2 ? -1 : 5;
            f.model().updateItem(item.id);
        }
        auto shown = [&] {
            int n = 0;
            for (const PlannerItem& item : f.model().items())
                n += f.model().isShown(item);
            return n;
        };
        QCOMPARE(shown(), 5);
        f.board->setLayerMask(4);
        QCOMPARE(shown(), 2);
        f.board->setLayerMask(5);
        QCOMPARE(shown(), 3);
    }

    // Cells 18 and 20 of the selection are 09:00 and 10:00 only with 30-minute cells, the unit the
    // board starts with here.
    void newItemsAreDefaultCopies() {
        BoardFixture f;
        f.board->startUp();
        f.model().setCellSelection(1, 18, 20); // Tuesday 09:00 to 10:00
        const int item = f.board->insertBlankItem();
        QVERIFY(f.item(item));
        QCOMPARE(f.plan.recordCount(), 1);
        f.plan.first();
        const QString key = f.plan.asString(u"Key");
        // 38 characters: 32 upper-case hex digits, four hyphens and the two braces the pattern
        // below requires.
        QCOMPARE(key.size(), 38);
        QVERIFY(QRegularExpression("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-"
                                   "[0-9A-F]{12}\\}$")
                    .match(key)
                    .hasMatch());
        QCOMPARE(f.plan.asString(u"Tags"), QString("PlannerI"));
        QCOMPARE(f.plan.asString(u"Subject"), QString("Replaced by Start and End time"));
        QCOMPARE(f.plan.asInteger(u"TrackColor"), 16571329);
        QCOMPARE(f.plan.asInteger(u"Image"), -1);
        QCOMPARE(f.plan.asInteger(u"EmpID"), 0);
        QCOMPARE(f.plan.asFloat(u"StartTime"), at(BoardFixture::monday().addDays(1), 9));
        QCOMPARE(f.plan.asFloat(u"EndTime"), at(BoardFixture::monday().addDays(1), 10));
        // A blank item adds a row to the plan table only; the hours table stays empty.
        QCOMPARE(f.hours.recordCount(), 0);
        QCOMPARE(f.item(item)->captionBkg, 16109705);
        // Keys are never shared.
        const PlannerItem& second = f.model().createItem();
        QVERIFY(second.key != key);
    }

    // The end given as 01:00 after a 23:00 start is stored on Tuesday, and a span of exactly one
    // day is kept as a whole day rather than made empty.
    void endBeforeStartLiesOnTheNextDay() {
        BoardFixture f;
        f.board->startUp();
        const int item = f.model().createItem().id;
        const double start = at(BoardFixture::monday(), 23);
        f.model().itemById(item)->setTimes(start, start);
        f.model().itemById(item)->setEndTime(start + 2 / 24.0); // 01:00, earlier than 23:00
        QVERIFY(f.model().updateItem(item));
        QCOMPARE(f.plan.asFloat(u"EndTime"), at(BoardFixture::monday().addDays(1), 1));
        // A full 24 hours: same time of day, a later date.
        f.model().itemById(item)->setEndTime(start + 1);
        f.model().updateItem(item);
        QCOMPARE(f.plan.asFloat(u"EndTime"), at(BoardFixture::monday().addDays(1), 23));
    }

    // Without the second argument the 20 seconds are dropped from the stored start; with it the
    // value is written unchanged.
    void boardWritesWholeMinutes() {
        BoardFixture f;
        f.board->startUp();
        const int item = f.model().createItem().id;
        const double start = at(BoardFixture::monday(), 9) + 20.0 / 86400; // 09:00:20
        f.model().itemById(item)->setTimes(start, start + 8 / 24.0);
        f.model().updateItem(item);
        QCOMPARE(f.plan.asFloat(u"StartTime"), at(BoardFixture::monday(), 9));
        f.model().itemById(item)->setTimes(start, start + 8 / 24.0);
        f.model().updateItem(item, true); // the editor's times are kept as they are
        QCOMPARE(f.plan.asFloat(u"StartTime"), start);
    }

    // Four rows go in before startUp, but only the Monday shift and the Sunday night shift that
    // reaches into Monday become items; next week's row and the row without times are skipped, yet
    // all four stay in the table.
    void rowsReadBack() {
        BoardFixture f;
        const QDate mon = BoardFixture::monday();
        auto addRow = [&](double s, double e, const QVariant& emp, const QVariant& image,
                          const QString& tagsText) {
            f.plan.append();
            f.plan.setValue(u"Key", PlannerModel::newKey());
            f.plan.setValue(u"StartTime", s);
            f.plan.setValue(u"EndTime", e);
            f.plan.setValue(u"EmpID", emp);
            f.plan.setValue(u"Image", image);
            f.plan.setValue(u"Tags", tagsText);
            f.plan.setValue(u"Notes", "Ann Lee\r\nBring keys");
            f.plan.post();
        };
        addRow(at(mon, 9), at(mon, 17), QVariant(), QVariant(), "3,12");
        addRow(at(mon.addDays(-1), 22), at(mon, 6), 4, 23, "");          // reaches into Monday
        addRow(at(mon.addDays(7), 9), at(mon.addDays(7), 17), 4, 1, ""); // next week
        f.plan.append();                                                 // a row without times
        f.plan.setValue(u"Key", "x");
        f.plan.post();
        f.board->startUp();
        QCOMPARE(int(f.model().items().size()), 2);
        const PlannerItem& first = f.model().items().front();
        // Null EmpID and Image read back as 0, and the CRLF-separated notes become one list entry
        // per line.
        QCOMPARE(first.employeeId, 0);
        QCOMPARE(first.imageId, 0);
        QCOMPARE(first.tagList, QString("3,12"));
        QCOMPARE(first.notes, QStringList({"Ann Lee", "Bring keys"}));
        // The back item is the Sunday night shift: it starts before the first column, so it has no
        // position.
        QCOMPARE(f.model().itemPos(f.model().items().back()), -1);
        QCOMPARE(f.plan.recordCount(), 4);
    }

    // The cut follows the text's length, not its count of entries: four two-digit tags lose the
    // last one, four one-digit tags are all kept. The model's item holds the same cut list as the
    // table.
    void longTagListIsCut() {
        BoardFixture f;
        f.board->startUp();
        const int item = f.model().createItem().id;
        f.model().itemById(item)->tagList = "10,11,12,13";
        f.model().updateItem(item);
        QCOMPARE(f.plan.asString(u"Tags"), QString("10,11,12"));
        QCOMPARE(f.item(item)->tagList, QString("10,11,12"));
        f.model().itemById(item)->tagList = "7,3,5,9";
        f.model().updateItem(item);
        QCOMPARE(f.plan.asString(u"Tags"), QString("7,3,5,9"));
    }

    // Every failure comes back as a DataError whose message names the dataset step that failed, so
    // the catch blocks compare those messages.
    void failuresAreReported() {
        BoardFixture f;
        f.board->startUp();
        const int item = f.model().createItem().id;
        // A row gone from the table is reported like a closed table.
        const int gone = f.model().createItem().id;
        QVERIFY(f.plan.locate(u"Key", f.item(gone)->key));
        f.plan.remove();
        try {
            f.model().updateItem(gone);
            QFAIL("no error");
        } catch (const DataError& e) {
            QCOMPARE(e.message(), QString("Could not put dataset in edit mode"));
        }
        f.plan.close();
        try {
            f.model().createItem();
            QFAIL("no error");
        } catch (const DataError& e) {
            QCOMPARE(e.message(), QString("Could not append a new record"));
        }
        try {
            f.model().updateItem(item);
            QFAIL("no error");
        } catch (const DataError& e) {
            QCOMPARE(e.message(), QString("Could not put dataset in edit mode"));
        }
    }

    // With no items selectNext gives nothing. Otherwise it walks the items in creation order and
    // makes the matching plan row current; stepping past either end gives nothing, and the
    // selection stays on the last item reached, as the selectPrevious that follows shows.
    void selectionWalksAndMakesRowsCurrent() {
        BoardFixture f;
        f.board->startUp();
        QVERIFY(!f.model().selectNext());
        const int a = f.model().createItem().id;
        const int b = f.model().createItem().id;
        QCOMPARE(f.model().selectNext(), a);
        QCOMPARE(f.plan.asString(u"Key"), f.item(a)->key);
        QCOMPARE(f.model().selectNext(), b);
        QCOMPARE(f.plan.asString(u"Key"), f.item(b)->key);
        QVERIFY(!f.model().selectNext());
        QCOMPARE(f.model().selectPrevious(), a);
        QVERIFY(!f.model().selectPrevious());
    }

    // The cell selection keeps its clock times when the unit changes and stays on the shown
    // days when they become fewer.
    void selectionStaysOnTheBoard_data() {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QList<int>>("selection"); // pos, begin, end
        QTest::addColumn<int>("newUnit");
        QTest::addColumn<int>("newDays");
        QTest::addColumn<QList<int>>("expected");
        // Worked values: 15-minute cells 90 to 91 are 22:30 to 22:45 and become hour cells 22 to
        // 23, the end rounding up to cover it; 30-minute cells 19 to 20 (09:30 to 10:00) become 9
        // to 10. Hour cells 10 to 12 become 40 to 48 at 15 minutes, and column 6 moves to column
        // 2, the last of three.
        QTest::newRow("22:30 from 15 to 60 minutes")
            << 15 << QList<int>{4, 90, 91} << 60 << 7 << QList<int>{4, 22, 23};
        QTest::newRow("09:30 to 10:00 from 30 to 60 minutes")
            << 30 << QList<int>{0, 19, 20} << 60 << 7 << QList<int>{0, 9, 10};
        QTest::newRow("10:00 to 12:00 from 60 to 15 minutes")
            << 60 << QList<int>{2, 10, 12} << 15 << 7 << QList<int>{2, 40, 48};
        QTest::newRow("column 6 of 3 days")
            << 30 << QList<int>{6, 20, 22} << 30 << 3 << QList<int>{2, 20, 22};
    }
    // The unit is set before the selection, so the selection's cells are counted in the old unit;
    // the day count changes before the unit.
    void selectionStaysOnTheBoard() {
        QFETCH(int, unit);
        QFETCH(QList<int>, selection);
        QFETCH(int, newUnit);
        QFETCH(int, newDays);
        QFETCH(QList<int>, expected);
        BoardFixture f;
        f.board->startUp();
        f.board->changeTimeLine(unit);
        f.model().setCellSelection(selection[0], selection[1], selection[2]);
        f.board->setDays(newDays);
        f.board->changeTimeLine(newUnit);
        QCOMPARE((QList<int>{f.model().selPos(), f.model().selBegin(), f.model().selEnd()}),
                 expected);
    }

    // Cell 19 of day 1 is 09:30 at 30-minute cells; at 60 minutes cell 10 is 10:00, at 15 minutes
    // cell 41 is 10:15.
    void cellsAndDays() {
        BoardFixture f;
        f.board->startUp();
        QCOMPARE(f.model().posToDay(2), toOleDate(BoardFixture::monday().addDays(2)));
        QCOMPARE(f.model().cellToTime(1, 19), at(BoardFixture::monday().addDays(1), 9, 30));
        f.board->changeTimeLine(60);
        QCOMPARE(f.model().cellToTime(0, 10), at(BoardFixture::monday(), 10));
        f.board->changeTimeLine(15);
        QCOMPARE(f.model().cellToTime(0, 41), at(BoardFixture::monday(), 10, 15));
    }

    // Each row is 08:00 to 20:00 in that unit's cells: 32 to 80 at 15 minutes, 16 to 40 at 30, 8
    // to 20 at 60.
    void shadingKeepsClockTimes_data() {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::newRow("15") << 15 << 32 << 80;
        QTest::newRow("30") << 30 << 16 << 40;
        QTest::newRow("60") << 60 << 8 << 20;
    }
    void shadingKeepsClockTimes() {
        QFETCH(int, unit);
        QFETCH(int, start);
        QFETCH(int, end);
        BoardFixture f;
        f.board->startUp();
        f.board->changeTimeLine(unit);
        QCOMPARE(f.board->activeStart(), start);
        QCOMPARE(f.board->activeEnd(), end);
        // Only the hour unit scales the board to fit, and the chosen unit is stored in the
        // schedule view's settings.
        QCOMPARE(f.board->scaleToFit(), unit == 60);
        QCOMPARE(f.schedule.view().timeLine, unit);
    }

    // The Saturday item leaves the model when only three days are shown, though its row stays in
    // the table; a request for twelve days is stored as seven.
    void daysSettingRereadsTheBoard() {
        BoardFixture f;
        f.board->startUp();
        PlannerItem& late = f.model().createItem();
        late.setTimes(at(BoardFixture::monday().addDays(5), 9),
                      at(BoardFixture::monday().addDays(5), 17));
        f.model().updateItem(late.id);
        QCOMPARE(int(f.model().items().size()), 1);
        f.board->setDays(3);
        QCOMPARE(f.schedule.view().days, 3);
        QCOMPARE(f.model().positionCount(), 3);
        QCOMPARE(int(f.model().items().size()), 0);
        QCOMPARE(f.plan.recordCount(), 1);
        f.board->setDays(12);
        QCOMPARE(f.schedule.view().days, 7);
    }

    // Spans are column, start and end as fractions of a day. Spans that only touch share no room,
    // two zero-length spans at one time still split their column, and in "free column reused" the
    // third span takes sub-column 1 once the second has ended, all three counting two sub-columns.
    void overlapLayout_data() {
        QTest::addColumn<QList<double>>("spans"); // pos, from, to triples
        QTest::addColumn<QList<int>>("sub");
        QTest::addColumn<QList<int>>("count");
        QTest::newRow("apart") << QList<double>{0, .1, .2, 0, .3, .4} << QList<int>{0, 0}
                               << QList<int>{1, 1};
        QTest::newRow("overlap") << QList<double>{0, .1, .3, 0, .2, .4} << QList<int>{0, 1}
                                 << QList<int>{2, 2};
        QTest::newRow("touching ends")
            << QList<double>{0, .1, .2, 0, .2, .3} << QList<int>{0, 0} << QList<int>{1, 1};
        QTest::newRow("other column")
            << QList<double>{0, .1, .3, 1, .2, .4} << QList<int>{0, 0} << QList<int>{1, 1};
        QTest::newRow("free column reused") << QList<double>{0, .1, .5, 0, .1, .2, 0, .3, .4}
                                            << QList<int>{0, 1, 1} << QList<int>{2, 2, 2};
        QTest::newRow("zero length")
            << QList<double>{0, .2, .2, 0, .2, .2} << QList<int>{0, 1} << QList<int>{2, 2};
    }
    void overlapLayout() {
        QFETCH(QList<double>, spans);
        QFETCH(QList<int>, sub);
        QFETCH(QList<int>, count);
        std::vector<DaySpan> in;
        for (int i = 0; i + 2 < spans.size(); i += 3)
            in.push_back({i / 3, int(spans[i]), spans[i + 1], spans[i + 2]});
        const auto places = layoutSpans(in, 0.01);
        for (size_t i = 0; i < places.size(); ++i) {
            QCOMPARE(places[i].subColumn, sub[int(i)]);
            QCOMPARE(places[i].subColumns, count[int(i)]);
        }
    }

    // The table expects cell 0 at y 40 and 20-pixel rows: y 60 starts cell 1, y 10 lies one and a
    // half rows above the top and gives -2, so partial rows round down. The hour row scrolled by
    // 100 px puts y 40 in cell 5.
    void geometryMapsBothWays_data() {
        QTest::addColumn<int>("unit");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("cell");
        QTest::newRow("top") << 30 << 40.0 << 0;
        QTest::newRow("inside first") << 30 << 59.9 << 0;
        QTest::newRow("second") << 30 << 60.0 << 1;
        QTest::newRow("scrolled") << 60 << 40.0 << 5; // 100 px scrolled
        QTest::newRow("above") << 30 << 10.0 << -2;
    }
    void geometryMapsBothWays() {
        QFETCH(int, unit);
        QFETCH(double, y);
        QFETCH(int, cell);
        BoardGeometry g;
        g.unit = unit;
        g.scrollY = unit == 60 ? 100 : 0;
        QCOMPARE(g.yToCell(y), cell);
        QCOMPARE(g.yToCell(g.cellY(cell)), cell);
        // x 49 lies left of the columns and x 50 in the first one; x 251 falls in column 2.
        QCOMPARE(g.xToPos(49), -1);
        QCOMPARE(g.xToPos(50), 0);
        QCOMPARE(g.xToPos(251), 2);
    }
};

// Runs the slots with a QCoreApplication and no GUI; the included moc output supplies the Q_OBJECT
// code for a class declared in this file.
QTEST_GUILESS_MAIN(TestBoardModel)
#include "tst_boardmodel.moc"
