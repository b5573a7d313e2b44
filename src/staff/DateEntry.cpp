/*
 * Reads and writes month/day/year text for the employee dialog's date boxes, and checks that typed
 * text uses only the characters those boxes take.
 */
#include "DateEntry.h"

#include <QRegularExpression>

namespace rtb::DateEntry {

namespace {

// The first stored day: nothing before it can be kept.
constexpr int kFirstYear = 1900;

} // namespace

QDate parse(const QString& text) {
    static const QRegularExpression withSlashes(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    // Eight digits split as two-digit month, two-digit day and four-digit year: "03141990" gives
    // March 14, 1990.
    static const QRegularExpression digitsOnly(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4})$"));
    const QString trimmed = text.trimmed();
    QRegularExpressionMatch m = withSlashes.match(trimmed);
    if (!m.hasMatch())
        m = digitsOnly.match(trimmed);
    if (!m.hasMatch())
        return {};
    const int year = m.captured(3).toInt();
    // Years before 1900 give a null date, since nothing earlier can be stored.
    if (year < kFirstYear)
        return {};
    // QDate refuses impossible days, so "2/30/1990" ends as a null date.
    const QDate date(year, m.captured(1).toInt(), m.captured(2).toInt());
    return date.isValid() ? date : QDate();
}

QString format(QDate date) {
    if (!date.isValid())
        return {};
    // There is no zero padding: March 4, 1990 becomes "3/4/1990", which parse reads back.
    return QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(date.year());
}

bool typeable(const QString& text) {
    for (const QChar c : text)
        if (!kCharacters.contains(c))
            return false;
    return true;
}

} // namespace rtb::DateEntry
