/*
 * Checks shift warnings in two ways. First, employeeWarnings is called directly on hand-built
 * WarnedShift lists. Second, ShiftWarnings is kept up to date while a Schedule's employee, hours
 * and tag tables change. Each warning is keyed by shift key and carries a set of kinds (Overlap,
 * Unavailable, OverLimit) plus the details a tooltip reads. The table-driven cases build shifts
 * from short text lines counted from one fixed Monday and compare the sorted marks. The last test
 * drives the schedule through seeded random edits, then requires the kept warnings to equal those
 * of a ShiftWarnings built afterwards and judged whole.
 */
#include "data/DataSet.h"
#include "data/DateTimeUtil.h"
#include "schedule/Schedule.h"
#include "staff/ShiftWarnings.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace rtb;

namespace {

// A Monday, so day 0 in the case texts is Monday and day 6 is Sunday. The counting window spans
// seven days from that Monday's midnight.
const QDate kMonday(2026, 12, 14);
const CountingWindow kWeek{toOleDate(kMonday), toOleDate(kMonday) + 7};

// Gives the OLE date-time `day` days after kMonday at the given time. For example, at(1, "12:00")
// is kMonday's OLE date plus 1.5.
double at(int day, const QString& hhmm) {
    const QTime t = QTime::fromString(hhmm, QStringLiteral("hh:mm"));
    return toOleDateTime(QDateTime(kMonday.addDays(day), t));
}

// Empty text gives a null QVariant, which the cases use for an unset From or To. Otherwise "06:00"
// gives 0.25 and "17:00" about 0.708.
QVariant timeValue(const QString& hhmm) {
    if (hhmm.isEmpty())
        return {};
    return at(0, hhmm) - toOleDate(kMonday); // a stored time: the fraction of a day
}

// "A 0 08:00 17:00": key, day after Monday, start and end (an end not after the start lies on
// the next day).
WarnedShift shiftOf(const QString& text) {
    const QStringList p = text.split(u' ');
    WarnedShift s;
    s.key = p[0];
    const int day = p[1].toInt();
    s.start = at(day, p[2]);
    // For "A 6 20:00 06:00" the end first computes to Sunday 06:00. That is before the start, so
    // one day is added below and hours come to 10.
    s.end = at(day, p[3]);
    if (s.end <= s.start)
        s.end += 1;
    // Hours are the span in days times 24, so 08:00 to 12:01 gives about 4.017.
    s.hours = float((s.end - s.start) * 24.0);
    return s;
}

// "A:OUL" for each marked shift, sorted.
QStringList marks(const QHash<QString, ShiftWarning>& warnings) {
    // Letters always go in the order O, U, L. The list is sorted so the hash's iteration order
    // cannot change the result.
    QStringList out;
    for (auto it = warnings.cbegin(); it != warnings.cend(); ++it) {
        QString m = it.key() + u':';
        if (it->kinds & ShiftWarning::Overlap)
            m += u'O';
        if (it->kinds & ShiftWarning::Unavailable)
            m += u'U';
        if (it->kinds & ShiftWarning::OverLimit)
            m += u'L';
        out << m;
    }
    out.sort();
    return out;
}

// Compares every detail field as well as the kinds, so keptEqualsFresh catches a warning whose
// kinds are right but whose tooltip details differ.
bool sameWarning(const ShiftWarning& a, const ShiftWarning& b) {
    return a.kinds == b.kinds && a.empId == b.empId && a.otherStart == b.otherStart &&
           a.otherEnd == b.otherEnd && a.weekday == b.weekday && a.windowFrom == b.windowFrom &&
           a.windowTo == b.windowTo && a.reached == b.reached;
}

// Steps from the first row, so `row` counts rows in the dataset's current order.
void goTo(DataSet& table, int row) {
    table.first();
    for (int i = 0; i < row; ++i)
        table.next();
}

// A schedule's tables with employees that can work all day unless told otherwise.
struct Fixture {
    Schedule schedule;
    DataSet& emp = schedule.employees();
    DataSet& hours = schedule.hours();
    int nextKey = 0;

