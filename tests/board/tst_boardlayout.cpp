#include "BoardFixture.h"
#include "board/BoardGeometry.h"
#include "board/BoardLayout.h"

#include <QtTest>
#include <cmath>

using namespace rtb;
using namespace rtb::test;

Q_DECLARE_METATYPE(rtb::HitKind)

namespace rtb {
// Names in QCOMPARE's failure messages.
char* toString(HitKind kind) {
    static const char* const names[] = {"None",      "Cell",         "Move",
                                        "ResizeTop", "ResizeBottom", "DeleteButton"};
    return qstrdup(names[int(kind)]);
}
} // namespace rtb

namespace {

const QDate kMon = BoardFixture::monday();

// Minutes from Monday midnight, for readable tables.
constexpr int mins(int day, int hour, int minute = 0) {
    return day * 1440 + hour * 60 + minute;
}

// A shift from `from` to `to` (minutes from Monday midnight), stored the way the board stores it.
const PlannerItem* addItem(BoardFixture& f, int from, int to) {
    PlannerItem& item = f.model().createItem();
    const int id = item.id;
    const double monday = toOleDate(kMon);
    item.setTimes(monday + from / 1440.0, monday + to / 1440.0);
    f.model().updateItem(id);
    return f.item(id);
}

std::vector<ItemBox> boxesOf(const std::vector<ItemBox>& boxes, int itemId) {
    std::vector<ItemBox> parts;
    for (const ItemBox& b : boxes)
        if (b.itemId == itemId)
            parts.push_back(b);
    return parts;
}

// Hours of the day at y, to two decimals.
double hourAt(const BoardGeometry& g, double y) {
    return std::round(g.yToTod(y) * 24 * 100) / 100;
}

// A part as "pos:from-to:flags", hours of the day and F for its first part, L for its last.
QString describe(const BoardGeometry& g, const ItemBox& b) {
    const int pos = g.xToPos(b.rect.left());
    return QStringLiteral("%1:%2-%3:%4%5")
        .arg(pos)
        .arg(hourAt(g, b.rect.top()))
        .arg(hourAt(g, b.rect.bottom()))
        .arg(b.first ? QStringLiteral("F") : QString())
        .arg(b.last ? QStringLiteral("L") : QString());
}

// Where in a box a table row points.
QPointF pointIn(const QRectF& r, const QString& where) {
    const double x = r.center().x();
    if (where == QLatin1String("top edge"))
        return {x, r.top()};
    if (where == QLatin1String("below top grip"))
        return {x, r.top() + kEdgeGrip};
    if (where == QLatin1String("bottom edge"))
        return {x, r.bottom() - 1};
    if (where == QLatin1String("above bottom grip"))
        return {x, r.bottom() - kEdgeGrip - 1};
    if (where == QLatin1String("delete button"))
        return deleteButtonRect(r).center();
    return r.center();
}

} // namespace

class TestBoardLayout : public QObject {
    Q_OBJECT

private slots:
    // A shift past midnight: its first part in its start column down to the bottom of the day,
    // the rest in the following columns from midnight; parts off the board are left out.
    void partsOfAShiftPastMidnight_data() {
        QTest::addColumn<QList<int>>("shift"); // from, to
        QTest::addColumn<int>("firstDay");     // days after Monday
        QTest::addColumn<int>("positions");
        QTest::addColumn<QStringList>("parts");
        const QList<int> night{mins(0, 22), mins(1, 6)};
        QTest::newRow("night") << night << 0 << 7 << QStringList{"0:22-24:F", "1:0-6:L"};
        QTest::newRow("ends at midnight: no part on the next day")
            << QList<int>{mins(0, 22), mins(1, 0)} << 0 << 7 << QStringList{"0:22-24:FL"};
        QTest::newRow("starts at midnight")
            << QList<int>{mins(1, 0), mins(1, 6)} << 0 << 7 << QStringList{"1:0-6:FL"};
        QTest::newRow("two nights") << QList<int>{mins(0, 22), mins(2, 2)} << 0 << 7
                                    << QStringList{"0:22-24:F", "1:0-24:", "2:0-2:L"};
        QTest::newRow("one minute past midnight keeps room for its caption")
            << QList<int>{mins(0, 23), mins(1, 0, 1)} << 0 << 7
            << QStringList{"0:23-24:F", "1:0-0.45:L"};
        QTest::newRow("start off the board") << night << 1 << 7 << QStringList{"0:0-6:L"};
        QTest::newRow("end off the board") << night << 0 << 1 << QStringList{"0:22-24:F"};
        QTest::newRow("last column")
            << QList<int>{mins(6, 22), mins(7, 6)} << 0 << 7 << QStringList{"6:22-24:F"};
    }
    void partsOfAShiftPastMidnight() {
        QFETCH(QList<int>, shift);
        QFETCH(int, firstDay);
        QFETCH(int, positions);
        QFETCH(QStringList, parts);
        BoardFixture f;
        f.model().setDay(kMon.addDays(firstDay));
        const PlannerItem* item = addItem(f, shift[0], shift[1]);
        BoardGeometry g;
        g.positions = positions;
        QStringList seen;
        for (const ItemBox& b : boxesOf(layoutItems(f.model(), g), item->id)) {
            QCOMPARE(b.item, item);
            seen << describe(g, b);
        }
        QCOMPARE(seen, parts);
    }

