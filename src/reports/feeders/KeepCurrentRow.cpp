#include "reports/feeders/KeepCurrentRow.h"

namespace rtb {

KeepCurrentRow::KeepCurrentRow(DataSet& table) : m_table(table) {
    if (table.active())
        m_mark = table.bookmark();
}

KeepCurrentRow::~KeepCurrentRow() {
    // Runs while a failed report unwinds too: moving back must not end the program.
    try {
        if (m_table.active() && m_table.bookmarkValid(m_mark))
            m_table.gotoBookmark(m_mark);
    } catch (...) {
    }
}

} // namespace rtb
