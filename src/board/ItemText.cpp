#include "ItemText.h"

#include <cmath>

namespace rtb {

namespace {

constexpr qint64 kMsPerDay = 24 * 60 * 60 * 1000;
// The range the stored date-times convert in (see DateTimeUtil): outside it there is no time.
constexpr double kMaxDays = 1e7;

} // namespace

QString timeOfDayText(double dateTime) {
    if (!std::isfinite(dateTime) || std::fabs(dateTime) > kMaxDays)
        return QString();
    // Before 1899-12-30 the fraction's absolute value is still the time of day.
    const double days = std::trunc(dateTime);
    qint64 ms = std::llround(std::fabs(dateTime - days) * double(kMsPerDay));
    if (ms >= kMsPerDay)
        ms = 0; // rounded up to the next midnight
    const int minutes = int(ms / 60000);
    const int hour = minutes / 60;
    const int minute = minutes % 60;
    const int twelve = hour % 12 == 0 ? 12 : hour % 12;
    QString text;
    text.reserve(8);
    if (twelve >= 10)
        text += QChar(u'1');
    text += QChar(char16_t(u'0' + twelve % 10));
    text += QChar(u':');
    text += QChar(char16_t(u'0' + minute / 10));
    text += QChar(char16_t(u'0' + minute % 10));
    text += hour < 12 ? QStringView(u" AM") : QStringView(u" PM");
    return text;
}

QString timesCaption(double s, double e) {
    return timeOfDayText(s) + QStringView(u" - ") + timeOfDayText(e);
}

QString itemBodyText(const QStringList& notes) {
    QString text;
    qsizetype size = 0;
    for (const QString& line : notes)
        size += line.size() + 1;
    text.reserve(size);
    bool firstLine = true;
    for (const QString& line : notes) {
        if (!firstLine)
            text += QChar(QChar::LineSeparator);
        firstLine = false;
        bool blank = false;
        bool started = false;
        for (const QChar c : line) {
            if (c.isSpace() && c != QChar(QChar::Nbsp)) {
                blank = true;
                continue;
            }
            if (blank && started)
                text += QChar(u' ');
            blank = false;
            started = true;
            text += c;
        }
        if (blank && started)
            text += QChar(u' '); // a trailing blank stays, as one space
    }
    return text;
}

} // namespace rtb
