#pragma once

#include "reports/ReportCursor.h"

#include <QList>
#include <utility>

namespace rtb {

// A cursor over rows held in memory: for tests, benchmarks and small generated tables.
class MemoryCursor : public ReportCursor {
public:
    struct Column {
        QString name;
        FieldKind kind = FieldKind::Text;
    };

    explicit MemoryCursor(QList<Column> columns) : m_columns(std::move(columns)) {}

    // Values in column order; missing trailing values are null.
    void appendRow(QVariantList values);
    int rowCount() const { return int(m_rows.size()); }

    void first() override { m_row = 0; }
    void next() override;
    bool eof() const override { return m_row >= m_rows.size(); }

    QStringList fieldNames() const override;
    FieldKind fieldKind(int index) const override { return m_columns.at(index).kind; }
    QVariant value(int index) const override;
    using ReportCursor::value;

private:
    QList<Column> m_columns;
    QList<QVariantList> m_rows;
    qsizetype m_row = 0;
};

} // namespace rtb
