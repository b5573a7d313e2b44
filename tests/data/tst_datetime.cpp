/*
 * Tests the date-time helpers, which work in three areas. They convert between Qt dates and times
 * and a day count where 0 is midnight of the epoch day and the fraction is the time of day. They
 * also format a fixed 12-hour clock text and parse it back leniently, and they provide a Clock
 * that can be pinned. Most cases are data-driven and are checked in both directions. Rounding,
 * values before the epoch, a skipped local hour and unusable doubles get cases of their own.
 * cleanup runs after every test so that a pinned clock or a changed default locale never reaches
 * the next test.
 */
#include "data/DateTimeUtil.h"

#include <QLocale>
#include <QScopeGuard>
#include <QTest>

#include <cmath>
#include <ctime>
#include <limits>

using namespace rtb;

class TestDateTime : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void dateTimeConversion_data();
    void dateTimeConversion();
    void roundsToMillisecond_data();
    void roundsToMillisecond();
    void minutesSurviveRoundTrip();
    void skippedLocalTimeSurvives();
    void unusableValues_data();
    void unusableValues();
    void dateConversion_data();
    void dateConversion();
    void timeConversion_data();
    void timeConversion();

    void formatLongTime_data();
    void formatLongTime();
    void formatIgnoresLocale();
    void parseAccepted_data();
    void parseAccepted();
    void parseRejected_data();
    void parseRejected();
    void parseReadsWhatFormatWrites();

    void clockOverride();
};

// formatIgnoresLocale sets a German default locale and clockOverride pins the clock; both are
// undone here even when a test fails early.
void TestDateTime::cleanup() {
    Clock::reset();
    QLocale::setDefault(QLocale::c());
}

void TestDateTime::dateTimeConversion_data() {
    QTest::addColumn<QDateTime>("dateTime");
    QTest::addColumn<double>("value");
    QTest::newRow("epoch") << QDateTime(QDate(1899, 12, 30), QTime(0, 0)) << 0.0;
    QTest::newRow("epoch noon") << QDateTime(QDate(1899, 12, 30), QTime(12, 0)) << 0.5;
    QTest::newRow("1900-01-01") << QDateTime(QDate(1900, 1, 1), QTime(0, 0)) << 2.0;
    // Before the epoch the whole part picks the day, and the fraction's size is added as time on
    // that day: -1.25 is day -1 plus a quarter day, 06:00.
    QTest::newRow("day before epoch") << QDateTime(QDate(1899, 12, 29), QTime(0, 0)) << -1.0;
    QTest::newRow("day before epoch 06:00") << QDateTime(QDate(1899, 12, 29), QTime(6, 0)) << -1.25;
    // -36522.75 reads as day -36522 plus 0.75 of a day, which is 18:00.
    QTest::newRow("1800-01-01 18:00") << QDateTime(QDate(1800, 1, 1), QTime(18, 0)) << -36522.75;
    QTest::newRow("2026-12-11 18:00") << QDateTime(QDate(2026, 12, 11), QTime(18, 0)) << 46367.75;
    QTest::newRow("2026-12-11 06:00") << QDateTime(QDate(2026, 12, 11), QTime(6, 0)) << 46367.25;
}

void TestDateTime::dateTimeConversion() {
    QFETCH(QDateTime, dateTime);
    QFETCH(double, value);
    QCOMPARE(toOleDateTime(dateTime), value);
    QCOMPARE(fromOleDateTime(value), dateTime);
}

