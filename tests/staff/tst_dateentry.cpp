/*
 * Checks DateEntry::parse on typed month/day/year text, where any refused text gives a null QDate.
 * Also checks that format writes a date without leading zeros in a form parse reads back, and
 * which partly typed text typeable accepts.
 */
#include "staff/DateEntry.h"

#include <QtTest>

using namespace rtb;

class TestDateEntry : public QObject {
    Q_OBJECT

private slots:
    void typedDates_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        QTest::newRow("month/day/year") << "3/14/1990" << QDate(1990, 3, 14);
        QTest::newRow("leading zeros") << "03/04/1990" << QDate(1990, 3, 4);
        QTest::newRow("blanks around") << " 12/31/2023 " << QDate(2023, 12, 31);
        QTest::newRow("eight digits") << "07041985" << QDate(1985, 7, 4);
        QTest::newRow("leap day") << "2/29/2024" << QDate(2024, 2, 29);
        QTest::newRow("no such day") << "2/30/1990" << QDate();
        QTest::newRow("no such month") << "13/1/1990" << QDate();
        QTest::newRow("two-digit year") << "3/14/90" << QDate();
        // Dates before 1/1/1900 are refused along with invalid ones.
        QTest::newRow("before the first stored day") << "12/31/1899" << QDate();
        QTest::newRow("unfinished") << "3/14/" << QDate();
        QTest::newRow("empty") << "" << QDate();
        QTest::newRow("other separator") << "3-14-1990" << QDate();
    }
    void typedDates() {
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        QCOMPARE(DateEntry::parse(typed), date);
        // Round trip: "03/04/1990" parses to March 4, formats as "3/4/1990" and parses back to the
        // same date.
        if (date.isValid())
            QCOMPARE(DateEntry::parse(DateEntry::format(date)), date);
    }

    void shownAsTyped() {
        QCOMPARE(DateEntry::format(QDate(1990, 3, 4)), QStringLiteral("3/4/1990"));
        QCOMPARE(DateEntry::format(QDate()), QString());
        // typeable refuses a dash or a letter, just as parse does.
        QVERIFY(DateEntry::typeable("12/31/2023"));
        QVERIFY(!DateEntry::typeable("12-31"));
        QVERIFY(!DateEntry::typeable("a"));
    }
};

QTEST_GUILESS_MAIN(TestDateEntry)
#include "tst_dateentry.moc"
