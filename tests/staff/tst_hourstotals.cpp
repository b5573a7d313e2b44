/*
 * Tests how employees' weekly hours totals are computed from hours rows and time tags over a
 * counting window. The one-shot, incremental and kept-between-calls paths are all covered. Each
 * case fills the employee, hours and tags tables through the Tables builder, runs a calculation
 * and reads each employee's Hours field back. referenceWalk restates the counting rules row by row
 * for every listed employee. The randomized cases require the grouped and kept computations to
 * give the same float bits as the walk or as the full calculation. Other cases pin window edges,
 * tag rules, filtered employee lists and which record stays current.
 */
#include "data/DataSet.h"
#include "data/DateTimeUtil.h"
#include "data/Schemas.h"
#include "staff/HoursTotals.h"

#include <QRandomGenerator>
#include <QtTest>
#include <cstring>

using namespace rtb;

namespace {

// Turns a date and clock time into the double day scale used by Date and DateEnd, where one day is
// 1.0. So 8 hours is 8/24, and the walk's "* 24" turns a day span back into hours.
double at(QDate d, int h, int m = 0) {
    return toOleDateTime(QDateTime(d, QTime(h, m)));
}

// Employees, hours rows and tags of one schedule, made in a few lines per case.
struct Tables {
    DataSet emp{Schemas::employee()};
    DataSet hours{Schemas::hours()};
    DataSet tags{Schemas::tags()};