    Fixture() {
        schedule.tables().createEmpty();
        emp.setIndexName(QString());
    }
    void addEmp(int id, bool terminated = false) {
        emp.append();
        emp.setValue(u"FName", QString("F%1").arg(id));
        emp.setValue(u"LName", QString("L%1").arg(id));
        emp.setValue(u"Level", QStringLiteral("Cook"));
        emp.setValue(u"ID", id);
        emp.setValue(u"Terminated", terminated);
        // Every weekday's AllDay flag is set, so an employee made here gets no Unavailable mark
        // until a test edits that day.
        for (const char* d : {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"})
            emp.setValue(QString(QLatin1String(d) + QLatin1String("AllDay")), true);
        emp.post();
    }
    QString addRow(int empId, double s, double e) {
        // Keys run {K0}, {K1}, … in the order rows are added, so they are unique within one
        // fixture.
        const QString key = QString("{K%1}").arg(nextKey++);
        hours.append();
        hours.setValue(u"Key", key);
        hours.setValue(u"EmpID", empId);
        hours.setValue(u"Date", s);
        hours.setValue(u"DateEnd", e);
        // Stored hours equal the span: 08:00 to 12:00 gives 4.
        hours.setValue(u"Hours", (e - s) * 24.0);
        hours.post();
        return key;
    }
};

} // namespace

class TestShiftWarnings : public QObject {
    Q_OBJECT

private slots:
    void rules_data() {
        QTest::addColumn<QStringList>("shifts");
        QTest::addColumn<QString>("from"); // empty with `to` empty too: available all day
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("tagged"); // the first shift carries an "Add 60 minutes" tag
        QTest::addColumn<QStringList>("expected");
        const QString all;
        // A shift ending at 12:00 and another starting at 12:00 share only an instant, which does
        // not count as overlap.
        QTest::newRow("touching, not overlapping")
            << QStringList{"A 0 08:00 12:00", "B 0 12:00 16:00"} << all << all << 40 << false
            << QStringList{};
        QTest::newRow("overlapping by one minute")
            << QStringList{"A 0 08:00 12:01", "B 0 12:00 16:00"} << all << all << 40 << false
            << QStringList{"A:O", "B:O"};
        // A 08–12, B 10–14 and C 11–15 each overlap another. D starts at 15:00, exactly when C
        // ends, so it stays clear.
        QTest::newRow("three-way overlap")
            << QStringList{"A 0 08:00 12:00", "B 0 10:00 14:00", "C 0 11:00 15:00",
                           "D 0 15:00 16:00"}
            << all << all << 40 << false << QStringList{"A:O", "B:O", "C:O"};
        QTest::newRow("same shift twice") << QStringList{"A 1 09:00 10:00", "B 1 09:00 10:00"}
                                          << all << all << 40 << false << QStringList{"A:O", "B:O"};
        // 4 + 4 = 8 hours against a limit of 8. Reaching the limit is not going over it; the next
        // case's extra minute is.
        QTest::newRow("ends exactly at the limit")
            << QStringList{"A 0 08:00 12:00", "B 1 08:00 12:00"} << all << all << 8 << false
            << QStringList{};
        QTest::newRow("one minute past the limit")
            << QStringList{"A 0 08:00 12:00", "B 1 08:00 12:01"} << all << all << 8 << false
            << QStringList{"B:L"};
        // The shifts are given out of order. By start, A makes 4 hours, B brings the total to 8
        // (over 7) and C to 12. So B and C are marked, and A, though listed after C, is not.
        QTest::newRow("marked from the shift going over, in order of start")
            << QStringList{"C 2 08:00 12:00", "A 0 08:00 12:00", "B 1 08:00 12:00"} << all << all
            << 7 << false << QStringList{"B:L", "C:L"};
        // 8 hours plus the tag's 60 minutes is 9, over the limit of 8.
        QTest::newRow("a tag takes it over")
            << QStringList{"A 0 08:00 16:00"} << all << all << 8 << true << QStringList{"A:L"};
        // A runs Sunday 20:00 to the next Monday 06:00, and only its 4 hours before the window's
        // end count. With B's 4 the total is 8, over 7, and A is the shift that crosses the limit.
        QTest::newRow("a shift past the window's end counts its part")
            << QStringList{"A 6 20:00 06:00", "B 0 08:00 12:00"} << all << all << 7 << false
            << QStringList{"A:L"};
        // Two 23-hour shifts make 46 hours, yet no mark is drawn when the limit is 0.
        QTest::newRow("limit 0 is off") << QStringList{"A 0 00:00 23:00", "B 1 00:00 23:00"} << all
                                        << all << 0 << false << QStringList{};
        // A 08:00–17:00 fills the window exactly, so ends lying on the edges count as inside.
        QTest::newRow("window 08:00-17:00, inside, both ends on its edges")
            << QStringList{"A 0 08:00 17:00", "B 3 12:00 13:00"} << "08:00"
            << "17:00" << 40 << false << QStringList{};
        QTest::newRow("window 08:00-17:00, starting before it")
            << QStringList{"A 0 07:59 12:00"} << "08:00"
            << "17:00" << 40 << false << QStringList{"A:U"};
        QTest::newRow("window 08:00-17:00, ending after it")
            << QStringList{"A 0 12:00 17:01"} << "08:00"
            << "17:00" << 40 << false << QStringList{"A:U"};
        // The window runs 22:00 to 06:00 the next morning. A (23:00–05:00) fits, and C on
        // Wednesday (04:00–06:00) fits the morning part. B starts at 21:00, before 22:00, and is
        // the only one marked.
        QTest::newRow("window past midnight")
            << QStringList{"A 0 23:00 05:00", "B 1 21:00 23:00", "C 2 04:00 06:00"} << "22:00"
            << "06:00" << 40 << false << QStringList{"B:U"};
        // With a From but no To, the day is not all-day and has no end, so the shift is marked.
        QTest::newRow("From without To") << QStringList{"A 0 09:00 10:00"} << "08:00"
                                         << "" << 40 << false << QStringList{"A:U"};
        // A 06–14 and B 13–20 overlap, and both lie outside 08–17. The total 8 + 7 = 15 passes 14
        // only at B, so only B gets L.
        QTest::newRow("every reason at once")
            << QStringList{"A 0 06:00 14:00", "B 0 13:00 20:00"} << "08:00"
            << "17:00" << 14 << false << QStringList{"A:OU", "B:OUL"};
    }
    void rules() {
        QFETCH(QStringList, shifts);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, limit);
        QFETCH(bool, tagged);
        QFETCH(QStringList, expected);
        std::vector<WarnedShift> rows;
        for (const QString& s : shifts)
            rows.push_back(shiftOf(s));
        TimeTagTable tags;
        if (tagged) {
            // Tag ID 1 adds 1.0 hour, the 60 minutes of the column's description. The first shift
            // names that ID in its tag list.
            tags.insert(1, TimeTag{TimeTag::Op::Add, 1.0f});
            rows.front().tags = QStringLiteral("1");
        }
        EmployeeFacts facts;
        facts.name = QStringLiteral("Ben Hansen");
        for (size_t d = 0; d < 7; ++d) {
            // All-day only when both times are empty. A From without a To leaves the day not
            // all-day with a null To.
            facts.allDay[d] = from.isEmpty() && to.isEmpty();
            facts.from[d] = timeValue(from);
            facts.to[d] = timeValue(to);
        }
        QCOMPARE(marks(employeeWarnings(7, rows, &facts, kWeek, limit, tags)), expected);
    }