    // A printed page may start at a later day: its first column lies beside the axis and the
    // parts on other days are left out.
    void partsOnAPageFromALaterDay() {
        BoardFixture f;
        f.model().setDay(kMon);
        const PlannerItem* night = addItem(f, mins(0, 22), mins(1, 6));
        addItem(f, mins(2, 9), mins(2, 17));
        BoardGeometry g;
        g.firstPos = 1;
        g.positions = 1;
        const std::vector<ItemBox> boxes = layoutItems(f.model(), g);
        QCOMPARE(boxes.size(), size_t(1));
        QCOMPARE(boxes.front().item, night);
        QCOMPARE(describe(g, boxes.front()), QStringLiteral("1:0-6:L"));
        QCOMPARE(boxes.front().rect.left(), g.axisWidth);
    }

    // Hits on the parts of a shift past midnight: only the first part holds the start's grip
    // and the delete button, only the last part the end's grip.
    void hitsOnAShiftPastMidnight_data() {
        QTest::addColumn<int>("firstDay");
        QTest::addColumn<int>("positions");
        QTest::addColumn<QString>("selection"); // "": none; "board": a click; "model": in code
        QTest::addColumn<int>("part"); // of the shown parts; -1: the column after the first part
        QTest::addColumn<QString>("where");
        QTest::addColumn<HitKind>("kind");
        using H = HitKind;
        QTest::newRow("first part, top edge") << 0 << 7 << "" << 0 << "top edge" << H::ResizeTop;
        QTest::newRow("first part, below the top grip")
            << 0 << 7 << "" << 0 << "below top grip" << H::Move;
        QTest::newRow("first part, bottom of the day is not its end")
            << 0 << 7 << "" << 0 << "bottom edge" << H::Move;
        QTest::newRow("continuation, midnight is not its start")
            << 0 << 7 << "" << 1 << "top edge" << H::Move;
        QTest::newRow("continuation, bottom edge resizes the end")
            << 0 << 7 << "" << 1 << "bottom edge" << H::ResizeBottom;
        QTest::newRow("continuation, above the bottom grip")
            << 0 << 7 << "" << 1 << "above bottom grip" << H::Move;
        QTest::newRow("selected, delete button on the first part")
            << 0 << 7 << "board" << 0 << "delete button" << H::DeleteButton;
        QTest::newRow("selected, none on the continuation")
            << 0 << 7 << "board" << 1 << "delete button" << H::Move;
        QTest::newRow("not selected, no delete button")
            << 0 << 7 << "" << 0 << "delete button" << H::Move;
        QTest::newRow("selected without its button shown, none to hit")
            << 0 << 7 << "model" << 0 << "delete button" << H::Move;
        QTest::newRow("start off the board, no start grip")
            << 1 << 7 << "board" << 0 << "top edge" << H::Move;
        QTest::newRow("start off the board, no delete button")
            << 1 << 7 << "board" << 0 << "delete button" << H::Move;
        QTest::newRow("start off the board, end grip")
            << 1 << 7 << "board" << 0 << "bottom edge" << H::ResizeBottom;
        QTest::newRow("end off the board, no end grip")
            << 0 << 1 << "" << 0 << "bottom edge" << H::Move;
        QTest::newRow("end off the board, nothing right of the columns")
            << 0 << 1 << "" << -1 << "03:00" << H::None;
        QTest::newRow("next column below the continuation is a cell")
            << 0 << 7 << "" << -1 << "07:00" << H::Cell;
    }
    void hitsOnAShiftPastMidnight() {
        QFETCH(int, firstDay);
        QFETCH(int, positions);
        QFETCH(QString, selection);
        QFETCH(int, part);
        QFETCH(QString, where);
        QFETCH(HitKind, kind);
        BoardFixture f;
        f.model().setDay(kMon.addDays(firstDay));
        const PlannerItem* item = addItem(f, mins(0, 22), mins(1, 6));
        if (selection == QLatin1String("board"))
            f.board->itemSelected(item->id);
        else if (selection == QLatin1String("model"))
            f.model().selectItem(item->id);
        BoardGeometry g;
        g.positions = positions;
        const auto boxes = layoutItems(f.model(), g);
        const auto parts = boxesOf(boxes, item->id);
        QVERIFY(!parts.empty());
        // part -1: a time of day in the column right of the first part.
        const QTime time = QTime::fromString(where);
        const QPointF p = part >= 0 ? pointIn(parts[size_t(part)].rect, where)
                                    : QPointF(parts[0].rect.center().x() + g.columnWidth,
                                              g.todToY(time.msecsSinceStartOfDay() / 86400000.0));
        const int selectedId = f.model().selectedId();
        const Hit hit = hitTest(boxes, g, p, selectedId, g.headerHeight, g.todToY(1.0));
        QCOMPARE(hit.kind, kind);
        if (kind == HitKind::None)
            return;
        QCOMPARE(hit.pos, g.xToPos(p.x()));
        QCOMPARE(hit.itemId, kind == HitKind::Cell ? 0 : item->id);
        if (kind == HitKind::Cell)
            QCOMPARE(hit.cell, time.hour() * 2);
    }

