#pragma once

#include "reports/ReportCursor.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace rtb {

// A point in time from the tables' encoding: days since 1899-12-30, the fraction being the
// time of day (for negative values the fraction still counts forward from midnight).
QDateTime dateTimeFromDays(double days);

// How a value is turned into text: "date:<pattern>", "time:<pattern>", "datetime:<pattern>"
// (QLocale date and time patterns), "number:<pattern>" (#,##0.00 style: the zeros after the
// point give the decimals, a comma asks for thousands separators) and "currency" or
// "currency:<symbol>" (two decimals). Without a format a value is shown by its column's kind.
class DisplayFormat {
public:
    enum class Kind { Default, Date, Time, DateTime, Number, Currency };

    DisplayFormat() = default;
    // Reads the text form above; nullopt with a reason in *error when it is not valid.
    static std::optional<DisplayFormat> parse(const QString& text, QString* error);

    Kind kind() const { return m_kind; }
    QString format(const QVariant& value, FieldKind fieldKind) const;

private:
    Kind m_kind = Kind::Default;
    QString m_pattern;
    int m_decimals = 0;
    bool m_grouping = false;
    bool m_hasSymbol = false;
};

} // namespace rtb
