/*
 * Adapts one data set to the report cursor interface. A data set that is not active reads as
 * empty: first and next do nothing, and eof is true. Column indices cover the stored fields first
 * and then the calculated ones, the same order that fieldNames gives.
 */
#include "reports/DataSetCursor.h"

#include "data/DataSet.h"

namespace rtb {

void DataSetCursor::first() {
    if (m_dataSet.active())
        m_dataSet.first();
}

void DataSetCursor::next() {
    // Stepping past the end is ignored, so a caller may call next at eof.
    if (m_dataSet.active() && !m_dataSet.eof())
        m_dataSet.next();
}

bool DataSetCursor::eof() const {
    return !m_dataSet.active() || m_dataSet.eof();
}

QStringList DataSetCursor::fieldNames() const {
    const Schema& schema = m_dataSet.schema();
    QStringList names;
    for (const FieldDef& field : schema.fields)
        names.append(field.name);
    for (const CalcFieldDef& field : schema.calcFields)
        names.append(field.name);
    return names;
}

FieldKind DataSetCursor::fieldKind(int index) const {
    // Indices at or past the stored field count belong to the calculated columns that fieldNames
    // lists after the stored ones.
    if (index >= m_dataSet.fieldCount())
        return FieldKind::Text; // calculated columns are texts
    switch (m_dataSet.fieldDef(index).type) {
    case FieldType::String:
    case FieldType::Memo:
        return FieldKind::Text;
    case FieldType::Integer:
    case FieldType::AutoInc:
        return FieldKind::Integer;
    case FieldType::Single:
    case FieldType::Float:
        return FieldKind::Float;
    case FieldType::Currency:
        return FieldKind::Currency;
    case FieldType::Boolean:
        return FieldKind::Boolean;
    case FieldType::Date:
        return FieldKind::Date;
    case FieldType::Time:
        return FieldKind::Time;
    case FieldType::DateTime:
        return FieldKind::DateTime;
    }
    return FieldKind::Text;
}

QVariant DataSetCursor::value(int index) const {
    // At eof, which includes a closed data set, the value is an empty QVariant.
    if (eof())
        return {};
    return m_dataSet.value(index);
}

int DataSetCursor::fieldIndex(const QString& name) const {
    return m_dataSet.fieldIndex(name);
}

} // namespace rtb