void TestDateTime::roundsToMillisecond_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QDateTime>("expected");
    // Day 46367 plus 9.5/24 of a day is 9:30 that day.
    const double nineThirty = 46367.0 + 9.5 / 24.0;
    // The largest double just under 9:30 must round to 9:30 itself, not to 9:29:59.999.
    QTest::newRow("just below 9:30")
        << std::nextafter(nineThirty, 0.0) << QDateTime(QDate(2026, 12, 11), QTime(9, 30));
    QTest::newRow("a tenth of a millisecond below 9:30")
        << nineThirty - 0.0001 / 86400.0 << QDateTime(QDate(2026, 12, 11), QTime(9, 30));
    // 1e-10 of a day is about 0.0086 ms, so rounding to the millisecond carries over into the next
    // midnight.
    QTest::newRow("almost midnight rolls to the next day")
        << 46367.9999999999 << QDateTime(QDate(2026, 12, 12), QTime(0, 0));
    // Day -1 with a fraction just under 1 rounds up to midnight of day 0, the epoch day.
    QTest::newRow("almost midnight before the epoch")
        << -1.9999999999 << QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    // -0.5 is on the epoch day itself (whole part zero), half a day in, so noon.
    QTest::newRow("negative fraction of day zero")
        << -0.5 << QDateTime(QDate(1899, 12, 30), QTime(12, 0));
    // One millisecond is 1/86400000 of a day and must survive, not be rounded away.
    QTest::newRow("millisecond kept")
        << 0.5 + 1.0 / 86400000.0 << QDateTime(QDate(1899, 12, 30), QTime(12, 0, 0, 1));
}

void TestDateTime::roundsToMillisecond() {
    QFETCH(double, value);
    QFETCH(QDateTime, expected);
    QCOMPARE(fromOleDateTime(value), expected);
}

void TestDateTime::minutesSurviveRoundTrip() {
    // Every minute of a day, once with a date after and once before the epoch.
    for (const QDate& date : {QDate(2026, 12, 11), QDate(1850, 6, 1)}) {
        // All 1440 minutes are checked, so any error from storing fractions like 1/1440 as doubles
        // would show up as a minute off.
        for (int minute = 0; minute < 24 * 60; ++minute) {
            const QDateTime dateTime(date, QTime(0, 0).addSecs(minute * 60));
            QCOMPARE(fromOleDateTime(toOleDateTime(dateTime)), dateTime);
            QCOMPARE(oleToTime(toOleTime(dateTime.time())), dateTime.time());
        }
    }
}

void TestDateTime::skippedLocalTimeSurvives() {
    // The old TZ, and whether it was set at all, is kept so the scope guard can put the
    // environment back exactly, even after an early return from a failed QCOMPARE.
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    const QByteArray oldZone = qgetenv("TZ");
    qputenv("TZ", "America/New_York");
    // tzset makes the C library read TZ again; without it, the change would not reach local-time
    // conversion.
    tzset();
    const auto restore = qScopeGuard([&] {
        if (hadZone)
            qputenv("TZ", oldZone);
        else
            qunsetenv("TZ");
        tzset();
    });
    // 02:30 does not exist on that day in New York: clocks jump from 02:00 to 03:00.
    const QDateTime skipped(QDate(2026, 3, 8), QTime(2, 30));
    // With zone data, a local time inside the skipped hour makes an invalid QDateTime; a valid one
    // means that there is no gap to test here.
    if (skipped.isValid())
        QSKIP("no daylight-saving time zone data on this machine");
    // Day 46089 plus 2.5/24: the value holds the written wall-clock time, 02:30, not a time moved
    // past the gap.
    const double value = 46089.0 + 2.5 / 24.0;
    QCOMPARE(toOleDateTime(skipped), value);
    const QDateTime back = fromOleDateTime(value);
    QCOMPARE(back.date(), QDate(2026, 3, 8));
    QCOMPARE(back.time(), QTime(2, 30));
    // Going back from the returned QDateTime yields the same number again, so a skipped time makes
    // a stable round trip.
    QCOMPARE(toOleDateTime(back), value);
}

void TestDateTime::unusableValues_data() {
    QTest::addColumn<double>("value");
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity();
    // 1e300 days lies far beyond any date QDate can hold, like NaN and the infinities.
    QTest::newRow("huge") << 1e300;
}

void TestDateTime::unusableValues() {
    QFETCH(double, value);
    // Each of the three readers must report an invalid result for these values.
    QVERIFY(!fromOleDateTime(value).isValid());
    QVERIFY(!oleDateToDate(value).isValid());
    QVERIFY(!oleToTime(value).isValid());
}

