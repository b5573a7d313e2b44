/*
 * Checks the employee list view on its own. A fixture fills an employee data set, places the list
 * alone in a fixed-size bar and shows it. Each test then drives the list with keys, mouse events
 * or refresh calls. Results are read back from the data set's current record, from signals caught
 * by spies, and from the list's panel geometry and grabbed pixels. The list learns of table
 * changes only through refresh, so tests that edit the data set call it before checking what is
 * shown.
 */
#include "data/DataSet.h"
#include "data/MimeTypes.h"
#include "data/Schemas.h"
#include "staff/EmployeeList.h"
#include "staff/ui/EmployeeListView.h"

#include <QDrag>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

using namespace rtb;

namespace {

// The list alone in a side panel bar 373 pixels high: RowCount 10, panels 37 pixels high and
// 3 pixels left over below them.
struct ListFixture {
    // Members are built in this order and destroyed in reverse. The bar owns the list once the
    // layout adopts it, so it goes before the data set the list was built on.
    DataSet emp{Schemas::employee()};
    QWidget bar;
    // Created without a parent; the layout below reparents it into the bar, which then deletes it.
    EmployeeListView* list = new EmployeeListView(emp);

    explicit ListFixture(int employees) {
        emp.createDataSet();
        // The name index sets the list's order, so the zero-padded last names added below keep the
        // employees in ID order.
        emp.setIndexName(Schemas::kIndxName);
        for (int id = 1; id <= employees; ++id)
            add(id);
        // Leaves the first employee current before the list is shown, so each test starts at ID 1
        // in the top place.
        emp.first();
        bar.setObjectName("AdvToolPanelTab1");
        // With the margins zeroed below, the list gets the bar's full 373 pixels, the height the
        // row and panel numbers in the tests are worked from.
        bar.resize(240, 373);
        auto* column = new QVBoxLayout(&bar);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(list);
    }

    // Employee `id` is listed at place id - 1.
    void add(int id) {
        emp.append();
        emp.setValue(u"FName", QStringLiteral("Emp"));
        // Padding to two digits makes N02 sort before N10, so the name order matches the ID order
        // for IDs up to 99.
        emp.setValue(u"LName", QStringLiteral("N%1").arg(id, 2, 10, QLatin1Char('0')));
        emp.setValue(u"Level", QStringLiteral("Cook"));
        emp.setValue(u"ID", id);
        emp.setValue(u"Terminated", false);
        emp.setValue(u"Hours", 0);
        emp.post();
    }

    // Refreshes once shown so the panels reflect the data set. Focus is set here because key tests
    // send keys straight to the list. Returns whether the bar became active, which callers check.
    bool show() {
        bar.show();
        list->refresh();
        bar.activateWindow();
        list->setFocus();
        return QTest::qWaitForWindowActive(&bar);
    }

    // The data set's current record, which key and mouse moves in the list change.
    int currentId() const { return emp.asInteger(u"ID"); }
};

QColor pixel(const QImage& image, QPoint at) {
    return image.pixelColor(at);
}

// Pixels of `area` darker than mid grey: the ink of its text.
int ink(const QImage& image, QRect area) {
    // Counts dark pixels rather than matching glyphs, so tests compare amounts of ink instead of
    // exact rendering.
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += qGray(image.pixel(x, y)) < 128;
    return count;
}

} // namespace

