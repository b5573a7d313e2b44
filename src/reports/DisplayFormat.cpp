#include "reports/DisplayFormat.h"

#include "data/DateTimeUtil.h"

#include <QLocale>
#include <cmath>

namespace rtb {

namespace {

// Day 0 of the day count that dateTimeFromDays reads; a bare time value is placed on this day.
const QDate kDayZero(1899, 12, 30);

std::optional<double> toDouble(const QVariant& value) {
    bool ok = false;
    const double number = value.toDouble(&ok);
    // NaN and infinities are refused, so such values fall back to their own text.
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

std::optional<QDateTime> toDateTime(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        // Dates and times are built in UTC, as in dateTimeFromDays, so no time zone shift reaches
        // the printed text.
        return QDateTime(value.toDate(), QTime(0, 0), Qt::UTC);
    case QMetaType::QTime:
        return QDateTime(kDayZero, value.toTime(), Qt::UTC);
    default:
        break;
    }
    // Any other value that reads as a number is taken as a day count.
    if (const auto days = toDouble(value)) {
        const QDateTime when = dateTimeFromDays(*days);
        if (when.isValid())
            return when;
    }
    return std::nullopt;
}

QString formatPlainNumber(double number, FieldKind kind) {
    if (kind == FieldKind::Integer)
        return QString::number(qint64(std::llround(number)));
    return QString::number(number, 'g', 15);
}

} // namespace

QDateTime dateTimeFromDays(double days) {
    // Formatted as a plain calendar date and clock time: no time zone applies.
    const QDateTime local = fromOleDateTime(days);
    if (!local.date().isValid())
        return {};
    // The local date and time are kept as they are and only labelled as UTC.
    return QDateTime(local.date(), local.time(), Qt::UTC);
}

std::optional<DisplayFormat> DisplayFormat::parse(const QString& text, QString* error) {
    const qsizetype colon = text.indexOf(u':');
    // The kind is the text before the first colon, trimmed and compared without case; the pattern
    // after the colon is kept untrimmed.
    const QString kind = (colon < 0 ? text : text.left(colon)).trimmed().toLower();
    const QString pattern = colon < 0 ? QString() : text.mid(colon + 1);
    DisplayFormat result;
    result.m_pattern = pattern;
    if (kind == u"date") {
        result.m_kind = Kind::Date;
    } else if (kind == u"time") {
        result.m_kind = Kind::Time;
    } else if (kind == u"datetime") {
        result.m_kind = Kind::DateTime;
    } else if (kind == u"currency") {
        result.m_kind = Kind::Currency;
        result.m_decimals = 2;
        // A symbol is used only when a colon follows the word currency.
        result.m_hasSymbol = colon >= 0;
    } else if (kind == u"number") {
        result.m_kind = Kind::Number;
        const qsizetype point = pattern.indexOf(u'.');
        const QString integral = point < 0 ? pattern : pattern.left(point);
        const QString fraction = point < 0 ? QString() : pattern.mid(point + 1);
        // Example: "#,##0.00" passes this check and splits into "#,##0" and "00", which gives 2
        // decimals with grouping. "0.0.0" passes here but fails below, because its fraction holds
        // another point.
        for (QChar c : pattern) {
            if (c != u'#' && c != u'0' && c != u',' && c != u'.') {
                *error = QStringLiteral("the number format \"%1\" may only use # 0 , and .")
                             .arg(pattern);
                return std::nullopt;
            }
        }
        if (fraction.contains(u'.') || fraction.contains(u',')) {
            *error = QStringLiteral("the number format \"%1\" is not valid").arg(pattern);
            return std::nullopt;
        }
        result.m_decimals = int(fraction.size());
        result.m_grouping = integral.contains(u',');
    } else {
        *error = QStringLiteral("unknown display format \"%1\"; use date, time, datetime, "
                                "number or currency")
                     .arg(text);
        return std::nullopt;
    }
    // A blank or whitespace-only pattern for dates and times selects the locale's short format.
    if ((result.m_kind == Kind::Date || result.m_kind == Kind::Time ||
         result.m_kind == Kind::DateTime) &&
        pattern.trimmed().isEmpty()) {
        result.m_pattern.clear(); // the locale's short format
    }
    return result;
}

QString DisplayFormat::format(const QVariant& value, FieldKind fieldKind) const {
    // Missing and null values print as nothing, whatever the format.
    if (!value.isValid() || value.isNull())
        return {};
    const QLocale locale;
    switch (m_kind) {
    case Kind::Default:
        break;
    case Kind::Date:
    case Kind::Time:
    case Kind::DateTime: {
        const auto when = toDateTime(value);
        if (!when)
            return value.toString();
        if (m_kind == Kind::Date) {
            return m_pattern.isEmpty() ? locale.toString(when->date(), QLocale::ShortFormat)
                                       : locale.toString(when->date(), m_pattern);
        }
        if (m_kind == Kind::Time) {
            return m_pattern.isEmpty() ? locale.toString(when->time(), QLocale::ShortFormat)
                                       : locale.toString(when->time(), m_pattern);
        }
        return m_pattern.isEmpty() ? locale.toString(*when, QLocale::ShortFormat)
                                   : locale.toString(*when, m_pattern);
    }
    case Kind::Number: {
        const auto number = toDouble(value);
        if (!number)
            return value.toString();
        QLocale numbers = locale;
        // The decimals are fixed: with 2 decimals, 3 prints as 3.00.
        numbers.setNumberOptions(m_grouping ? QLocale::DefaultNumberOptions
                                            : QLocale::OmitGroupSeparator);
        return numbers.toString(*number, 'f', m_decimals);
    }
    case Kind::Currency: {
        const auto number = toDouble(value);
        if (!number)
            return value.toString();
        return m_hasSymbol ? locale.toCurrencyString(*number, m_pattern, 2)
                           : locale.toCurrencyString(*number, QString(), 2);
    }
    }

    // Shown by the column's kind.
    switch (fieldKind) {
    case FieldKind::Date:
    case FieldKind::Time:
    case FieldKind::DateTime: {
        const auto when = toDateTime(value);
        if (!when)
            return value.toString();
        if (fieldKind == FieldKind::Date)
            return locale.toString(when->date(), QLocale::ShortFormat);
        if (fieldKind == FieldKind::Time)
            return locale.toString(when->time(), QLocale::ShortFormat);
        return locale.toString(*when, QLocale::ShortFormat);
    }
    case FieldKind::Integer:
    case FieldKind::Float:
    case FieldKind::Currency:
        if (const auto number = toDouble(value))
            return formatPlainNumber(*number, fieldKind);
        return value.toString();
    case FieldKind::Boolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldKind::Text:
        break;
    }
    return value.toString();
}

} // namespace rtb
