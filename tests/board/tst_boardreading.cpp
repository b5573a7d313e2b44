#include "BoardFixture.h"

#include <QtTest>

using namespace rtb;
using namespace rtb::test;

namespace {

// What the board shows of a row: its key, times as an item holds them, and subject.
QString describe(const QString& key, double start, double end, const QString& subject) {
    PlannerItem item;
    item.setTimes(start, end);
    return QStringLiteral("%1 %2 %3 %4")
        .arg(key)
        .arg(item.startTime(), 0, 'g', 17)
        .arg(item.endTime(), 0, 'g', 17)
        .arg(subject);
}

// The board's rows found the way it has always found them: every row of the table in order,
// kept when it has both times and starts on the shown days or reaches into the first.
QStringList walkedRows(DataSet& plan, QDate firstDay, int days) {
    const double first = toOleDate(firstDay);
    const double last = first + days;
    QStringList out;
    for (plan.first(); !plan.eof(); plan.next()) {
        const QVariant s = plan.value(u"StartTime");
        const QVariant e = plan.value(u"EndTime");
        if (s.isNull() || e.isNull())
            continue;
        if (s.toDouble() < last && (e.toDouble() > first || s.toDouble() >= first))
            out << describe(plan.asString(u"Key"), s.toDouble(), e.toDouble(),
                            plan.asString(u"Subject"));
    }
    return out;
}

QStringList boardRows(const PlannerModel& model) {
    QStringList out;
    for (const PlannerItem& item : model.items())
        out << describe(item.key, item.startTime(), item.endTime(), item.caption);
    return out;
}

void addRow(DataSet& plan, const QString& key, const QVariant& start, const QVariant& end) {
    plan.append();
    plan.setValue(u"Key", key);
    plan.setValue(u"StartTime", start);
    plan.setValue(u"EndTime", end);
    plan.setValue(u"Subject", QString(QStringLiteral("S ") + key));
    plan.post();
}

} // namespace

class TestBoardReading : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Rows at the edges of the shown days, across midnight and reaching into the first day,
    // read for several boards: the items are the rows the full walk finds, in its order.
    void readsTheRowsTheWalkFinds_data() {
        QTest::addColumn<int>("dayOffset");
        QTest::addColumn<int>("days");
        QTest::newRow("the planning week") << 0 << 7;
        QTest::newRow("three days") << 0 << 3;
        QTest::newRow("one day, a day later") << 1 << 1;
        QTest::newRow("the week before") << -7 << 7;
        QTest::newRow("the week after") << 7 << 7;
        QTest::newRow("mid-week, two days") << 3 << 2;
    }
    void readsTheRowsTheWalkFinds() {
        QFETCH(int, dayOffset);
        QFETCH(int, days);
        BoardFixture f;
        const QDate mon = BoardFixture::monday();
        addRow(f.plan, "week after", at(mon.addDays(7), 9), at(mon.addDays(7), 17));
        addRow(f.plan, "monday", at(mon, 9), at(mon, 17));
        addRow(f.plan, "into monday", at(mon.addDays(-1), 22), at(mon, 6));
        addRow(f.plan, "ends at monday", at(mon.addDays(-3), 8), at(mon, 0));
        addRow(f.plan, "from midnight", at(mon, 0), at(mon, 4));
        addRow(f.plan, "into next week", at(mon.addDays(6), 22), at(mon.addDays(7), 6));
        addRow(f.plan, "at the end", at(mon.addDays(7), 0), at(mon.addDays(7), 2));
        addRow(f.plan, "just before the end", at(mon.addDays(6), 23, 59), at(mon.addDays(7), 1));
        addRow(f.plan, "end before start", at(mon.addDays(1), 10), at(mon.addDays(1), 8));
        addRow(f.plan, "back before monday", at(mon.addDays(-1), 23), at(mon.addDays(-1), 20));
        addRow(f.plan, "no start", QVariant(), at(mon, 8));
        addRow(f.plan, "no end", at(mon, 8), QVariant());
        addRow(f.plan, "twenty days", at(mon.addDays(-18), 6), at(mon.addDays(2), 6));
        addRow(f.plan, "tuesday", at(mon.addDays(1), 9), at(mon.addDays(1), 17));
        f.board->startUp();
        f.model().setNumberOfDays(days);
        const QDate day = mon.addDays(dayOffset);
        f.model().setDay(day);
        QCOMPARE(f.model().numberOfDays(), days);
        const QStringList expected = walkedRows(f.plan, day, days);
        f.model().readItems();
        QCOMPARE(boardRows(f.model()), expected);

        // The longest shift shortened, then another made longer than any before, then removed.
        QVERIFY(f.plan.locate(u"Key", "twenty days"));
        f.plan.edit();
        f.plan.setValue(u"StartTime", at(mon.addDays(-1), 6));
        f.plan.post();
        QVERIFY(f.plan.locate(u"Key", "week after"));
        f.plan.edit();
        f.plan.setValue(u"StartTime", at(mon.addDays(-40), 6));
        f.plan.post();
        f.model().readItems();
        QCOMPARE(boardRows(f.model()), walkedRows(f.plan, day, days));
        QVERIFY(f.plan.locate(u"Key", "week after"));
        f.plan.remove();
        f.model().readItems();
        QCOMPARE(boardRows(f.model()), walkedRows(f.plan, day, days));
    }

    // The current row after a read is the one before it, or where a walk to the end stops.
    void readingKeepsTheCurrentRow() {
        BoardFixture f;
        const QDate mon = BoardFixture::monday();
        f.board->startUp();
        f.model().readItems();
        QVERIFY(f.plan.eof() && f.plan.bof() && f.plan.recNo() == -1);
        addRow(f.plan, "a", at(mon, 9), at(mon, 17));
        addRow(f.plan, "b", at(mon.addDays(9), 9), at(mon.addDays(9), 17));
        addRow(f.plan, "c", at(mon.addDays(1), 9), at(mon.addDays(1), 17));
        QVERIFY(f.plan.locate(u"Key", "b"));
        f.model().readItems();
        QCOMPARE(int(f.model().items().size()), 2);
        QCOMPARE(f.plan.asString(u"Key"), QString("b"));
        QVERIFY(!f.plan.eof() && !f.plan.bof());
    }

    // A shift read again keeps its item's id, changed or not (the painter keeps its drawing by
    // id and compares what it drew); a shift new to the board gets a new one.
    void readingAgainKeepsTheIdsOfTheShifts() {
        BoardFixture f;
        const QDate mon = BoardFixture::monday();
        f.board->startUp();
        addRow(f.plan, "a", at(mon, 9), at(mon, 17));
        addRow(f.plan, "b", at(mon.addDays(1), 9), at(mon.addDays(1), 17));
        f.model().readItems();
        const int a = f.model().itemByKey("a")->id;
        const int b = f.model().itemByKey("b")->id;
        QVERIFY(f.plan.locate(u"Key", "b"));
        f.plan.edit();
        f.plan.setValue(u"StartTime", at(mon.addDays(1), 8));
        f.plan.post();
        addRow(f.plan, "c", at(mon.addDays(2), 9), at(mon.addDays(2), 17));
        f.model().readItems();
        QCOMPARE(f.model().itemByKey("a")->id, a);
        QCOMPARE(f.model().itemByKey("b")->id, b);
        QCOMPARE(f.model().itemByKey("b")->startTime(), at(mon.addDays(1), 8));
        const int c = f.model().itemByKey("c")->id;
        QVERIFY(c != a && c != b);
    }
};

QTEST_GUILESS_MAIN(TestBoardReading)
#include "tst_boardreading.moc"
