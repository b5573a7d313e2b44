#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>

namespace rtb {

// Stored date-times count days since 1899-12-30; the fraction is the time of day. Before that
// day the whole part counts days back and the fraction's absolute value is still the time of
// day (-1.25 is 1899-12-29 06:00). Date-times are naive local times: no time zone is applied.
// An invalid date, time or date-time converts to NaN: no value.
// A wall-clock time that a daylight-saving change skips (02:30 on a spring-forward day) comes
// back as a QDateTime that Qt calls invalid but whose date() and time() are right; it converts
// back to the same value.

double toOleDateTime(const QDateTime& dateTime);
// Rounded to the nearest millisecond, so that stored 9:30 does not come back as 9:29:59.999.
// An invalid QDateTime for a value that is not finite or far outside any calendar in use.
QDateTime fromOleDateTime(double value);

double toOleDate(QDate date);
QDate oleDateToDate(double value);
double toOleTime(QTime time);
QTime oleToTime(double value);

// U.S. long time, independent of the machine's locale: "12:00:00 AM", "9:05:09 PM".
QString formatLongTime(QTime time);
// What a U.S. time parser accepts: "9:30 PM", "9:30:15pm", "9 AM", "21:30", "21:30:00", "21",
// blanks around; hours 1 to 12 with AM or PM, 0 to 23 without.
std::optional<QTime> parseLongTime(const QString& text);
// "H:MM AM/PM": "12:00 AM", "9:05 PM".
QString formatHourMinuteAmPm(QTime time);

// The one source of "now" for the program's logic; tests set it.
class Clock {
public:
    static QDateTime now();
    static QDate today();
    static void setNow(const QDateTime& now);
    static void reset();
};

} // namespace rtb
