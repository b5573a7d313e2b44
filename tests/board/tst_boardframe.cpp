// The kept grid area: after any change the board shows, pixel for pixel, what drawing everything
// anew shows.
#include "BoardFixture.h"
#include "board/BoardPainter.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace rtb;
using namespace rtb::test;

namespace {

// Each value is one change that apply makes to a FramedBoard. changesInARow walks them in declared
// order up to Scaled, so a value placed after Scaled is left out of that test.
enum class Change {
    Nothing,
    SelectItem,
    SelectAnother,
    SelectNone,
    CellSelection,
    MoveItem,
    MoveAlone,
    NewNotes,
    NewColour,
    NewShape,
    NewPicture,
    RemoveItem,
    AddItem,
    GhostShown,
    GhostMoved,
    GhostGone,
    Scroll,
    Resize,
    NarrowerColumns,
    Font,
    PartialExpose,
    Offset,
    Scaled,
};

// A board of items of every kind: plain, rounded and hexagonal boxes, pictures, a narrow box
// whose picture and delete button reach past it, long notes, an item over midnight, and boxes
// side by side.
struct FramedBoard {
    // The fixture sets the clock and owns the schedule; ids keeps the board ids in the order the
    // items were added, and item(n) indexes it.
    BoardFixture f;
    QList<int> ids;
    QSize size{900, 640};
    BoardGeometry g;
    QFont font;
    // Copied into the painter on each paint, so a change here shows on the next paint.
    BoardPainter::Ghost ghost;
    QPoint offset;
    // offset and scale transform the QPainter, not the board geometry.
    double scale = 1;
    // The whole frame is exposed unless PartialExpose narrows it for one paint.
    QRect exposed{QPoint(0, 0), size};

    FramedBoard() {
        f.board->startUp();
        const double monday = toOleDate(BoardFixture::monday());
        const auto add = [&](double start, double end, QStringList notes) {
            // Each item gets its own employee id, counting from 1 in adding order.
            const int id = f.addShift(int(ids.size()) + 1, start, end);
            f.model().itemById(id)->notes = std::move(notes);
            ids << id;
            return f.model().itemById(id);
        };
        // Times are fractions of a day: 0.375 is 09:00 and 0.5 is 12:00; the next box (0.4 to
        // 0.45) overlaps it, so the two sit side by side.
        add(monday + 0.375, monday + 0.5, {"Smith, John", "Cook", "Bring the keys"});
        add(monday + 0.4, monday + 0.45, {"Side by side"})->imageId = 3;
        add(monday + 1 + 0.30, monday + 1 + 0.42, {"Rounded"})->shape = ItemShape::Rounded;
        add(monday + 2 + 0.33, monday + 2 + 0.5, {"Hexagon"})->shape = ItemShape::Hexagon;
        // 3.9 to 4.3 runs from Thursday 21:36 to Friday 07:12, across midnight.
        add(monday + 3 + 0.9, monday + 4 + 0.3, {"Over midnight"})->imageIndexList = {1, 2};
        PlannerItem* gradient = add(monday + 6 + 0.5, monday + 6 + 0.7, {"Gradient caption"});
        gradient->captionBkgTo = 0x00336699;
        gradient->color = 0x00EEDDCC;
        // Ten boxes side by side, too narrow for text: the last one's picture and delete
        // button reach past it.
        for (int i = 0; i < 10; ++i)
            add(monday + 5 + 0.36, monday + 5 + 0.44 + i * 0.01, {QStringLiteral("Lane %1").arg(i)})
                ->imageId = i == 9 ? 5 : -1;
        // The seven day columns share what is left of the 900-pixel width after the time axis.
        g.columnWidth = (size.width() - BoardPainter::kAxisWidth) / 7.0;
        g.axisWidth = BoardPainter::kAxisWidth;
        g.headerHeight = BoardPainter::kTitleHeight + BoardPainter::kHeaderHeight;
        // The +3 keeps the offset off a multiple of the 40 pixels that Change::Scroll moves by.
        g.scrollY = 7 * 40 + 3;
    }

    PlannerItem* item(int n) { return f.model().itemById(ids.at(n)); }