    // The tables are created before any append, so every case starts with empty tables of the
    // schema's fields.
    Tables() {
        emp.createDataSet();
        hours.createDataSet();
        tags.createDataSet();
    }
    // With the default invalid hoursValue the employee's Hours starts empty. Cases that pass a
    // value such as 99.0 can show that the calculation overwrites it.
    void addEmp(int id, const QString& level = "Cook", const QVariant& hoursValue = {}) {
        emp.append();
        emp.setValue(u"FName", QString("F%1").arg(id));
        emp.setValue(u"LName", QString("L%1").arg(id));
        emp.setValue(u"Level", level);
        emp.setValue(u"ID", id);
        emp.setValue(u"Hours", hoursValue);
        emp.post();
    }
    // An invalid storedHours stores the row's length in hours. For example, 9:00 to 17:00 is 8/24
    // of a day, times 24, which gives 8.
    void addRow(int empId, double start, double end, const QVariant& tagList = {},
                const QVariant& storedHours = QVariant()) {
        hours.append();
        hours.setValue(u"EmpID", empId);
        hours.setValue(u"Date", start);
        hours.setValue(u"DateEnd", end);
        hours.setValue(u"Hours", storedHours.isValid() ? storedHours
                                                       : QVariant(std::abs(end - start) * 24.0));
        hours.setValue(u"Tags", tagList);
        hours.post();
    }
    // Returns the new tag's ID.
    int addTag(bool timeTag, const QString& op, const QVariant& amount,
               const QString& unit = "Minutes") {
        // Type true marks a time tag. Adjustment1 is the operation, Adjustment2 the amount and
        // Adjustment3 its unit. The walk only uses tags whose unit is "Minutes".
        tags.append();
        tags.setValue(u"Name", "t");
        tags.setValue(u"Description", "d");
        tags.setValue(u"Image", 22);
        tags.setValue(u"Type", timeTag);
        tags.setValue(u"Adjustment1", op);
        tags.setValue(u"Adjustment2", amount);
        tags.setValue(u"Adjustment3", unit);
        tags.post();
        return tags.asInteger(u"ID");
    }
    float hoursOf(int id) {
        // The bookmark returns the employee cursor to its record. Reading a total therefore never
        // changes which employee is current.
        const auto mark = emp.bookmark();
        emp.locate(u"ID", id);
        const float h = static_cast<float>(emp.asFloat(u"Hours"));
        emp.gotoBookmark(mark);
        return h;
    }
};

const QDate kFriday(2014, 4, 18);
// A seven-day window from midnight to midnight. The cases treat WS as inside it and WE as outside
// it.
const CountingWindow kWeek{at(kFriday, 0), at(kFriday.addDays(7), 0)};

// The totals as the walk states them: every employee of the view walks every row.
std::vector<float> referenceWalk(Tables& t, const CountingWindow& w) {
    // Totals are pushed in the order of the employee view, so a filter on emp limits and orders
    // them. Rows of IDs with no listed employee are never counted.
    std::vector<float> totals;
    for (t.emp.first(); !t.emp.eof(); t.emp.next()) {
        const int id = t.emp.asInteger(u"ID");
        float H = 0;
        // Stored rows are read by column position: 5 is the employee ID, 4 the start, 6 the end, 3
        // the stored hours and 7 the tag list.
        for (int i = 0; i < t.hours.storedRowCount(); ++i) {
            const auto& r = t.hours.storedRow(i);
            if (r.at(5).toInt() != id)
                continue;
            const double date = r.at(4).toDouble(), end = r.at(6).toDouble();
            const float stored = float(r.at(3).toDouble());
            double part = 0;
            // S is the part this row added. An "Equals" tag takes it back out before adding its
            // own amount.
            float S = 0;
            // A row starting inside the window and ending after WE counts only up to WE. Thursday
            // 22:00 to Friday 06:00 gives (WE - date) * 24 = 2.
            if (w.WS <= date && date < w.WE && end > w.WE) {
                part = (w.WE - date) * 24;
                // Each sum is done in double and then rounded to float. The calculation is
                // expected to keep this same order of roundings, because the comparison is bit for
                // bit.
                H = float(double(H) + part);
                S = float(part);
            } else if (w.WS <= date && date < w.WE) {
                H = float(double(H) + stored);
                S = stored;
            } else if (date < w.WS && w.WS < end && end <= w.WE) {
                part = (end - w.WS) * 24;
                H = float(double(H) + part);
                S = float(part);
            } else {
                // Any other row adds nothing, and its tags are not read.
                continue;
            }
            const QString list = r.at(7).toString();
            if (list.isEmpty())
                continue;
            for (const QString& piece : list.split(',')) {
                // List pieces that name no tag ID are skipped. This covers the empty piece left by
                // a trailing comma.
                if (!t.tags.locate(u"ID", piece.toInt()))
                    continue;
                if (!t.tags.asBoolean(u"Type") || t.tags.asString(u"Adjustment3") != "Minutes")
                    continue;
                // The minutes become hours rounded to float. For example, 30 becomes 0.5, while 20
                // becomes the float nearest 1/3.
                const float m = float(t.tags.asInteger(u"Adjustment2") / 60.0);
                const QString op = t.tags.asString(u"Adjustment1");
                // "Add" and "Subtract" apply only when the row ends by WE. A shift crossing WE
                // gets its minutes in the next window, where it ends. The operation names are
                // matched with exact case.
                if (op == "Add" && end <= w.WE)
                    H = float(double(H) + m);
                if (op == "Subtract" && end <= w.WE)
                    H = float(double(H) - m);
                // "Equals" replaces the row's counted part with the amount, so an 8-hour row with
                // Equals 240 becomes 8 - 8 + 4 = 4. For a row starting before WS, the part is
                // removed and nothing is added. Each piece is applied in turn, so a repeated ID
                // applies again.
                if (op == "Equals") {
                    H = float(double(H) - S);
                    if (w.WS <= date && date <= w.WE)
                        H = float(double(H) + m);
                }
            }
        }
        // Employees without rows get 0.
        totals.push_back(H);
    }
    return totals;
}

} // namespace

class TestHoursTotals : public QObject {
    Q_OBJECT

private slots:
    // The window holds 4 + 8 + 2 = 14. The first row's part before WS belongs to the week before,
    // and the third row's part after WE to the week after.
    void exampleWeekTotalsFourteen() {
        Tables t;
        t.addEmp(1);
        const QDate thu = kFriday.addDays(-1);
        t.addRow(1, at(thu, 20), at(kFriday, 4));                           // case 2: 4
        t.addRow(1, at(kFriday.addDays(1), 9), at(kFriday.addDays(1), 17)); // case 1b: 8
        t.addRow(1, at(thu.addDays(7), 22), at(kFriday.addDays(7), 6));     // case 1a: 2
        calculateHours(t.emp, t.hours, t.tags, kWeek);
        QCOMPARE(t.hoursOf(1), 14.0f);
        // The other parts count in the neighbouring weeks.
        calculateHours(t.emp, t.hours, t.tags, {kWeek.WS - 7, kWeek.WS});
        QCOMPARE(t.hoursOf(1), 4.0f);
        calculateHours(t.emp, t.hours, t.tags, {kWeek.WE, kWeek.WE + 7});
        QCOMPARE(t.hoursOf(1), 6.0f);
    }