void TestDateTime::dateConversion_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<double>("value");
    QTest::newRow("epoch") << QDate(1899, 12, 30) << 0.0;
    QTest::newRow("1900-01-01") << QDate(1900, 1, 1) << 2.0;
    QTest::newRow("1600-03-01") << QDate(1600, 3, 1) << -109511.0;
    QTest::newRow("2026-12-11") << QDate(2026, 12, 11) << 46367.0;
}

void TestDateTime::dateConversion() {
    QFETCH(QDate, date);
    QFETCH(double, value);
    QCOMPARE(toOleDate(date), value);
    QCOMPARE(oleDateToDate(value), date);
    // The time of day does not move the date, on either side of the epoch.
    QCOMPARE(oleDateToDate(value < 0 ? value - 0.75 : value + 0.75), date);
}

void TestDateTime::timeConversion_data() {
    QTest::addColumn<QTime>("time");
    QTest::addColumn<double>("value");
    QTest::newRow("midnight") << QTime(0, 0) << 0.0;
    QTest::newRow("06:00") << QTime(6, 0) << 0.25;
    QTest::newRow("noon") << QTime(12, 0) << 0.5;
    QTest::newRow("18:00") << QTime(18, 0) << 0.75;
}

void TestDateTime::timeConversion() {
    QFETCH(QTime, time);
    QFETCH(double, value);
    QCOMPARE(toOleTime(time), value);
    QCOMPARE(oleToTime(value), time);
    // The time comes only from the fraction, whatever the day; -3.0 - 0.25 is -3.25, whose
    // fraction size 0.25 gives 06:00 again.
    QCOMPARE(oleToTime(46367.0 + value), time);
    QCOMPARE(oleToTime(-3.0 - value), time);
}

void TestDateTime::formatLongTime_data() {
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("longTime");
    QTest::addColumn<QString>("hourMinute");
    // Midnight shows as 12 AM and noon as 12 PM; the hour has no leading zero, while minutes and
    // seconds keep two digits.
    QTest::newRow("midnight") << QTime(0, 0) << "12:00:00 AM"
                              << "12:00 AM";
    QTest::newRow("after midnight") << QTime(0, 5, 7) << "12:05:07 AM"
                                    << "12:05 AM";
    QTest::newRow("morning") << QTime(9, 30) << "9:30:00 AM"
                             << "9:30 AM";
    QTest::newRow("before noon") << QTime(11, 59, 59) << "11:59:59 AM"
                                 << "11:59 AM";
    QTest::newRow("noon") << QTime(12, 0) << "12:00:00 PM"
                          << "12:00 PM";
    QTest::newRow("evening") << QTime(21, 5, 9) << "9:05:09 PM"
                             << "9:05 PM";
    QTest::newRow("last second") << QTime(23, 59, 59) << "11:59:59 PM"
                                 << "11:59 PM";
    // An invalid time formats to an empty string in both forms.
    QTest::newRow("invalid") << QTime() << ""
                             << "";
}

void TestDateTime::formatLongTime() {
    QFETCH(QTime, time);
    QFETCH(QString, longTime);
    QFETCH(QString, hourMinute);
    QCOMPARE(rtb::formatLongTime(time), longTime);
    QCOMPARE(formatHourMinuteAmPm(time), hourMinute);
}

void TestDateTime::formatIgnoresLocale() {
    // The expected texts do not change under a German default locale, so both formatting and
    // parsing keep the fixed English clock.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(rtb::formatLongTime(QTime(21, 5, 9)), QStringLiteral("9:05:09 PM"));
    QCOMPARE(formatHourMinuteAmPm(QTime(0, 0)), QStringLiteral("12:00 AM"));
    QCOMPARE(parseLongTime(QStringLiteral("9:05:09 PM")), std::optional<QTime>(QTime(21, 5, 9)));
}