    // Availability is read for the weekday of the shift's start, the calendar's, before 1900
    // as after it and whatever the time zone.
    void availabilityTakesTheCalendarsWeekday() {
        // Start days before the 1899-12-30 epoch (-800, -3), at it, and in 2026. The 14
        // consecutive days cover each weekday twice.
        for (const double firstDay : {-800.0, -3.0, 0.0, 46370.0}) {
            std::vector<WarnedShift> rows;
            for (int i = 0; i < 14; ++i)
                rows.push_back(
                    {QString::number(i), firstDay + i + 0.25, firstDay + i + 0.5, 6, {}});
            for (int allowed = 1; allowed <= 7; ++allowed) {
                EmployeeFacts facts;
                for (size_t d = 0; d < 7; ++d)
                    facts.allDay[d] = int(d) + 1 == allowed;
                const auto w = employeeWarnings(7, rows, &facts, kWeek, 0, {});
                for (int i = 0; i < 14; ++i) {
                    // The expected weekday comes from counting days from 1899-12-30, using Qt's
                    // numbering (Monday = 1) to match `allowed`. The qint64 cast is exact because
                    // each firstDay is whole.
                    const int weekday =
                        QDate(1899, 12, 30).addDays(qint64(firstDay) + i).dayOfWeek();
                    QCOMPARE(w.contains(QString::number(i)), weekday != allowed);
                }
            }
        }
    }

