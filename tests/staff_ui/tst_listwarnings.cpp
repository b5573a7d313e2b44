/*
 * Checks that the staff list marks an employee whose week of shifts passes the hours limit. The
 * test builds two employees and their shifts in a Schedule and lets ShiftWarnings judge them over
 * a fixed seven-day window. It then hands those warnings to the list's model and reads both the
 * model's roles and the pixels the view paints. Finally it raises the limit and checks that the
 * mark goes away.
 */
#include "data/DataSet.h"
#include "data/DateTimeUtil.h"
#include "schedule/Schedule.h"
#include "staff/EmployeeListModel.h"
#include "staff/ShiftWarnings.h"
#include "staff/ui/EmployeeListView.h"

#include <QVBoxLayout>
#include <QtTest>

using namespace rtb;

namespace {

// Start of the counted week; kWeek reaches seven whole days from it, in OLE day numbers.
const QDate kMonday(2026, 12, 14);
// WS is the window's start and the end is seven days later, so shifts on day offsets 0 to 4 all
// fall inside.
const CountingWindow kWeek{toOleDate(kMonday), toOleDate(kMonday) + 7};

// Red pixels of the total's colour in `rect` of the list.
int redPixels(EmployeeListView* list, QRect rect) {
    // Grabs what the viewport currently paints, so the count reflects the drawn state rather than
    // the model's data.
    const QImage image = list->viewport()->grab().toImage();
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // A pixel counts when red is above 150 while green and blue stay under 60; the bool
            // adds 0 or 1 to the count.
            n += c.red() > 150 && c.green() < 60 && c.blue() < 60;
        }
    return n;
}

} // namespace

class TestListWarnings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // An employee over the weekly limit shows the total in red with a warning and says why;
    // the others look as before.
    void overLimitInRed() {
        Schedule schedule;
        schedule.tables().createEmpty();
        DataSet& emp = schedule.employees();
        emp.setIndexName(QString());
        for (int id : {1, 2}) {
            emp.append();
            emp.setValue(u"FName", QStringLiteral("Emp"));
            emp.setValue(u"LName", QStringLiteral("N%1").arg(id));
            emp.setValue(u"Level", QStringLiteral("Cook"));
            emp.setValue(u"ID", id);
            emp.setValue(u"Terminated", false);
            emp.setValue(u"Hours", id == 1 ? 45 : 8);
            emp.post();
        }
        DataSet& hours = schedule.hours();
        const auto addRow = [&](int id, int day, int length) {
            hours.append();
            // Key is unique per employee and day, e.g. "{1-3}" for employee 1 on day 3.
            hours.setValue(u"Key", QStringLiteral("{%1-%2}").arg(id).arg(day));
            hours.setValue(u"EmpID", id);
            hours.setValue(u"Date", kWeek.WS + day);
            // DateEnd is the start plus the length in days: a 9-hour shift ends 9 / 24 = 0.375 of
            // a day later.
            hours.setValue(u"DateEnd", kWeek.WS + day + length / 24.0);
            hours.setValue(u"Hours", double(length));
            hours.post();
        };
        // Employee 1 gets five 9-hour shifts, 45 hours in the week, which passes the limit of 40
        // named in the tooltip; employee 2 gets one 8-hour shift.
        for (int day = 0; day < 5; ++day)
            addRow(1, day, 9);
        addRow(2, 0, 8);
        // The window callback returns the fixed week, so judging uses the shifts added above
        // whatever the clock says.
        ShiftWarnings warnings(schedule, [] { return kWeek; });
        warnings.judgeAll();

        QWidget bar;
        bar.setObjectName("AdvToolPanelTab1");
        bar.resize(240, 373);
        auto* list = new EmployeeListView(emp);
        auto* column = new QVBoxLayout(&bar);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(list);
        EmployeeListModel* model = list->listModel();
        model->reload();
        model->setWarnings(&warnings);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));

        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->index(0).data(EmployeeListModel::OverLimitRole).toBool(), true);
        QCOMPARE(model->index(0).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("Over the weekly limit of 40 hours."));
        QCOMPARE(model->index(1).data(EmployeeListModel::OverLimitRole).toBool(), false);
        QVERIFY(model->index(1).data(Qt::ToolTipRole).toString() !=
                model->index(0).data(Qt::ToolTipRole).toString());
        const QRect first = list->visualRect(model->index(0));
        const QRect second = list->visualRect(model->index(1));
        // QTRY_VERIFY retries until painting catches up; more than 20 red pixels in the first
        // row's rectangle means its total is drawn in red.
        QTRY_VERIFY(redPixels(list, first) > 20);
        QCOMPARE(redPixels(list, second), 0);

        // A higher limit takes the mark away at once.
        warnings.setLimit(45);
        // With a limit of 45, employee 1's 45 hours no longer pass it; QTRY_COMPARE waits for the
        // repaint that clears the red.
        QTRY_COMPARE(redPixels(list, first), 0);
        QCOMPARE(model->index(0).data(EmployeeListModel::OverLimitRole).toBool(), false);
    }
};

QTEST_MAIN(TestListWarnings)
#include "tst_listwarnings.moc"
