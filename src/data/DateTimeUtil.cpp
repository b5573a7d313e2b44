/*
 * Converts Qt dates and times to and from doubles that count days from 1899-12-30, formats and
 * parses U.S. twelve-hour times, and supplies the program's clock. toOleDateTime splits a value
 * into whole days and a day fraction and joins them with combine(). split() reverses this by
 * truncating toward zero and rounding the remainder to milliseconds. Clock::now() returns the
 * override set by setNow() until reset() clears it, and the real local time otherwise.
 */
#include "data/DateTimeUtil.h"

#include <QStringView>

#include <cmath>
#include <limits>

namespace rtb {

namespace {

constexpr qint64 msPerDay = 24 * 60 * 60 * 1000;
// About 27,000 years either way: enough for any real date, small enough for exact doubles.
constexpr double maxDays = 1e7;

QDate epoch() {
    return QDate(1899, 12, 30);
}

double dayFraction(QTime time) {
    return double(time.msecsSinceStartOfDay()) / double(msPerDay);
}

double combine(qint64 days, double fraction) {
    // For negative day counts the fraction is subtracted, so 1899-12-29 06:00 (days -1, fraction
    // 0.25) gives -1.25.
    return days >= 0 ? days + fraction : days - fraction;
}

std::optional<QDateTime> split(double value) {
    if (!std::isfinite(value) || std::fabs(value) > maxDays)
        return std::nullopt;
    // Truncation toward zero gives -1 for -1.25, and the remainder's absolute value, 0.25, becomes
    // 21,600,000 ms, which is 06:00.
    qint64 days = qint64(std::trunc(value));
    // Example: 0.99999999999 rounds to 86,400,000 ms, a full day, which the branch below turns
    // into the next day at 00:00.
    qint64 ms = std::llround(std::fabs(value - double(days)) * double(msPerDay));
    if (ms >= msPerDay) {
        // Rounded up to midnight: that is the start of the following calendar day.
        ++days;
        ms = 0;
    }
    return QDateTime(epoch().addDays(days), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

QString twoDigits(int value) {
    // Zero-padded to width two: 5 gives "05".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

int twelveHour(int hour) {
    // Hours 0 and 12 show as 12, and 13 shows as 1.
    return hour % 12 == 0 ? 12 : hour % 12;
}

QString amPm(int hour) {
    return hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
}

std::optional<QDateTime> clockOverride;

} // namespace

double toOleDateTime(const QDateTime& dateTime) {
    // From the fields, not from isValid(): a local time skipped by a daylight-saving change is
    // "invalid" to Qt but still holds its date and time, and must not be stored as empty.
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    if (!date.isValid() || !time.isValid())
        return std::numeric_limits<double>::quiet_NaN();
    // Example: 2000-01-01 12:00 is 36526 days after the epoch, giving 36526.5.
    return combine(epoch().daysTo(date), dayFraction(time));
}

QDateTime fromOleDateTime(double value) {
    return split(value).value_or(QDateTime());
}

double toOleDate(QDate date) {
    if (!date.isValid())
        return std::numeric_limits<double>::quiet_NaN();
    return double(epoch().daysTo(date));
}

QDate oleDateToDate(double value) {
    // Takes the date of the full conversion, so NaN or an out-of-range value yields an invalid
    // QDate.
    return fromOleDateTime(value).date();
}

double toOleTime(QTime time) {
    if (!time.isValid())
        return std::numeric_limits<double>::quiet_NaN();
    return dayFraction(time);
}

QTime oleToTime(double value) {
    return fromOleDateTime(value).time();
}

QString formatLongTime(QTime time) {
    if (!time.isValid())
        return QString();
    return QString::number(twelveHour(time.hour())) + u':' + twoDigits(time.minute()) + u':' +
           twoDigits(time.second()) + u' ' + amPm(time.hour());
}

std::optional<QTime> parseLongTime(const QString& text) {
    const QStringView s = QStringView(text).trimmed();
    qsizetype pos = 0;
    const auto number = [&]() -> std::optional<int> {
        int value = 0;
        const qsizetype start = pos;
        // Reads at most two digits, so "123" reads hour 12 and leaves "3", which then fails as a
        // designator.
        while (pos < s.size() && pos - start < 2 && s[pos] >= u'0' && s[pos] <= u'9')
            value = value * 10 + (s[pos++].unicode() - u'0');
        if (pos == start)
            return std::nullopt;
        return value;
    };

    const std::optional<int> hourRead = number();
    if (!hourRead)
        return std::nullopt;
    int hour = *hourRead;
    int minute = 0;
    int second = 0;
    if (pos < s.size() && s[pos] == u':') {
        ++pos;
        const std::optional<int> minuteRead = number();
        if (!minuteRead)
            return std::nullopt;
        minute = *minuteRead;
        if (pos < s.size() && s[pos] == u':') {
            ++pos;
            const std::optional<int> secondRead = number();
            if (!secondRead)
                return std::nullopt;
            second = *secondRead;
        }
    }
    // Blanks before the designator are optional, so "9:30pm" and "9:30 PM" both parse.
    while (pos < s.size() && s[pos].isSpace())
        ++pos;

    const QStringView designator = s.mid(pos);
    if (!designator.isEmpty()) {
        int base = 0;
        if (designator.compare(QLatin1String("AM"), Qt::CaseInsensitive) == 0)
            base = 0;
        else if (designator.compare(QLatin1String("PM"), Qt::CaseInsensitive) == 0)
            base = 12;
        else
            return std::nullopt;
        if (hour < 1 || hour > 12)
            return std::nullopt;
        // 12 AM becomes 0, 12 PM stays 12, and 9 PM becomes 21.
        hour = hour % 12 + base;
    }
    // Without a designator this is the only range check, so "24" or "9:75" is rejected here.
    if (!QTime::isValid(hour, minute, second))
        return std::nullopt;
    return QTime(hour, minute, second);
}

QString formatHourMinuteAmPm(QTime time) {
    if (!time.isValid())
        return QString();
    return QString::number(twelveHour(time.hour())) + u':' + twoDigits(time.minute()) + u' ' +
           amPm(time.hour());
}

QDateTime Clock::now() {
    return clockOverride.value_or(QDateTime::currentDateTime());
}

QDate Clock::today() {
    return now().date();
}

void Clock::setNow(const QDateTime& now) {
    clockOverride = now;
}

void Clock::reset() {
    clockOverride.reset();
}

} // namespace rtb