    // Items of one column share it only where their boxes would overlap: items touching end
    // to start keep the whole width, a chain of overlaps is one cluster reusing free places.
    void clustersOfItems_data() {
        QTest::addColumn<QList<int>>("shifts");      // from, to pairs
        QTest::addColumn<QStringList>("placements"); // "sub-column/of" per box in board order
        QTest::newRow("touching end to start")
            << QList<int>{mins(0, 10), mins(0, 12), mins(0, 12), mins(0, 14)}
            << QStringList{"0/1", "0/1"};
        QTest::newRow("touching, created the other way round")
            << QList<int>{mins(0, 12), mins(0, 14), mins(0, 10), mins(0, 12)}
            << QStringList{"0/1", "0/1"};
        QTest::newRow("touching a cluster of two keeps the whole width")
            << QList<int>{mins(0, 10), mins(0, 12), mins(0, 11),
                          mins(0, 12), mins(0, 12), mins(0, 14)}
            << QStringList{"0/2", "1/2", "0/1"};
        QTest::newRow("overlapping")
            << QList<int>{mins(0, 10), mins(0, 12), mins(0, 11), mins(0, 14)}
            << QStringList{"0/2", "1/2"};
        QTest::newRow("chain: A overlaps B, B overlaps C, A not C")
            << QList<int>{mins(0, 10), mins(0, 12),     mins(0, 11),
                          mins(0, 13), mins(0, 12, 30), mins(0, 14)}
            << QStringList{"0/2", "1/2", "0/2"};
        QTest::newRow("touching inside a cluster takes the freed place")
            << QList<int>{mins(0, 10), mins(0, 14), mins(0, 10),
                          mins(0, 12), mins(0, 12), mins(0, 14)}
            << QStringList{"0/2", "1/2", "1/2"};
        QTest::newRow("same times on other days")
            << QList<int>{mins(0, 10), mins(0, 12), mins(1, 10), mins(1, 12)}
            << QStringList{"0/1", "0/1"};
        QTest::newRow("night's morning part touches a morning shift")
            << QList<int>{mins(0, 22), mins(1, 6), mins(1, 6), mins(1, 8)}
            << QStringList{"0/1", "0/1", "0/1"};
        QTest::newRow("night's morning part overlaps a morning shift")
            << QList<int>{mins(0, 22), mins(1, 6), mins(1, 5), mins(1, 8)}
            << QStringList{"0/1", "0/2", "1/2"};
        QTest::newRow("short item's caption room overlaps the next")
            << QList<int>{mins(0, 10), mins(0, 10, 15), mins(0, 10, 15), mins(0, 11)}
            << QStringList{"0/2", "1/2"};
        QTest::newRow("zero-length items at one time")
            << QList<int>{mins(0, 10), mins(0, 10), mins(0, 10), mins(0, 10)}
            << QStringList{"0/2", "1/2"};
        QTest::newRow("zero-length item at another's end")
            << QList<int>{mins(0, 10), mins(0, 12), mins(0, 12), mins(0, 12)}
            << QStringList{"0/1", "0/1"};
    }
    void clustersOfItems() {
        QFETCH(QList<int>, shifts);
        QFETCH(QStringList, placements);
        BoardFixture f;
        f.model().setDay(kMon);
        for (int i = 0; i + 1 < shifts.size(); i += 2)
            addItem(f, shifts[i], shifts[i + 1]);
        const BoardGeometry g;
        const double room = g.columnWidth - kItemGap;
        QStringList seen;
        for (const ItemBox& b : layoutItems(f.model(), g)) {
            const int of = int(std::lround(room / (b.rect.width() + 1)));
            const int pos = g.xToPos(b.rect.left());
            const int sub = int(std::lround((b.rect.left() - g.columnX(pos)) / (room / of)));
            seen << QStringLiteral("%1/%2").arg(sub).arg(of);
        }
        QCOMPARE(seen, placements);
    }