    // Rows are placed against the window's edges. An invalid "stored" keeps the row's length, and
    // a null double makes Hours empty.
    void rowEdges_data() {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        QTest::addColumn<QVariant>("stored"); // invalid: the length of the row; null: empty
        QTest::addColumn<float>("expected");
        const double ws = kWeek.WS, we = kWeek.WE;
        const QVariant length;
        QTest::newRow("starts at WS") << ws << ws + 8 / 24.0 << length << 8.0f;
        // A row starting exactly at WE lies outside the window.
        QTest::newRow("starts at WE") << we << we + 8 / 24.0 << length << 0.0f;
        QTest::newRow("ends at WE, stored hours count")
            << we - 8 / 24.0 << we << QVariant(7.5) << 7.5f;
        QTest::newRow("ends at WS") << ws - 8 / 24.0 << ws << length << 0.0f;
        QTest::newRow("night shift across WS") << ws - 3 / 24.0 << ws + 5 / 24.0 << length << 5.0f;
        // A row covering the whole window counts the window's 7 * 24 = 168 hours.
        QTest::newRow("longer than the window is cut at WE")
            << ws - 1 << we + 1 << length << 168.0f;
        // A 6-hour row (0.25 day) with empty stored hours is expected to count 0, not its length.
        QTest::newRow("empty stored hours")
            << ws + 1 << ws + 1.25 << QVariant(QMetaType::fromType<double>()) << 0.0f;
    }
    void rowEdges() {
        QFETCH(double, start);
        QFETCH(double, end);
        QFETCH(QVariant, stored);
        QFETCH(float, expected);
        Tables t;
        // The preset 99 makes an expected 0 prove that the total was written.
        t.addEmp(1, "Cook", 99.0);
        t.addRow(1, start, end, {}, stored);
        // The null case clears Hours after posting, so the row holds an empty field.
        if (stored.isValid() && stored.isNull()) {
            t.hours.edit();
            t.hours.clearValue(u"Hours");
            t.hours.post();
        }
        calculateHours(t.emp, t.hours, t.tags, kWeek);
        QCOMPARE(t.hoursOf(1), expected);
    }

    // Neither the row without an end nor the row without an employee may count. The preset 99 is
    // expected to become 0.
    void rowsWithoutTimesOrEmployeeCountNothing() {
        Tables t;
        t.addEmp(1, "Cook", 99.0);
        t.addRow(1, at(kFriday, 9), at(kFriday, 17));
        t.hours.edit();
        t.hours.clearValue(u"DateEnd");
        t.hours.post();
        t.addRow(1, at(kFriday, 9), at(kFriday, 12));
        t.hours.edit();
        t.hours.clearValue(u"EmpID");
        t.hours.post();
        calculateHours(t.emp, t.hours, t.tags, kWeek);
        QCOMPARE(t.hoursOf(1), 0.0f);
    }

