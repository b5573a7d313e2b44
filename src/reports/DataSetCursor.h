#pragma once

#include "reports/ReportCursor.h"

namespace rtb {

class DataSet;

// A report cursor over one of the program's data sets, in its current filter and ordering.
// It walks the data set's own current row, as the report pipes always have; a closed data set
// reads as a table without rows.
class DataSetCursor : public ReportCursor {
public:
    explicit DataSetCursor(DataSet& dataSet) : m_dataSet(dataSet) {}

    void first() override;
    void next() override;
    bool eof() const override;

    // The stored columns, then the calculated ones (FLName).
    QStringList fieldNames() const override;
    FieldKind fieldKind(int index) const override;
    QVariant value(int index) const override;
    using ReportCursor::value;
    int fieldIndex(const QString& name) const override;

private:
    DataSet& m_dataSet;
};

} // namespace rtb