void TestDateTime::parseAccepted_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QTime>("time");
    QTest::newRow("midnight") << "12:00:00 AM" << QTime(0, 0);
    QTest::newRow("noon") << "12:00:00 PM" << QTime(12, 0);
    QTest::newRow("half past noon") << "12:30 PM" << QTime(12, 30);
    QTest::newRow("no seconds") << "9:30 PM" << QTime(21, 30);
    // The AM/PM mark may be lower case and may follow the digits without a blank.
    QTest::newRow("lower case, no blank") << "9:30:15pm" << QTime(21, 30, 15);
    QTest::newRow("mixed case") << "9:30 Am" << QTime(9, 30);
    // Without an AM/PM mark, the hour is read on a 24-hour clock.
    QTest::newRow("24-hour") << "21:30" << QTime(21, 30);
    QTest::newRow("24-hour with seconds") << "21:30:00" << QTime(21, 30);
    QTest::newRow("hour only") << "9 AM" << QTime(9, 0);
    QTest::newRow("hour only, 24-hour") << "21" << QTime(21, 0);
    QTest::newRow("zero hour, 24-hour") << "0:15" << QTime(0, 15);
    QTest::newRow("leading zero") << "09:05:09 PM" << QTime(21, 5, 9);
    QTest::newRow("one-digit minute") << "9:5 AM" << QTime(9, 5);
    QTest::newRow("surrounding blanks") << "  9:05:09 PM\t" << QTime(21, 5, 9);
    QTest::newRow("last second") << "11:59:59 PM" << QTime(23, 59, 59);
}

void TestDateTime::parseAccepted() {
    QFETCH(QString, text);
    QFETCH(QTime, time);
    QCOMPARE(parseLongTime(text), std::optional<QTime>(time));
}

void TestDateTime::parseRejected_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("word") << "noon";
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "   ";
    QTest::newRow("hour 25") << "25:00";
    // Hours run only from 0 to 23, so 24:00 is rejected even though it stands for midnight.
    QTest::newRow("hour 24") << "24:00";
    QTest::newRow("minute 60") << "12:60";
    QTest::newRow("second 60") << "9:30:60";
    // With an AM/PM mark the hour must be 1 to 12, so both 13 PM and 0 AM are rejected.
    QTest::newRow("13 PM") << "13:00 PM";
    QTest::newRow("0 AM") << "0:30 AM";
    QTest::newRow("unknown designator") << "9:30 XM";
    QTest::newRow("split designator") << "9:30 P M";
    QTest::newRow("designator first") << "PM 9:30";
    QTest::newRow("missing minutes") << "9:";
    QTest::newRow("missing seconds") << "9:30:";
    QTest::newRow("three fields and more") << "9:30:15:10";
    QTest::newRow("three-digit hour") << "123:00";
    QTest::newRow("negative") << "-1:00";
    QTest::newRow("dot separator") << "9.30";
    QTest::newRow("trailing text") << "9:30 PM today";
}

void TestDateTime::parseRejected() {
    QFETCH(QString, text);
    QCOMPARE(parseLongTime(text), std::optional<QTime>());
}

void TestDateTime::parseReadsWhatFormatWrites() {
    // A step of 59 seconds gives 1465 samples, with minutes and seconds shifting on every step,
    // instead of all 86400 seconds of the day.
    for (int second = 0; second < 24 * 60 * 60; second += 59) {
        const QTime time = QTime(0, 0).addSecs(second);
        QCOMPARE(parseLongTime(rtb::formatLongTime(time)), std::optional<QTime>(time));
    }
}

void TestDateTime::clockOverride() {
    const QDateTime fixed(QDate(2026, 12, 11), QTime(18, 0));
    // setNow pins both now and today until reset.
    Clock::setNow(fixed);
    QCOMPARE(Clock::now(), fixed);
    QCOMPARE(Clock::today(), QDate(2026, 12, 11));

    Clock::reset();
    // Reading the real clock before and after brackets the time Clock::now read, allowing for time
    // passing between calls.
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime now = Clock::now();
    const QDate today = Clock::today();
    const QDateTime after = QDateTime::currentDateTime();
    QVERIFY(before <= now && now <= after);
    // The dates are compared on their own, since midnight may pass between the reads.
    QVERIFY(before.date() <= today && today <= after.date());
}

QTEST_APPLESS_MAIN(TestDateTime)
#include "tst_datetime.moc"