    // Boxes touching end to start share one line: a point on it lies in the lower box, as it
    // is drawn there, whichever item came first.
    void touchingBoxesHitWhereTheyAreDrawn_data() {
        QTest::addColumn<bool>("upperFirst");
        QTest::addColumn<double>("dy"); // from the shared line
        QTest::addColumn<bool>("upper");
        QTest::addColumn<HitKind>("kind");
        for (bool upperFirst : {true, false}) {
            const char* order = upperFirst ? "upper first" : "lower first";
            QTest::addRow("%s, shared line", order)
                << upperFirst << 0.0 << false << HitKind::ResizeTop;
            QTest::addRow("%s, a pixel above", order)
                << upperFirst << -1.0 << true << HitKind::ResizeBottom;
            QTest::addRow("%s, upper's grip height", order)
                << upperFirst << -kEdgeGrip << true << HitKind::ResizeBottom;
            QTest::addRow("%s, above the upper's grip", order)
                << upperFirst << -kEdgeGrip - 1 << true << HitKind::Move;
        }
    }
    void touchingBoxesHitWhereTheyAreDrawn() {
        QFETCH(bool, upperFirst);
        QFETCH(double, dy);
        QFETCH(bool, upper);
        QFETCH(HitKind, kind);
        BoardFixture f;
        f.model().setDay(kMon);
        const int a = upperFirst ? addItem(f, mins(0, 10), mins(0, 12))->id : 0;
        const int b = addItem(f, mins(0, 12), mins(0, 14))->id;
        const int upperId = upperFirst ? a : addItem(f, mins(0, 10), mins(0, 12))->id;
        const BoardGeometry g;
        const QPointF p(g.columnX(0) + 30, g.todToY(0.5) + dy);
        const Hit hit = hitTest(layoutItems(f.model(), g), g, p, 0, g.headerHeight, g.todToY(1));
        QCOMPARE(hit.kind, kind);
        QCOMPARE(hit.itemId, upper ? upperId : b);
    }