    // Paints over `image` as the board widget would.
    void paint(BoardPainter& painter, QImage& image) {
        // setFrame runs on every paint so size, geometry and font changes reach the painter, and
        // layoutItems is rebuilt from the model each time.
        painter.setFrame(size, g, font);
        painter.ghost = ghost;
        QPainter p(&image);
        p.translate(offset);
        p.scale(scale, scale);
        painter.paint(p, exposed, layoutItems(f.model(), g));
    }
};

// The image is larger than the 900x640 frame, so the margin outside the board must also come out
// the same in both paints.
QImage startingImage(QSize size) {
    // Not one colour: pixels the board leaves alone must show what lay beneath.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x * 7 % 256, y * 3 % 256, (x ^ y) % 256));
    return image;
}

// Makes `change` on the board; a partial expose paints with `kept` on the way.
void apply(FramedBoard& b, Change change, BoardPainter& kept, QImage& image) {
    switch (change) {
    case Change::Nothing:
        break;
    case Change::SelectItem:
    case Change::SelectAnother: {
        // The narrow last lane: its delete button reaches past its box.
        const int n = change == Change::SelectItem ? int(b.ids.size()) - 1 : 3;
        b.f.model().selectItem(b.ids.at(n));
        b.item(n)->showDeleteButton = true;
        break;
    }
    case Change::SelectNone: // the shaded cells show again, under items
        // Id 0 clears the selection; drawsAsAFreshPaint sets a cell selection first for this case.
        b.f.model().selectItem(0);
        break;
    case Change::CellSelection:
        b.f.model().setCellSelection(2, 20, 23);
        break;
    case Change::MoveItem: {
        // Moving item 1 an hour later changes the side-by-side layout it shares with item 0;
        // MoveAlone moves item 2, the only item on Tuesday.
        PlannerItem* item = b.item(1);
        item->setTimes(item->startTime() + 1 / 24.0, item->endTime() + 1 / 24.0);
        b.f.model().updateItem(b.ids.at(1));
        break;
    }
    case Change::MoveAlone: {
        PlannerItem* item = b.item(2);
        item->setTimes(item->startTime() + 2 / 24.0, item->endTime() + 2 / 24.0);
        b.f.model().updateItem(b.ids.at(2));
        break;
    }
    case Change::NewNotes:
        // No updateItem here: to match the fresh paint the kept painter has to pick up the new
        // text by itself.
        b.item(0)->notes = QStringList{"Jones, Mary", "Waiter"};
        break;
    case Change::NewColour:
        b.item(2)->trackColor = 0x000000FF;
        break;
    case Change::NewShape:
        b.item(0)->shape = ItemShape::Hexagon;
        break;
    case Change::NewPicture:
        b.item(int(b.ids.size()) - 1)->imageId += 1;
        break;
    case Change::RemoveItem:
        // takeLast drops the id too, so item(n) stays valid for the changes that follow.
        b.f.model().removeItem(b.ids.takeLast());
        break;
    case Change::AddItem: {
        // The added item is not put in ids, so the indices other changes use stay the same.
        PlannerItem& item = b.f.model().createItem();
        item.setTimes(toOleDate(BoardFixture::monday()) + 4 + 0.4,
                      toOleDate(BoardFixture::monday()) + 4 + 0.5);
        item.notes = QStringList{"Added"};
        b.f.model().updateItem(item.id);
        break;
    }
    case Change::GhostShown:
        b.ghost.active = true;
        // Fractional edges put the ghost between pixels.
        b.ghost.rect = QRectF(300.4, 180, 90, 60);
        b.ghost.start = 41750.375;
        b.ghost.end = 41750.5;
        break;
    case Change::GhostMoved:
        b.ghost.rect.translate(127.3, 40);
        b.ghost.end += 0.01;
        break;
    case Change::GhostGone:
        b.ghost.active = false;
        break;
    case Change::Scroll:
        b.g.scrollY -= 40;
        break;
    case Change::Resize:
        b.size = QSize(950, 700);
        // Resize resets the exposed area and recomputes the column width as the constructor does;
        // 950x700 still fits the 1000x760 image.
        b.exposed = QRect(QPoint(0, 0), b.size);
        b.g.columnWidth = (b.size.width() - BoardPainter::kAxisWidth) / 7.0;
        break;
    case Change::NarrowerColumns:
        b.g.columnWidth -= 13.7;
        break;
    case Change::Font:
        b.font.setPointSize(b.font.pointSize() + 2);
        break;
    case Change::PartialExpose:
        // The next paint shows only a corner, then a change is painted in full.
        b.item(0)->notes = QStringList{"Half seen"};
        b.exposed = QRect(40, 60, 300, 200);
        // The kept painter sees the new notes only inside the corner; the full paint afterwards
        // must still bring the rest and the colour change up to date.
        b.paint(kept, image);
        b.exposed = QRect(QPoint(0, 0), b.size);
        b.item(3)->color = 0x0000FF00;
        break;
    case Change::Offset:
        // The painter is shifted on the device, and a text change comes with it.
        b.offset = QPoint(37, 21);
        b.item(2)->notes = QStringList{"Moved on the device"};
        break;
    case Change::Scaled:
        b.scale = 1.1;
        break;
    }
}

} // namespace

class TestBoardFrame : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void drawsAsAFreshPaint_data();
    void drawsAsAFreshPaint();
    void changesInARow();
    void trackBarHidesANarrowBody();
};