    void timeTags_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<bool>("timeTag");
        QTest::addColumn<float>("expected");
        // Every case is one 8-hour shift two days into the window carrying one tag, so each
        // expected value is 8 adjusted by that tag.
        QTest::newRow("Equals 240 on 8 h") << "Equals" << 240 << "Minutes" << true << 4.0f;
        QTest::newRow("Add 30") << "Add" << 30 << "Minutes" << true << 8.5f;
        QTest::newRow("Subtract 90") << "Subtract" << 90 << "Minutes" << true << 6.5f;
        // The expected value is built from the float of 20/60, matching the rounding of the tag's
        // minutes.
        QTest::newRow("Add 20") << "Add" << 20 << "Minutes" << true
                                << float(8.0 + float(20 / 60.0));
        // A unit other than "Minutes", a tag that is not a time tag, and an operation differing
        // only in letter case are all ignored, which leaves 8.
        QTest::newRow("Dollars") << "Add" << 30 << "Dollars" << true << 8.0f;
        QTest::newRow("note tag") << "Add" << 30 << "Minutes" << false << 8.0f;
        QTest::newRow("other word") << "add" << 30 << "Minutes" << true << 8.0f;
    }
    void timeTags() {
        QFETCH(QString, op);
        QFETCH(int, minutes);
        QFETCH(QString, unit);
        QFETCH(bool, timeTag);
        QFETCH(float, expected);
        Tables t;
        t.addEmp(1);
        const int id = t.addTag(timeTag, op, minutes, unit);
        t.addRow(1, at(kFriday.addDays(2), 9), at(kFriday.addDays(2), 17), QString::number(id));
        calculateHours(t.emp, t.hours, t.tags, kWeek);
        QCOMPARE(t.hoursOf(1), expected);
    }

    // In this week the row counts only its 2 hours before WE and not its "Add". In the next week
    // its 6 hours after WS count, plus 0.5 for the tag.
    void addTagOnShiftEndingAfterWindowCountsInNext() {
        Tables t;
        t.addEmp(1);
        const int id = t.addTag(true, "Add", 30);
        // Thursday 22:00 to Friday 06:00 across the end of the week.
        t.addRow(1, kWeek.WE - 2 / 24.0, kWeek.WE + 6 / 24.0, QString::number(id));
        calculateHours(t.emp, t.hours, t.tags, kWeek);
        QCOMPARE(t.hoursOf(1), 2.0f);
        calculateHours(t.emp, t.hours, t.tags, {kWeek.WE, kWeek.WE + 7});
        QCOMPARE(t.hoursOf(1), 6.5f);
    }

    // A shift ending exactly at the week's end lies in this week: its "Add" or "Subtract"
    // counts here and nowhere in the next week.
    void minutesTagOnShiftEndingAtWeeksEnd_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<float>("thisWeek");
        QTest::newRow("Add 30") << "Add" << 8.5f;
        QTest::newRow("Subtract 30") << "Subtract" << 7.5f;
    }
    // The next window starts at WE, where this row ends, so nothing of it counts there.
    void minutesTagOnShiftEndingAtWeeksEnd() {
        QFETCH(QString, op);
        QFETCH(float, thisWeek);
        Tables t;
        t.addEmp(1);
        const int id = t.addTag(true, op, 30);
        t.addRow(1, kWeek.WE - 8 / 24.0, kWeek.WE, QString::number(id));
        calculateHours(t.emp, t.hours, t.tags, kWeek);
        QCOMPARE(t.hoursOf(1), thisWeek);
        calculateHours(t.emp, t.hours, t.tags, {kWeek.WE, kWeek.WE + 7});
        QCOMPARE(t.hoursOf(1), 0.0f);
    }

    // Tag 1 is "Add 30" and tag 2 is "Equals" without an amount. One Add gives 8.5 and four give 8
    // + 4 * 0.5 = 10. The tag without an amount is expected to leave the 8 hours unchanged.
    void badTagListsAreSkipped_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<float>("expected");
        QTest::newRow("unknown id") << "99" << 8.0f;
        QTest::newRow("default name") << "PlannerI" << 8.0f;
        QTest::newRow("trailing comma") << "1," << 8.5f;
        QTest::newRow("cut list") << "1,1,1,1," << 10.0f;
        QTest::newRow("empty amount") << "2" << 8.0f;
    }
    void badTagListsAreSkipped() {
        QFETCH(QString, list);
        QFETCH(float, expected);
        Tables t;
        t.addEmp(1);
        // These checks pin the tags' IDs to 1 and 2, so the lists above can name them literally.
        QCOMPARE(t.addTag(true, "Add", 30), 1);
        QCOMPARE(t.addTag(true, "Equals", QVariant()), 2);
        t.addRow(1, at(kFriday, 9), at(kFriday, 17), list);
        calculateHours(t.emp, t.hours, t.tags, kWeek);
        QCOMPARE(t.hoursOf(1), expected);
    }

    // The tag is filtered out of the tags view, yet its 60 minutes still apply, giving 9. Tags are
    // therefore looked up past the view's filter.
    void deletedTagStillApplies() {
        Tables t;
        t.addEmp(1);
        const int id = t.addTag(true, "Add", 60);
        t.tags.edit();
        t.tags.setValue(u"Deleted", true);
        t.tags.post();
        t.tags.setFilter("Deleted = False");
        t.tags.setFiltered(true);
        t.addRow(1, at(kFriday, 9), at(kFriday, 17), QString::number(id));
        calculateHours(t.emp, t.hours, t.tags, kWeek);
        QCOMPARE(t.hoursOf(1), 9.0f);
    }

    // Only the cooks are listed. Employee 2 keeps its preset 5 until a calculation with the filter
    // off gives it 3. The row of ID 7 belongs to no employee and is never counted.
    void hiddenEmployeesKeepTheirTotals() {
        Tables t;
        t.addEmp(1, "Cook", 3.0);
        t.addEmp(2, "Waiter", 5.0);
        t.addEmp(3, "Cook", 0.0); // no rows: 0
        t.addRow(1, at(kFriday, 9), at(kFriday, 17));
        t.addRow(2, at(kFriday, 9), at(kFriday, 12));
        t.addRow(7, at(kFriday, 9), at(kFriday, 12)); // nobody listed
        t.emp.setFilter("Level = 'Cook'");
        t.emp.setFiltered(true);
        calculateHours(t.emp, t.hours, t.tags, kWeek);
        t.emp.setFiltered(false);
        QCOMPARE(t.hoursOf(1), 8.0f);
        QCOMPARE(t.hoursOf(2), 5.0f);
        QCOMPARE(t.hoursOf(3), 0.0f);
        calculateHours(t.emp, t.hours, t.tags, kWeek);
        QCOMPARE(t.hoursOf(2), 3.0f);
    }

    // Writing a total may take its record out of a list filtered on Hours: every employee the
    // list showed still gets its total, both with a few writes and with many.
    void totalsLeavingTheFilteredListAreAllWritten_data() {
        QTest::addColumn<int>("employees");
        QTest::newRow("few") << 3;
        QTest::newRow("many") << 12;
    }
    // Each employee gets a row of id % 4 hours, all below the filter's 5. Writing a total
    // therefore drops the record from the list, and the list is expected to end empty. Employee 99
    // is outside the list and keeps its 1.
    void totalsLeavingTheFilteredListAreAllWritten() {
        QFETCH(int, employees);
        Tables t;
        for (int id = 1; id <= employees; ++id) {
            t.addEmp(id, "Cook", 10.0);
            t.addRow(id, at(kFriday, 9), at(kFriday, 9 + id % 4));
        }
        t.addEmp(99, "Cook", 1.0); // outside the list: kept
        t.emp.setFilter("Hours > 5");
        t.emp.setFiltered(true);
        HoursTotals kept;
        kept.calculate(t.emp, t.hours, t.tags, kWeek);
        QCOMPARE(t.emp.recordCount(), 0);
        t.emp.setFiltered(false);
        for (int id = 1; id <= employees; ++id)
            QCOMPARE(t.hoursOf(id), float(id % 4));
        QCOMPARE(t.hoursOf(99), 1.0f);
    }

    // After the calculation, the employee current before it is expected to be current again.
    void currentEmployeeStaysCurrent() {
        Tables t;
        for (int id = 1; id <= 4; ++id)
            t.addEmp(id);
        t.addRow(3, at(kFriday, 9), at(kFriday, 17));
        t.emp.locate(u"ID", 2);
        calculateHours(t.emp, t.hours, t.tags, kWeek);
        QCOMPARE(t.emp.asInteger(u"ID"), 2);
        QCOMPARE(t.hoursOf(3), 8.0f);
    }

    // The hours row is never posted, yet updateHours is expected to count its 7 hours and report a
    // change.
    void pendingHoursRowIsCounted() {
        Tables t;
        t.addEmp(1);
        t.addEmp(2);
        t.hours.append(); // left in insert state, as a new shift's row is
        t.hours.setValue(u"EmpID", 2);
        t.hours.setValue(u"Date", at(kFriday, 9));
        t.hours.setValue(u"DateEnd", at(kFriday, 16));
        t.hours.setValue(u"Hours", 7.0);
        QVERIFY(updateHours(t.emp, t.hours, t.tags, kWeek));
        QCOMPARE(t.emp.asInteger(u"ID"), 2);
        QCOMPARE(t.hoursOf(2), 7.0f);
    }

    // The row's employee is hidden by the filter. updateHours returns false, the change count
    // stays unchanged, and the current employee stays 1.
    void updateHoursOutsideTheViewDoesNothing() {
        Tables t;
        t.addEmp(1, "Cook", 1.0);
        t.addEmp(2, "Waiter", 2.0);
        t.emp.setFilter("Level = 'Cook'");
        t.emp.setFiltered(true);
        t.addRow(2, at(kFriday, 9), at(kFriday, 17));
        const quint64 changes = t.emp.changeCount();
        QVERIFY(!updateHours(t.emp, t.hours, t.tags, kWeek));
        QCOMPARE(t.emp.changeCount(), changes);
        QCOMPARE(t.emp.asInteger(u"ID"), 1);
    }

    // The grouped computation gives, to the bit, what every employee walking every row gives.
    void sameBitsAsTheFullWalk() {
        // IDs run up to 42 against 40 employees, so some rows belong to nobody. Rows start within
        // 11 days from two days before WS and last 1 minute to 16 hours. About one row in four
        // carries two tags.
        Tables t;
        QRandomGenerator rng(4711);
        for (int id = 1; id <= 40; ++id)
            t.addEmp(id);
        QStringList ids;
        const char* ops[] = {"Add", "Subtract", "Equals"};
        for (int i = 0; i < 6; ++i)
            ids << QString::number(t.addTag(true, ops[i % 3], 7 + 13 * i));
        for (int i = 0; i < 3000; ++i) {
            const double start = kWeek.WS - 2 + rng.bounded(11 * 24 * 60) / (24.0 * 60);
            const double end = start + rng.bounded(1, 16 * 60) / (24.0 * 60);
            QString list;
            if (rng.bounded(4) == 0)
                list = ids.at(rng.bounded(6)) + "," + ids.at(rng.bounded(6));
            t.addRow(1 + rng.bounded(42), start, end, list);
        }
        const std::vector<float> expected = referenceWalk(t, kWeek);
        calculateHours(t.emp, t.hours, t.tags, kWeek);
        int i = 0;
        for (t.emp.first(); !t.emp.eof(); t.emp.next(), ++i) {
            const float got = float(t.emp.asFloat(u"Hours"));
            // memcmp compares the float bits, so even a change in rounding order fails the case.
            QVERIFY2(std::memcmp(&got, &expected[i], sizeof got) == 0,
                     qPrintable(QString("employee %1: %2 vs %3")
                                    .arg(i)
                                    .arg(double(got), 0, 'g', 10)
                                    .arg(double(expected[i]), 0, 'g', 10)));
        }
    }

    // Totals kept between changes give, to the bit, what a full walk gives, whatever changed in
    // between: rows moved, given to another employee, retagged, added in the middle or at the
    // end, removed, the table read anew, tags edited, another window.
    void keptTotalsMatchTheFullWalk() {
        Tables t;
        QRandomGenerator rng(1234);
        for (int id = 1; id <= 30; ++id)
            t.addEmp(id, id % 3 ? "Cook" : "Waiter");
        // The duplicate ID 7 makes two records share rows. Each record is expected to get its own
        // total.
        t.addEmp(7, "Cook"); // a second record with the same ID keeps its own value
        QStringList ids;
        const char* ops[] = {"Add", "Subtract", "Equals"};
        for (int i = 0; i < 6; ++i)
            ids << QString::number(t.addTag(true, ops[i % 3], 5 + 11 * i));
        const auto randomStart = [&] {
            return kWeek.WS - 3 + rng.bounded(13 * 24 * 60) / (24.0 * 60);
        };
        const auto randomTags = [&]() -> QVariant {
            if (rng.bounded(3) != 0)
                return {};
            return QString(ids.at(rng.bounded(6)) + "," + ids.at(rng.bounded(6)));
        };
        for (int i = 0; i < 600; ++i) {
            const double start = randomStart();
            t.addRow(1 + rng.bounded(32), start, start + rng.bounded(1, 14 * 60) / 1440.0,
                     randomTags());
        }
        const int hoursField = t.emp.field(u"Hours");
        const auto hoursBits = [&] {
            QList<quint64> bits;
            for (int i = 0; i < t.emp.storedRowCount(); ++i) {
                const QVariant v = t.emp.storedRow(i).at(hoursField);
                // An empty Hours maps to -1, so an empty field and a zero total differ in bits.
                const double d = v.isNull() ? -1.0 : v.toDouble();
                quint64 b;
                std::memcpy(&b, &d, sizeof b);
                bits << b;
            }
            return bits;
        };
        // Moves the hours cursor to a random record. Edits, removals and the update below all act
        // on the current row.
        const auto pickRow = [&] {
            t.hours.first();
            for (int n = rng.bounded(t.hours.recordCount()); n > 0; --n)
                t.hours.next();
        };

        HoursTotals kept;
        CountingWindow window = kWeek;
        for (int round = 0; round < 400; ++round) {
            // Most rounds make one change, and one round in four makes one to five.
            const int changes = 1 + (rng.bounded(4) == 0 ? rng.bounded(5) : 0);
            for (int c = 0; c < changes; ++c) {
                const int what = rng.bounded(100);
                if (what < 30) { // moved or resized
                    pickRow();
                    const double start = randomStart();
                    t.hours.edit();
                    t.hours.setValue(u"Date", start);
                    t.hours.setValue(u"DateEnd", start + rng.bounded(1, 14 * 60) / 1440.0);
                    t.hours.post();
                } else if (what < 45) { // given to another employee
                    pickRow();
                    t.hours.edit();
                    t.hours.setValue(u"EmpID", 1 + rng.bounded(32));
                    t.hours.post();
                } else if (what < 55) { // tags or stored length edited
                    pickRow();
                    t.hours.edit();
                    t.hours.setValue(u"Tags", randomTags());
                    t.hours.setValue(u"Hours", rng.bounded(1, 12) + 0.1);
                    t.hours.post();
                } else if (what < 65) { // posted without a change
                    pickRow();
                    t.hours.edit();
                    t.hours.post();
                } else if (what < 78) { // added at the end
                    const double start = randomStart();
                    t.addRow(1 + rng.bounded(32), start, start + 0.3, randomTags());
                } else if (what < 84) { // added in the middle
                    pickRow();
                    const double start = randomStart();
                    t.hours.insert();
                    t.hours.setValue(u"EmpID", 1 + rng.bounded(32));
                    t.hours.setValue(u"Date", start);
                    t.hours.setValue(u"DateEnd", start + 0.2);
                    t.hours.setValue(u"Hours", 4.8);
                    t.hours.post();
                } else if (what < 96) { // removed
                    pickRow();
                    t.hours.remove();
                } else if (what < 97) { // the table read anew
                    std::vector<QList<QVariant>> rows;
                    for (int i = 0; i < t.hours.storedRowCount(); ++i)
                        rows.push_back(t.hours.storedRow(i));
                    // Reloads the same rows with the same auto-increment counter, so IDs stay
                    // unchanged across the reload.
                    t.hours.loadRows(std::move(rows), t.hours.autoIncLast());
                } else if (what < 98) { // a tag's amount edited
                    t.tags.locate(u"ID", ids.at(rng.bounded(6)).toInt());
                    t.tags.edit();
                    t.tags.setValue(u"Adjustment2", rng.bounded(5, 90));
                    t.tags.post();
                } else if (what < 99) { // another week
                    // The window moves by -1.5, 0 or 1.5 days.
                    const double shift = rng.bounded(-1, 2) * 1.5;
                    window = {kWeek.WS + shift, kWeek.WE + shift};
                } else { // the list shows one position
                    t.emp.setFilter(rng.bounded(2) ? "Level = 'Cook'" : "Level = 'Waiter'");
                    // Each toggle switches the employee filter on or off, so later totals see
                    // either one position or everyone.
                    t.emp.setFiltered(!t.emp.filtered());
                }
            }
            // An update does nothing for an employee outside the list; the signal of the
            // change then counts.
            pickRow();
            // Four rounds in five recalculate directly. Otherwise update is tried on the current
            // row, and a false result falls back to calculate.
            if (rng.bounded(5) != 0 || !kept.update(t.emp, t.hours, t.tags, window))
                kept.calculate(t.emp, t.hours, t.tags, window);
            const QList<quint64> incremental = hoursBits();
            const quint64 writes = t.emp.changeCount();
            // The full calculation must give the same bits and write nothing, as the unchanged
            // change count shows.
            calculateHours(t.emp, t.hours, t.tags, window);
            QCOMPARE(hoursBits(), incremental);
            QCOMPARE(t.emp.changeCount(), writes); // the full walk found nothing to write
        }
    }

    // A new window over unchanged rows is counted from the rows around it: to the bit what the
    // full walk gives, for windows that cut rows at either end, lie inside a row longer than
    // the window, or hold no row; edits between windows count as before.
    void newWindowMatchesTheFullWalk() {
        Tables t;
        QRandomGenerator rng(99);
        for (int id = 1; id <= 20; ++id)
            t.addEmp(id);
        const int add = t.addTag(true, "Add", 30);
        const int equals = t.addTag(true, "Equals", 240);
        for (int i = 0; i < 800; ++i) {
            const double start = kWeek.WS - 40 + rng.bounded(80 * 24 * 60) / 1440.0;
            const QVariant tags =
                rng.bounded(4)
                    ? QVariant()
                    : QVariant(QStringLiteral("%1,%2").arg(rng.bounded(2) ? add : equals, add));
            t.addRow(1 + rng.bounded(22), start, start + rng.bounded(1, 16 * 60) / 1440.0, tags);
        }
        // A row of three weeks: inside it a window is cut at both ends.
        t.addRow(3, kWeek.WS - 6.25, kWeek.WS + 14.5);
        const int hoursField = t.emp.field(u"Hours");
        const auto hoursBits = [&] {
            QList<quint64> bits;
            for (int i = 0; i < t.emp.storedRowCount(); ++i) {
                const double d = t.emp.storedRow(i).at(hoursField).toDouble();
                quint64 b;
                std::memcpy(&b, &d, sizeof b);
                bits << b;
            }
            return bits;
        };
        HoursTotals kept;
        kept.calculate(t.emp, t.hours, t.tags, kWeek);
        for (int round = 0; round < 120; ++round) {
            // Windows start on a quarter-hour grid within 45 days of WS. Every tenth round uses a
            // one-hour window; the others last 1 to 14 days.
            const double from = kWeek.WS - 45 + rng.bounded(90 * 96) / 96.0;
            const double length = round % 10 == 3 ? 1 / 24.0 : rng.bounded(1, 15);
            const CountingWindow window{from, from + length};
            // Every seventh round lengthens a random row by 0.3 day before the new window is
            // counted.
            if (round % 7 == 6) { // an edit between windows
                t.hours.first();
                for (int n = rng.bounded(t.hours.recordCount()); n > 0; --n)
                    t.hours.next();
                t.hours.edit();
                t.hours.setValue(u"DateEnd", t.hours.asFloat(u"DateEnd") + 0.3);
                t.hours.post();
            }
            kept.calculate(t.emp, t.hours, t.tags, window);
            const QList<quint64> incremental = hoursBits();
            calculateHours(t.emp, t.hours, t.tags, window);
            QVERIFY2(hoursBits() == incremental, qPrintable(QStringLiteral("round %1").arg(round)));
        }
        // The window's rows were found by range.
        QVERIFY(t.hours.hasRangeIndex(u"Date"));
    }
};

QTEST_GUILESS_MAIN(TestHoursTotals)
#include "tst_hourstotals.moc"