    // What the tooltip reads: the other shift, the day's window and the total reached.
    void reasonsCarryTheirDetails() {
        std::vector<WarnedShift> rows{shiftOf("A 0 06:00 14:00"), shiftOf("B 0 13:00 20:00")};
        EmployeeFacts facts;
        for (size_t d = 0; d < 7; ++d) {
            facts.from[d] = timeValue("08:00");
            facts.to[d] = timeValue("17:00");
        }
        float total = 0;
        const auto w = employeeWarnings(7, rows, &facts, kWeek, 14, {}, &total);
        // The total reached for the week is 8 + 7 = 15 hours.
        QCOMPARE(total, 15.0f);
        const ShiftWarning& b = w.value("B");
        QCOMPARE(b.empId, 7);
        // B's other shift is A, Monday 06:00 to 14:00.
        QCOMPARE(b.otherStart, at(0, "06:00"));
        QCOMPARE(b.otherEnd, at(0, "14:00"));
        // Weekday 1 is Monday, the day B starts.
        QCOMPARE(b.weekday, 1);
        QCOMPARE(b.windowFrom, timeValue("08:00"));
        QCOMPARE(b.reached, 15.0f);
        // No employee row: nothing to judge availability by.
        QCOMPARE(marks(employeeWarnings(7, rows, nullptr, kWeek, 40, {})),
                 (QStringList{"A:O", "B:O"}));
    }

    // A terminated employee's shifts are still on the board and warned like any other; another
    // employee's shift neither overlaps nor counts.
    void followsTheSchedule() {
        Fixture f;
        // Built before any rows exist, so every warning below comes from reacting to table
        // changes.
        ShiftWarnings warnings(f.schedule, [] { return kWeek; });
        QSignalSpy changed(&warnings, &ShiftWarnings::changed);
        f.addEmp(1, true);
        f.addEmp(2);
        const QString a = f.addRow(1, at(0, "08:00"), at(0, "12:00"));
        const QString b = f.addRow(1, at(0, "11:00"), at(0, "20:00"));
        // This shift overlaps both of employee 1's shifts in time but belongs to someone else, so
        // neither side is marked for it.
        const QString other = f.addRow(2, at(0, "10:00"), at(0, "23:30"));
        // Tuesday 00:00–23:59 is about 23.98 hours, bringing employee 2 to about 37.48.
        f.addRow(2, at(1, "00:00"), at(1, "23:59"));
        QVERIFY(changed.count() > 0);
        QVERIFY(warnings.find(a));
        QCOMPARE(warnings.find(a)->kinds, quint8(ShiftWarning::Overlap));
        QCOMPARE(warnings.find(b)->kinds, quint8(ShiftWarning::Overlap));
        QVERIFY(!warnings.overLimit(1));
        QCOMPARE(warnings.employeeName(1), QStringLiteral("F1 L1"));
        // Employee 2: 13.5 + 23.98 hours, over the limit once it is 37.
        QVERIFY(!warnings.find(other));
        // About 37.48 hours passes 37, while employee 1's 4 + 9 = 13 does not.
        warnings.setLimit(37);
        QVERIFY(warnings.overLimit(2));
        QVERIFY(!warnings.overLimit(1));
        // At 12, employee 1's 13 hours go over. Only b, the shift that crosses 12, gets OverLimit;
        // a's 4 hours stay under.
        warnings.setLimit(12);
        QVERIFY(warnings.overLimit(1));
        QVERIFY(warnings.find(b)->kinds & ShiftWarning::OverLimit);
        QVERIFY(!(warnings.find(a)->kinds & ShiftWarning::OverLimit));
        // Availability edited on the employee row judges that employee again.
        f.emp.first();
        f.emp.edit();
        f.emp.setValue(u"MonAllDay", false);
        f.emp.setValue(u"MonFrom", timeValue("08:00"));
        f.emp.setValue(u"MonTo", timeValue("12:00"));
        f.emp.post();
        QVERIFY(!(warnings.find(a)->kinds & ShiftWarning::Unavailable));
        // a (08:00–12:00) fits Monday's new window 08:00–12:00, but b ends at 20:00, after 12:00.
        QVERIFY(warnings.find(b)->kinds & ShiftWarning::Unavailable);
        // Closing the schedule drops every kept warning.
        f.schedule.markClosed();
        QVERIFY(warnings.isEmpty());
    }

    // Warnings made over a schedule already filled judge it whole when first asked.
    void madeOverAFilledSchedule() {
        Fixture f;
        f.addEmp(1);
        const QString a = f.addRow(1, at(0, "08:00"), at(0, "12:00"));
        const QString b = f.addRow(1, at(0, "11:00"), at(0, "20:00"));
        ShiftWarnings warnings(f.schedule, [] { return kWeek; });
        QVERIFY(warnings.find(a));
        QCOMPARE(warnings.find(b)->kinds, quint8(ShiftWarning::Overlap));
        QCOMPARE(warnings.employeeName(1), QStringLiteral("F1 L1"));
    }

