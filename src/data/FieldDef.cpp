/*
 * Maps field types to lower-case names and back, finds schema columns by name regardless of case,
 * and converts any QVariant into the form a column of a given type stores. coerceToField
 * dispatches on the type. Every numeric type first goes through toNumber(), which throws DataError
 * with the user-facing text when the value is not a finite number. Null or invalid input gives a
 * null value for every type.
 */
#include "FieldDef.h"

#include "DataError.h"

#include <cmath>
#include <limits>

namespace rtb {

namespace {

struct TypeName {
    FieldType type;
    const char* name;
};

// Both lookups walk this table in order; names match regardless of case, so "DateTime" finds the
// datetime type.
constexpr TypeName kTypeNames[] = {
    {FieldType::String, "string"},   {FieldType::Memo, "memo"},
    {FieldType::Integer, "integer"}, {FieldType::AutoInc, "autoinc"},
    {FieldType::Single, "single"},   {FieldType::Currency, "currency"},
    {FieldType::Boolean, "boolean"}, {FieldType::Date, "date"},
    {FieldType::Time, "time"},       {FieldType::DateTime, "datetime"},
    {FieldType::Float, "float"},
};

QString cutToCharacters(const QString& text, int size) {
    if (size <= 0 || text.size() <= size)
        return text;
    // Sizes count characters, so a surrogate pair counts once and is never split.
    int units = 0;
    int chars = 0;
    while (units < text.size() && chars < size) {
        // A high surrogate at the very end counts as one unit. Example: size 2 on "a" + emoji +
        // "b" keeps 3 units, "a" and the whole pair.
        units += (text.at(units).isHighSurrogate() && units + 1 < text.size()) ? 2 : 1;
        ++chars;
    }
    return text.left(units);
}

double toNumber(const FieldDef& field, const QVariant& value) {
    bool ok = false;
    double number = 0;
    if (value.typeId() == QMetaType::QString) {
        // Strings are trimmed first, so " 12 " parses. Infinity and NaN are refused below, as is
        // text that does not parse.
        number = value.toString().trimmed().toDouble(&ok);
    } else {
        number = value.toDouble(&ok);
    }
    if (!ok || !std::isfinite(number))
        throw DataError(QStringLiteral("'%1' is not a valid value for field '%2'")
                            .arg(value.toString(), field.displayName()));
    return number;
}

} // namespace

QString fieldTypeName(FieldType type) {
    for (const auto& entry : kTypeNames)
        if (entry.type == type)
            return QString::fromLatin1(entry.name);
    return {};
}

std::optional<FieldType> fieldTypeFromName(QStringView name) {
    for (const auto& entry : kTypeNames)
        if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.type;
    return std::nullopt;
}

int Schema::fieldIndex(QStringView fieldName) const {
    for (int i = 0; i < fields.size(); ++i)
        if (fields.at(i).name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant coerceToField(const FieldDef& field, const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return {};
    switch (field.type) {
    case FieldType::String:
        return cutToCharacters(value.toString(), field.size);
    case FieldType::Memo:
        return value.toString();
    case FieldType::Integer:
    case FieldType::AutoInc: {
        // Rounding comes before the range check: 2.5 gives 3, and 2147483647.6 rounds to
        // 2147483648 and throws.
        const double number = std::round(toNumber(field, value));
        if (number < std::numeric_limits<qint32>::min() ||
            number > std::numeric_limits<qint32>::max())
            throw DataError(QStringLiteral("'%1' is not a valid value for field '%2'")
                                .arg(value.toString(), field.displayName()));
        return static_cast<int>(number);
    }
    case FieldType::Single:
        // Passing through float keeps only single precision: 0.1 is stored as about 0.10000000149.
        return static_cast<double>(static_cast<float>(toNumber(field, value)));
    case FieldType::Currency:
        // Money keeps four decimals, as a fixed-point amount would.
        return std::round(toNumber(field, value) * 10000.0) / 10000.0;
    case FieldType::Float:
    case FieldType::DateTime:
        return toNumber(field, value);
    case FieldType::Date:
        // The time of day is dropped: 36526.75 becomes 36526, and -1.25 becomes -1.
        return std::trunc(toNumber(field, value));
    case FieldType::Time: {
        const double number = toNumber(field, value);
        // Only the time of day is kept, as a positive fraction, so -1.25 becomes 0.25.
        return std::fabs(number - std::trunc(number));
    }
    case FieldType::Boolean:
        if (value.typeId() == QMetaType::QString) {
            const QString text = value.toString().trimmed();
            if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                return true;
            if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
                return false;
            // Any other text must be numeric: "0" gives false, "2" gives true, and "yes" throws.
            return toNumber(field, value) != 0;
        }
        return value.toBool();
    }
    // Reached only for a type the switch does not list; the value passes through unchanged.
    return value;
}

} // namespace rtb
