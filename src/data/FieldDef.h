#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <span>

namespace rtb {

enum class FieldType {
    String,
    Memo,
    Integer,
    AutoInc,
    Single,
    Currency,
    Boolean,
    Date,
    Time,
    DateTime,
    Float,
};

// The names used for the types in stored table files.
QString fieldTypeName(FieldType type);
std::optional<FieldType> fieldTypeFromName(QStringView name);

struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0; // characters, string columns only
    bool required = false;
    QString label;         // display label; empty when the column has none
    QVariant defaultValue; // value of a new row; null when none

    QString displayName() const { return label.isEmpty() ? name : label; }
};

// A column computed from the stored values of its row whenever it is read.
struct CalcFieldDef {
    QString name;
    int size = 0;
    std::function<QVariant(std::span<const QVariant> row)> compute;
};

struct IndexDef {
    QString name;
    QStringList fields;
    bool caseInsensitive = false;
    bool descending = false;
};

struct Schema {
    QString name; // data set name, e.g. "CDSEmp"
    QList<FieldDef> fields;
    QList<CalcFieldDef> calcFields;
    QList<IndexDef> indexes;

    int fieldIndex(QStringView fieldName) const;
};

// Brings a value into the form a column stores: strings cut to size, numbers rounded to the
// column's precision, dates to whole days and times to the fraction. Null stays null.
// Throws DataError when the value cannot be read as the column's type.
QVariant coerceToField(const FieldDef& field, const QVariant& value);

} // namespace rtb