// One row per Change, each checked from a fresh FramedBoard.
void TestBoardFrame::drawsAsAFreshPaint_data() {
    QTest::addColumn<Change>("change");
    QTest::newRow("nothing") << Change::Nothing;
    QTest::newRow("select an item") << Change::SelectItem;
    QTest::newRow("select another") << Change::SelectAnother;
    QTest::newRow("no item selected") << Change::SelectNone;
    QTest::newRow("cell selection") << Change::CellSelection;
    QTest::newRow("move an item") << Change::MoveItem;
    QTest::newRow("move an item alone in its day") << Change::MoveAlone;
    QTest::newRow("new notes") << Change::NewNotes;
    QTest::newRow("new colour") << Change::NewColour;
    QTest::newRow("new shape") << Change::NewShape;
    QTest::newRow("new picture reaching past its box") << Change::NewPicture;
    QTest::newRow("remove an item") << Change::RemoveItem;
    QTest::newRow("add an item") << Change::AddItem;
    QTest::newRow("ghost shown") << Change::GhostShown;
    QTest::newRow("ghost moved") << Change::GhostMoved;
    QTest::newRow("ghost gone") << Change::GhostGone;
    QTest::newRow("scroll") << Change::Scroll;
    QTest::newRow("resize") << Change::Resize;
    QTest::newRow("narrower columns") << Change::NarrowerColumns;
    QTest::newRow("font") << Change::Font;
    QTest::newRow("partial expose") << Change::PartialExpose;
    QTest::newRow("offset on the device") << Change::Offset;
    QTest::newRow("scaled") << Change::Scaled;
}

// Each change is painted two ways from the same starting image: by the kept painter that already
// drew the board twice, and by a painter with keepFrame off. The two images must be equal; they
// must differ from before unless nothing changed, and the kept painter must hold frame bytes
// except when scaled.
void TestBoardFrame::drawsAsAFreshPaint() {
    QFETCH(Change, change);
    FramedBoard b;
    // The ghost's and the selection's starting state for the changes that move or drop them.
    if (change == Change::SelectNone)
        b.f.model().setCellSelection(0, 14, 30);
    if (change == Change::SelectAnother || change == Change::SelectNone) {
        b.f.model().selectItem(b.ids.at(0));
        b.item(0)->showDeleteButton = true;
    }
    if (change == Change::GhostMoved || change == Change::GhostGone) {
        b.ghost.active = true;
        b.ghost.rect = QRectF(300.4, 180, 90, 60);
        b.ghost.start = 41750.375;
        b.ghost.end = 41750.5;
    }
    BoardPainter kept(*b.f.board);
    QImage image = startingImage(QSize(1000, 760));
    b.paint(kept, image);
    b.paint(kept, image); // warm
    // Taken after the warm paint, to show the change reaches the image.
    const QImage before = image;

    apply(b, change, kept, image);

    // Copied after apply, so the partial paint PartialExpose makes is in both images.
    QImage fresh = image;
    BoardPainter direct(*b.f.board);
    // With keepFrame off, the painter draws everything anew; its image is the reference.
    direct.keepFrame = false;
    b.paint(direct, fresh);
    b.paint(kept, image);
    if (change != Change::Nothing)
        QVERIFY(image != before); // the change shows
    QVERIFY(image == fresh);
    if (change != Change::Scaled)
        QVERIFY(kept.keptFrameBytes() > 0);
}

// Every change in declared order, twice, on one board and one image; the second round skips
// Resize.
void TestBoardFrame::changesInARow() {
    // One change after another on the same kept image, as a working day brings them.
    FramedBoard b;
    BoardPainter kept(*b.f.board);
    QImage image = startingImage(QSize(1000, 760));
    for (int round = 0; round < 2; ++round) {
        for (int c = 0; c <= int(Change::Scaled); ++c) {
            const Change change = Change(c);
            if (change == Change::Resize && round == 1)
                continue;
            apply(b, change, kept, image);
            QImage fresh = image;
            BoardPainter direct(*b.f.board);
            direct.keepFrame = false;
            b.paint(direct, fresh);
            b.paint(kept, image);
            QVERIFY2(image == fresh,
                     qPrintable(QStringLiteral("round %1, change %2").arg(round).arg(c)));
        }
        // Resetting scale and offset lets Offset and Scaled make a change again in the second
        // round.
        b.scale = 1;
        b.offset = QPoint();
    }
}

// Plain QPainter fills, with no board code: filling a body and then a 5-pixel track bar over its
// left part equals filling the bar alone, for widths up to 5 and fractional left edges such as
// 10.25 and 11.5000001.
void TestBoardFrame::trackBarHidesANarrowBody() {
    // A box no wider than its track bar is drawn without its body: the bar covers every pixel
    // the body would, wherever the box lies between pixels.
    for (double left : {10.0, 10.25, 10.5, 10.7, 11.49, 11.5000001}) {
        for (double width : {0.5, 1.0, 2.5, 3.3, 4.5, 4.9999, 5.0}) {
            const QRectF body(left, 3.5, width, 17.3);
            const QRectF track(body.left(), body.top(), 5, body.height());
            QImage both(30, 30, QImage::Format_ARGB32_Premultiplied);
            both.fill(Qt::white);
            QImage barOnly = both;
            {
                QPainter p(&both);
                p.fillRect(body, QColor(200, 10, 10));
                p.fillRect(track, QColor(10, 10, 200));
            }
            {
                QPainter p(&barOnly);
                p.fillRect(track, QColor(10, 10, 200));
            }
            QVERIFY2(both == barOnly, qPrintable(QStringLiteral("%1 %2").arg(left).arg(width)));
        }
    }
}

QTEST_MAIN(TestBoardFrame)
#include "tst_boardframe.moc"