    // Short and empty items: the stored times and the room the board gives them.
    void shortAndEmptyItems_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("minutes");  // the stored length
        QTest::addColumn<QString>("part"); // as partsOfAShiftPastMidnight describes it
        QTest::newRow("one cell") << mins(0, 10) << mins(0, 10, 30) << 30 << "0:10-10.5:FL";
        QTest::newRow("ten minutes") << mins(0, 10) << mins(0, 10, 10) << 10 << "0:10-10.45:FL";
        QTest::newRow("zero length") << mins(0, 10) << mins(0, 10) << 0 << "0:10-10.45:FL";
        QTest::newRow("end before start is an empty item, not the next day")
            << mins(0, 10) << mins(0, 9) << 0 << "0:10-10.45:FL";
        QTest::newRow("a whole day is no empty item")
            << mins(0, 10) << mins(1, 10) << 1440 << "0:10-24:F";
        QTest::newRow("zero length at the last cell")
            << mins(0, 23, 30) << mins(0, 23, 30) << 0 << "0:23.5-23.95:FL";
        QTest::newRow("zero length at midnight") << mins(1, 0) << mins(1, 0) << 0 << "1:0-0.45:FL";
    }
    void shortAndEmptyItems() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, minutes);
        QFETCH(QString, part);
        BoardFixture f;
        f.model().setDay(kMon);
        const PlannerItem* item = addItem(f, from, to);
        QCOMPARE(int(std::lround(item->length() * 1440)), minutes);
        QCOMPARE(item->startTime(), toOleDate(kMon) + from / 1440.0);
        const BoardGeometry g;
        const auto parts = boxesOf(layoutItems(f.model(), g), item->id);
        QVERIFY(!parts.empty());
        QCOMPARE(describe(g, parts.front()), part);
    }

    // Rows and pixels: each cell's top line lies in that cell, the pixel above it in the one
    // before, at the first and the last cell, scrolled or not, for each unit and for row
    // heights of whole and of fractional pixels (a fitted board).
    void cellsAtTheirEdges_data() {
        QTest::addColumn<int>("unit");
        QTest::addColumn<double>("rowHeight");
        QTest::addColumn<double>("scrollY");
        QTest::newRow("15, 18 px") << 15 << 18.0 << 0.0;
        QTest::newRow("15, 18 px, scrolled") << 15 << 18.0 << 288.0;
        QTest::newRow("30, 20 px") << 30 << 20.0 << 0.0;
        QTest::newRow("30, 20 px, scrolled to the end") << 30 << 20.0 << 460.0;
        QTest::newRow("60, fitted") << 60 << 637 / 24.0 << 0.0;
        QTest::newRow("60, fitted, scrolled") << 60 << 769 / 24.0 << 37.0;
        QTest::newRow("15, fitted") << 15 << 769 / 96.0 << 0.0;
    }
    void cellsAtTheirEdges() {
        QFETCH(int, unit);
        QFETCH(double, rowHeight);
        QFETCH(double, scrollY);
        BoardGeometry g;
        g.unit = unit;
        g.rowHeight = rowHeight;
        g.scrollY = scrollY;
        const int cells = cellsPerDay(unit);
        const bool wholePixels = rowHeight == std::floor(rowHeight);
        for (int cell = 0; cell <= cells; ++cell) {
            const double y = g.cellY(cell);
            QCOMPARE(g.yToCell(y), cell);
            QCOMPARE(g.yToCell(y - 0.5), cell - 1);
            QVERIFY(std::abs(g.yToTod(y) - cell * unit / 1440.0) < 1e-12);
            QVERIFY(std::abs(g.todToY(cell * unit / 1440.0) - y) < 1e-9);
            // Whole rows start on whole pixels: the pixel row of the line is the cell's own.
            if (wholePixels)
                QCOMPARE(g.yToCell(std::floor(y)), cell);
        }
        QCOMPARE(g.cellY(0), g.headerHeight - scrollY);
        QVERIFY(std::abs(g.todToY(1.0) - g.cellY(cells)) < 1e-9);
        QCOMPARE(g.yToCell(g.cellY(cells) - 0.5), cells - 1);
    }

    // Columns: each column's left edge lies in it; left of the columns is -1, right of them
    // `positions`, for whole and fractional column widths.
    void columnsAtTheirEdges_data() {
        QTest::addColumn<int>("positions");
        QTest::addColumn<double>("columnWidth");
        QTest::newRow("7 x 100") << 7 << 100.0;
        QTest::newRow("7 fitted") << 7 << 1783 / 7.0;
        QTest::newRow("3 fitted") << 3 << 833 / 3.0;
        QTest::newRow("1") << 1 << 829.0;
    }
    void columnsAtTheirEdges() {
        QFETCH(int, positions);
        QFETCH(double, columnWidth);
        BoardGeometry g;
        g.positions = positions;
        g.axisWidth = 48;
        g.columnWidth = columnWidth;
        QCOMPARE(g.xToPos(0), -1);
        QCOMPARE(g.xToPos(g.axisWidth - 0.5), -1);
        for (int pos = 0; pos < positions; ++pos) {
            QCOMPARE(g.xToPos(g.columnX(pos)), pos);
            QCOMPARE(g.xToPos(g.columnX(pos + 1) - 0.5), pos);
        }
        QCOMPARE(g.xToPos(g.columnX(positions)), positions);
        QCOMPARE(g.xToPos(g.columnX(positions) + 5000), positions);
    }
};

QTEST_GUILESS_MAIN(TestBoardLayout)
#include "tst_boardlayout.moc"