class TestEmployeeListView : public QObject {
    Q_OBJECT

private slots:
    // Fifteen employees in ten rows. Each row gives the keys, the ID expected to be current
    // afterwards and the number of employeeClicked signals. PageDown moves ten places, from ID 1
    // to 11, and a second one stops at the last, 15. End then PageUp goes from 15 to 5. A key that
    // lands where the list already is adds no signal: Up at the top, or Down after End.
    void keysMoveTheCurrentEmployee_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("moves");
        QTest::newRow("Down") << QList<int>{Qt::Key_Down} << 2 << 1;
        QTest::newRow("Down Down Up")
            << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up} << 2 << 3;
        QTest::newRow("Up at the top") << QList<int>{Qt::Key_Up} << 1 << 0;
        QTest::newRow("End") << QList<int>{Qt::Key_End} << 15 << 1;
        QTest::newRow("End Down") << QList<int>{Qt::Key_End, Qt::Key_Down} << 15 << 1;
        QTest::newRow("End Home") << QList<int>{Qt::Key_End, Qt::Key_Home} << 1 << 2;
        QTest::newRow("PageDown") << QList<int>{Qt::Key_PageDown} << 11 << 1;
        QTest::newRow("PageDown twice")
            << QList<int>{Qt::Key_PageDown, Qt::Key_PageDown} << 15 << 2;
        QTest::newRow("End PageUp") << QList<int>{Qt::Key_End, Qt::Key_PageUp} << 5 << 2;
    }
    void keysMoveTheCurrentEmployee() {
        QFETCH(QList<int>, keys);
        QFETCH(int, id);
        QFETCH(int, moves);
        ListFixture f(15);
        QVERIFY(f.show());
        // Focus may arrive after activation, so it is polled rather than assumed.
        QTRY_VERIFY(f.list->hasFocus());
        QSignalSpy clicked(f.list, &EmployeeListView::employeeClicked);
        QSignalSpy edits(f.list, &EmployeeListView::employeeDoubleClicked);
        for (int key : keys)
            QTest::keyClick(f.list, Qt::Key(key));
        QCOMPARE(f.currentId(), id);
        // A move by key selects the employee as a click does; a key that moves nothing does not.
        QCOMPARE(clicked.size(), moves);
        QCOMPARE(edits.size(), 0);
        // The new current employee must also be scrolled into view, so its panel is not empty.
        QVERIFY(!f.list->panelRect(id - 1).isEmpty());
    }

    // While the data set is in Edit state, Down changes nothing: the record stays in Edit, the
    // list keeps row 0 and no click is signalled. After cancel, the same key moves to ID 2 as
    // usual.
    void keysWaitWhileARecordIsEdited() {
        ListFixture f(3);
        QVERIFY(f.show());
        QSignalSpy clicked(f.list, &EmployeeListView::employeeClicked);
        f.emp.edit();
        QTest::keyClick(f.list, Qt::Key_Down);
        QCOMPARE(f.emp.state(), DataSet::State::Edit);
        QCOMPARE(f.currentId(), 1);
        QCOMPARE(f.list->currentIndex().row(), 0);
        QCOMPARE(clicked.size(), 0);
        f.emp.cancel();
        QTest::keyClick(f.list, Qt::Key_Down);
        QCOMPARE(f.currentId(), 2);
        QCOMPARE(clicked.size(), 1);
    }

    void enterEditsTheCurrentEmployee_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }
    // Return and Enter each emit employeeDoubleClicked once and leave the current employee where
    // Down put it, at ID 2.
    void enterEditsTheCurrentEmployee() {
        QFETCH(int, key);
        ListFixture f(3);
        QVERIFY(f.show());
        QTRY_VERIFY(f.list->hasFocus());
        QSignalSpy edits(f.list, &EmployeeListView::employeeDoubleClicked);
        QTest::keyClick(f.list, Qt::Key_Down);
        QTest::keyClick(f.list, Qt::Key(key));
        QCOMPARE(edits.size(), 1);
        QCOMPARE(f.currentId(), 2);
    }

    void listShowsTheTableAsLastRefreshed() {
        ListFixture f(3);
        QVERIFY(f.show());
        // Adds ID 4 and renames ID 1 in the data set without telling the list.
        f.add(4);
        f.emp.first();
        f.emp.edit();
        f.emp.setValue(u"FName", QStringLiteral("Renamed"));
        f.emp.post();
        // Painting and pressing read nothing: the list changes when it is told to.
        f.list->viewport()->repaint();
        // Panel 1 still stands for ID 2 in the list's earlier snapshot, so the click moves the
        // data set there.
        QTest::mouseClick(f.list->viewport(), Qt::LeftButton, {}, f.list->panelRect(1).center());
        QCOMPARE(f.list->panels().size(), 3);
        QCOMPARE(f.list->panels().at(0).name, QStringLiteral("Emp N01"));
        QCOMPARE(f.currentId(), 2);
        // Refresh follows the data set's current record, here the new last employee, so ID 4
        // becomes the selected panel.
        f.emp.last();
        f.list->refresh();
        QCOMPARE(f.list->panels().size(), 4);
        QCOMPARE(f.list->panels().at(0).name, QStringLiteral("Renamed N01"));
        QCOMPARE(f.currentId(), 4);
        // The current employee is still the one shown selected: Up moves to the one above it.
        QTest::keyClick(f.list, Qt::Key_Up);
        QCOMPARE(f.currentId(), 3);
    }

    // Thirty employees in ten rows; the scroll bar value is the index of the top panel. ID 14 is
    // index 13, below rows 0 to 9, so the list scrolls to 4 and shows 4 to 13. ID 9, at index 8,
    // is already within 3 to 12. ID 13, at index 12, is above 20 to 29 and lands at 12 - 9 = 3,
    // nine 37-pixel panels under the top one.
    void refreshKeepsTheCurrentEmployeeInView() {
        ListFixture f(30);
        QVERIFY(f.show());
        QScrollBar* bar = f.list->verticalScrollBar();
        // One below the view comes into view in the last place.
        QVERIFY(f.emp.locate(u"ID", 14));
        f.list->refresh();
        QCOMPARE(bar->value(), 4);
        QVERIFY(!f.list->panelRect(13).isEmpty());
        // One in view leaves the list where it was scrolled to.
        bar->setValue(3);
        QVERIFY(f.emp.locate(u"ID", 9));
        f.list->refresh();
        QCOMPARE(bar->value(), 3);
        // One above the view comes into the last place too.
        bar->setValue(20);
        QVERIFY(f.emp.locate(u"ID", 13));
        f.list->refresh();
        QCOMPARE(bar->value(), 3);
        QCOMPARE(f.list->panelRect(12), f.list->panelRect(3).translated(0, 9 * 37));
    }

    // Pressing selects at once, before any release: ID 2 is current while the button is still
    // down.
    void pressAndMoveDragsThePressedEmployee() {
        ListFixture f(3);
        QVERIFY(f.show());
        QSignalSpy drags(f.list, &EmployeeListView::dragStarted);
        QWidget* panels = f.list->viewport();
        const QPoint at = f.list->panelRect(1).center();
        QTest::mousePress(panels, Qt::LeftButton, {}, at);
        QCOMPARE(f.currentId(), 2);
        // Queued now, this Escape is delivered from inside the drag's event loop and ends it, so
        // the sendEvent below returns.
        QTimer::singleShot(0, [] {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, {});
            if (QWidget* focus = QApplication::focusWidget())
                QApplication::sendEvent(focus, &esc);
        });
        // A three-pixel move with the left button held starts the drag for the pressed employee.
        QMouseEvent move(QEvent::MouseMove, at + QPoint(0, 3),
                         panels->mapToGlobal(at + QPoint(0, 3)), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(panels, &move);
        QCOMPARE(drags.size(), 1);
        QCOMPARE(drags.at(0).at(0).toInt(), 2);
        // The drag is found as a child of the list. Its data carries the ID as text under the
        // employee MIME type and the panel's name as plain text.
        auto* drag = f.list->findChild<QDrag*>();
        QVERIFY(drag);
        QCOMPARE(drag->mimeData()->data(MimeTypes::kEmployee), QByteArray("2"));
        QCOMPARE(drag->mimeData()->text(), QStringLiteral("Emp N02"));
    }

    // Each panel height is the bar height divided by the row count, rounded down, and the rest is
    // left empty. For example, 373 / 10 = 37 leaves 3, 900 / 25 = 36 leaves none, and 2000 / 56 =
    // 35 leaves 40, more than a whole panel.
    void panelsShareTheBarHeight_data() {
        QTest::addColumn<int>("barHeight");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("panelHeight");
        QTest::newRow("373") << 373 << 10 << 37;
        QTest::newRow("410") << 410 << 11 << 37;
        QTest::newRow("900") << 900 << 25 << 36;
        QTest::newRow("100") << 100 << 2 << 50;
        QTest::newRow("75") << 75 << 1 << 75;
        QTest::newRow("more left over than a panel") << 2000 << 56 << 35;
    }
    void panelsShareTheBarHeight() {
        QFETCH(int, barHeight);
        QFETCH(int, rows);
        QFETCH(int, panelHeight);
        ListFixture f(70);
        QVERIFY(f.show());
        f.bar.resize(240, barHeight);
        // The resize reaches the list through the layout once events are processed, so its height
        // is polled.
        QTRY_COMPARE(f.list->height(), barHeight);
        QCOMPARE(f.list->rowCount(), rows);
        QCOMPARE(f.list->panelRect(0).height(), panelHeight);
        QCOMPARE(f.list->panelRect(rows - 1).bottom(), rows * panelHeight - 1);
        QVERIFY(f.list->panelRect(rows).isEmpty());
        // The top index can go no further than 70 - rows, one screenful short of the seventy
        // employees.
        QCOMPARE(f.list->verticalScrollBar()->maximum(), 70 - rows);
        const QImage image = f.list->grab().toImage();
        const QColor base = f.list->palette().color(QPalette::Base);
        // Every line of the leftover strip is the plain base colour; no part of a panel is drawn
        // into it.
        for (int y = rows * panelHeight; y < barHeight; ++y)
            QCOMPARE(pixel(image, QPoint(50, y)), base);
        // The last employee scrolled into view stands in the last place.
        QTest::keyClick(f.list, Qt::Key_End);
        QCOMPARE(f.list->panelRect(69),
                 f.list->panelRect(69 - rows + 1).translated(0, (rows - 1) * panelHeight));
        QVERIFY(!f.list->panelRect(69).isEmpty());
    }

    // Sets ID 2's colour and CanWork and leaves it current, then samples fixed points of the first
    // two panels. The Color value 0x0000FF paints as pure red, so the field keeps red in its low
    // byte. Backgrounds are sampled one pixel in from the top right corner, and the colour bar at
    // x = 2.
    void panelsLook() {
        ListFixture f(12);
        QVERIFY(f.emp.locate(u"ID", 2));
        f.emp.edit();
        f.emp.setValue(u"Color", 0x0000FF);
        f.emp.setValue(u"CanWork", true);
        f.emp.post();
        QVERIFY(f.show());
        QCOMPARE(f.list->rowCount(), 10);
        const QRect first = f.list->panelRect(0);
        const QRect second = f.list->panelRect(1);
        // Ten rows of 37 pixels fit the 373-pixel bar, each as wide as the viewport.
        QCOMPARE(first, QRect(0, 0, f.list->viewport()->width(), 37));
        QCOMPARE(second.top(), 37);
        QVERIFY(f.list->panelRect(10).isEmpty());
        const QImage image = f.list->grab().toImage();
        // Background (the current employee's panel stands out), colour bar, dividing line.
        QCOMPARE(pixel(image, first.topRight() + QPoint(-1, 1)), QColor(0xF5, 0xF8, 0xFD));
        QCOMPARE(pixel(image, second.topRight() + QPoint(-1, 1)), QColor(0xFF, 0xE8, 0xA6));
        QCOMPARE(pixel(image, QPoint(2, first.center().y())), QColor(0xC1, 0xDB, 0xFC));
        QCOMPARE(pixel(image, QPoint(2, second.center().y())), QColor(0xFF, 0, 0));
        QCOMPARE(pixel(image, QPoint(first.center().x(), first.bottom())),
                 QColor(0xAA, 0xC1, 0xDE));
        // What is left below the tenth panel shows no part of the eleventh.
        const QColor base = f.list->palette().color(QPalette::Base);
        for (int y = 370; y < 373; ++y)
            QCOMPARE(pixel(image, QPoint(first.center().x(), y)), base);
        // The name of an employee who can work is bold; the hours stand on the right.
        auto nameArea = [](QRect r) { return QRect(r.left() + 10, r.top() + 2, 100, 16); };
        // The bold name of ID 2 must show more than a fifth more ink than the regular name of ID 1
        // in the same area.
        QVERIFY(ink(image, nameArea(second)) > ink(image, nameArea(first)) * 6 / 5);
        // The hours, here 0, are drawn near the panel's right edge at mid height.
        const QRect hours(first.right() - 20, first.center().y(), 16, 16);
        QVERIFY(ink(image, hours) > 0);
    }
};

// Provides main, which creates the application the widgets need and runs each private slot as a
// test.
QTEST_MAIN(TestEmployeeListView)
#include "tst_employeelistview.moc"