    // A tag that comes to act on hours, or stops, marks or clears the week at once; a note tag
    // changes nothing.
    void aChangedTagJudgesTheLimitAgain() {
        Fixture f;
        f.addEmp(1);
        ShiftWarnings warnings(f.schedule, [] { return kWeek; });
        // The limit of 20 equals 8 + 8 + 4 = 20 hours, so the employee is not over until a time
        // tag adds an hour.
        warnings.setLimit(20);
        f.addRow(1, at(0, "08:00"), at(0, "16:00"));
        f.addRow(1, at(1, "08:00"), at(1, "16:00"));
        const QString tagged = f.addRow(1, at(2, "08:00"), at(2, "12:00")); // 20 hours in all
        // The tagged row is the last one added, and its tag list names tag ID 1.
        f.hours.last();
        f.hours.edit();
        f.hours.setValue(u"Tags", QStringLiteral("1"));
        f.hours.post();
        QVERIFY(!warnings.overLimit(1));
        DataSet& tags = f.schedule.tags();
        const auto setTag = [&](bool time, int minutes) {
            // Only the first call appends the tag row; later calls edit that same row.
            if (tags.storedRowCount() == 0) {
                tags.append();
                tags.setValue(u"Name", QStringLiteral("Late"));
                tags.setValue(u"Description", QStringLiteral("tag"));
                tags.setValue(u"Image", 1);
            } else {
                tags.first();
                tags.edit();
            }
            // Type true makes the tag act on hours. Type false leaves it a note whose 60 minutes
            // do not count.
            tags.setValue(u"Type", time);
            tags.setValue(u"Adjustment1", QStringLiteral("Add"));
            tags.setValue(u"Adjustment2", minutes);
            tags.setValue(u"Adjustment3", QStringLiteral("Minutes"));
            tags.post();
        };
        setTag(false, 60);
        QVERIFY(!warnings.overLimit(1));
        setTag(true, 60);
        QVERIFY(warnings.overLimit(1));
        QCOMPARE(warnings.find(tagged)->kinds, quint8(ShiftWarning::OverLimit));
        // 20 hours plus the tag's 1 hour gives 21.
        QCOMPARE(warnings.find(tagged)->reached, 21.0f);
        setTag(false, 60);
        QVERIFY(!warnings.overLimit(1));
        QVERIFY(!warnings.find(tagged));
    }

