/*
 * Stores rows as lists of values and walks them with a row index; once past the last row, eof()
 * holds and value() returns null.
 */
#include "reports/MemoryCursor.h"

namespace rtb {

void MemoryCursor::appendRow(QVariantList values) {
    // Pads short rows with nulls and drops extra values, so every row has exactly one value per
    // column.
    values.resize(m_columns.size());
    m_rows.append(std::move(values));
}

void MemoryCursor::next() {
    if (m_row < m_rows.size())
        ++m_row;
}

QStringList MemoryCursor::fieldNames() const {
    QStringList names;
    names.reserve(m_columns.size());
    for (const Column& column : m_columns)
        names.append(column.name);
    return names;
}

QVariant MemoryCursor::value(int index) const {
    if (eof() || index < 0 || index >= m_columns.size())
        return {};
    return m_rows.at(m_row).at(index);
}

} // namespace rtb
