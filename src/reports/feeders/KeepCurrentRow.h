#pragma once

#include "data/DataSet.h"

namespace rtb {

// Puts a table back on the row that was current when the scope began, however the scope ends.
// A table that was empty or closed, or a row that has gone or left the view, is left as it is.
class KeepCurrentRow {
public:
    explicit KeepCurrentRow(DataSet& table);
    ~KeepCurrentRow();
    KeepCurrentRow(const KeepCurrentRow&) = delete;
    KeepCurrentRow& operator=(const KeepCurrentRow&) = delete;

private:
    DataSet& m_table;
    DataSet::Bookmark m_mark = 0;
};

} // namespace rtb
