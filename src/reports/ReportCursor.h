#pragma once

#include <QStringList>
#include <QVariant>

namespace rtb {

// What a column holds, so that display formats can tell dates from numbers. Date, time and
// date-time values arrive as days since 1899-12-30 (a double) or as QDate/QTime/QDateTime.
enum class FieldKind { Text, Integer, Float, Currency, Boolean, Date, Time, DateTime };

// The report engine's only view of a table: a forward walk over its rows and the values of
// the current row. A null value is an invalid QVariant.
class ReportCursor {
public:
    virtual ~ReportCursor() = default;

    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;

    virtual QStringList fieldNames() const = 0;
    virtual FieldKind fieldKind(int index) const = 0;
    virtual QVariant value(int index) const = 0;

    // Column names compare without letter case; -1 when there is no such column.
    virtual int fieldIndex(const QString& name) const;
    QVariant value(const QString& name) const;
};

} // namespace rtb