    // After any series of changes the kept warnings are those a fresh judgement finds.
    void keptEqualsFresh_data() {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed : {1u, 2u, 3u, 4u})
            QTest::addRow("seed %u", seed) << seed;
    }
    void keptEqualsFresh() {
        QFETCH(quint32, seed);
        // Seeded, so each data row replays the same 300 changes.
        QRandomGenerator rng(seed);
        Fixture f;
        for (int id = 1; id <= 5; ++id)
            f.addEmp(id);
        CountingWindow window = kWeek;
        // Captures `window` by reference; each time the test changes it, it then calls
        // kept.windowChanged().
        ShiftWarnings kept(f.schedule, [&window] { return window; });
        int limit = 20;
        kept.setLimit(limit);
        QVERIFY(kept.isEmpty()); // judged now: what follows is judged change by change
        const auto randomStart = [&] {
            // The day runs from -1 to 7, a day before the week to a day after it, plus 0 to 95
            // quarter hours. Shift lengths below are 1 to 32 quarter hours, i.e. 15 minutes to 8
            // hours.
            return at(int(rng.bounded(9)) - 1, "00:00") + rng.bounded(96) / 96.0;
        };
        for (int step = 0; step < 300; ++step) {
            const int n = f.hours.storedRowCount();
            // `what` chooses the change. 0–3 add a row, as does any step with fewer than 5 rows.
            // 4–6 edit a row, 7–8 remove one, and 9 changes employees. 10–11 change the limit, a
            // tag or the window.
            const int what = rng.bounded(12);
            if (what < 4 || n < 5) {
                const double s = randomStart();
                f.addRow(1 + int(rng.bounded(5)), s, s + (1 + rng.bounded(32)) / 96.0);
            } else if (what < 7) {
                goTo(f.hours, int(rng.bounded(n)));
                f.hours.edit();
                const double s = randomStart();
                f.hours.setValue(u"Date", s);
                f.hours.setValue(u"DateEnd", s + (1 + rng.bounded(32)) / 96.0);
                if (rng.bounded(3) == 0)
                    f.hours.setValue(u"EmpID", 1 + int(rng.bounded(5)));
                // Tag lists may be empty, name one tag, or name two ("1,3").
                if (rng.bounded(3) != 0)
                    f.hours.setValue(u"Tags",
                                     QStringList{"", "1", "2", "1,3"}.at(int(rng.bounded(4))));
                f.hours.post();
            } else if (what < 9) {
                goTo(f.hours, int(rng.bounded(n)));
                f.hours.remove();
            } else if (what >= 10 && rng.bounded(4) == 0) {
                // New limits run from 10 to 39.
                limit = 10 + int(rng.bounded(30));
                kept.setLimit(limit);
            } else if (what >= 10 && rng.bounded(3) == 0) {
                // A tag (IDs 1 to 3) comes, or acts otherwise on hours, or not at all.
                DataSet& tags = f.schedule.tags();
                if (tags.storedRowCount() < 3) {
                    tags.append();
                    tags.setValue(u"Name", QStringLiteral("T"));
                    tags.setValue(u"Description", QStringLiteral("tag"));
                    tags.setValue(u"Image", 1);
                } else {
                    goTo(tags, int(rng.bounded(3)));
                    tags.edit();
                }
                // Type is true three times in four, and adjustments run from 30 to 240 minutes.
                tags.setValue(u"Type", rng.bounded(4) != 0);
                tags.setValue(u"Adjustment1", QStringList{"Add", "Subtract", "Equals", "Note"}.at(
                                                  int(rng.bounded(4))));
                tags.setValue(u"Adjustment2", 30 * int(1 + rng.bounded(8)));
                tags.setValue(u"Adjustment3", QStringLiteral("Minutes"));
                tags.post();
            } else if (what >= 10) {
                // Another counting window: the first week, or up to a week on or back, so that
                // most windows hold shifts.
                const double by = double(int(rng.bounded(15)) - 7);
                window = {kWeek.WS + by, kWeek.WE + by};
                kept.windowChanged();
            } else {
                // An employee's availability or ID changes, or an employee comes or goes; an ID
                // may be given twice, and then the first row's availability counts.
                const int employees = f.emp.storedRowCount();
                const int how = rng.bounded(6);
                // IDs 1 to 6 may repeat or name an employee with no shifts. There are at most 8
                // employees, and never fewer than 3 after a removal.
                if (how == 0 && employees < 8) {
                    f.addEmp(1 + int(rng.bounded(6)));
                } else if (how == 1 && employees > 3) {
                    goTo(f.emp, int(rng.bounded(employees)));
                    f.emp.remove();
                } else {
                    goTo(f.emp, int(rng.bounded(employees)));
                    f.emp.edit();
                    if (how == 2) {
                        f.emp.setValue(u"ID", 1 + int(rng.bounded(6)));
                    } else {
                        const QString day =
                            QStringList{"Mon", "Tue", "Wed"}.at(int(rng.bounded(3)));
                        f.emp.setValue(QString(day + "AllDay"), rng.bounded(2) == 0);
                        f.emp.setValue(QString(day + "From"), timeValue("09:00"));
                        f.emp.setValue(QString(day + "To"), timeValue("18:00"));
                    }
                    f.emp.post();
                }
            }
        }
        // Built after all changes and judged in one pass; its result is the reference.
        ShiftWarnings fresh(f.schedule, [&window] { return window; });
        fresh.setLimit(limit);
        fresh.judgeAll();
        // A non-empty reference ensures the comparison below checks something.
        QVERIFY(!fresh.isEmpty());
        QCOMPARE(kept.all().size(), fresh.all().size());
        for (auto it = fresh.all().cbegin(); it != fresh.all().cend(); ++it) {
            const ShiftWarning* k = kept.find(it.key());
            QVERIFY2(k && sameWarning(*k, it.value()), qPrintable(it.key()));
        }
        // Includes ID 6, which may have no employee row or shifts.
        for (int id = 1; id <= 6; ++id) {
            QCOMPARE(kept.overLimit(id), fresh.overLimit(id));
            QCOMPARE(kept.employeeName(id), fresh.employeeName(id));
        }
    }
};

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestShiftWarnings)
#include "tst_shiftwarnings.moc"
