// Recording and restoring stored rows, for undo: the reverse of each change, exactly.
#include "DataSet.h"

#include <algorithm>

namespace rtb {

// Records a change of kind Reset, which is the default of RowChange, so the recorder learns that
// the rows before it can no longer be reversed.
void DataSet::recordReset() const {
    if (m_recorder)
        m_recorder(RowChange{});
}

// Returns null on a closed table. Any pending append or edit is posted first, so the lookup and
// the restore see the posted row and not a buffer; rowById is const, hence the cast.
DataSet::Row* DataSet::rowToRestore(quint64 id) {
    if (m_state == State::Inactive)
        return nullptr;
    checkBrowseMode();
    return const_cast<Row*>(rowById(id));
}

void DataSet::beginRestores() {
    if (m_state == State::Inactive)
        return;
    checkBrowseMode();
    m_restoring = true;
    m_restoredAny = false;
    // Holding a Row pointer is possible because rows live in m_rowSlots, whose elements never
    // move; removeRowById clears it when it removes this very row.
    m_restoreCurrent = m_pos >= 0 ? m_view[size_t(m_pos)] : nullptr;
    m_restorePos = m_pos;
}

void DataSet::endRestores() {
    // m_restoring is always cleared here; the view is rebuilt once, and the listener told, only
    // when some reversing operation actually changed rows since beginRestores().
    if (!std::exchange(m_restoring, false) || !std::exchange(m_restoredAny, false))
        return;
    restoreView(m_restoreCurrent, m_restorePos);
}

const DataSet::Row* DataSet::currentForRestore() const {
    if (m_restoring)
        return m_restoreCurrent;
    return m_pos >= 0 ? m_view[size_t(m_pos)] : nullptr;
}

void DataSet::restoreView(const Row* current, int oldPos) {
    // While restores are batched, only the row to keep current is remembered and the change is
    // flagged; endRestores() does the rebuild.
    if (m_restoring) {
        m_restoreCurrent = current;
        m_restoredAny = true;
        return;
    }
    // Undo touches few rows, and a step's restores are done together: the view is built anew
    // rather than patched.
    rebuildView();
    const int at = current ? viewIndexOf(current) : -1;
    // When the kept row is gone or hidden, the old position is clamped to the last row: oldPos 5
    // with 3 rows left gives 2, and an empty view gives -1.
    m_pos = at >= 0 ? at : std::min(oldPos, recordCount() - 1);
    m_eof = m_bof = m_view.empty();
    rowsChanged();
}

bool DataSet::restoreRow(quint64 id, int storageIndex, const QList<QVariant>& values,
                         const QList<QVariant>& foreignValues) {
    // storageIndex may equal storedRowCount(), which puts the row at the end; id 0 is never a row
    // id.
    if (m_state == State::Inactive || storageIndex < 0 || storageIndex > storedRowCount() ||
        id == 0)
        return false;
    checkBrowseMode();
    // A row with this id already exists, so the removal being reversed has already been undone.
    if (rowById(id))
        return false;
    const Row* current = currentForRestore();
    Row* row = addRow(id);
    storeValues(row, values);
    if (!foreignValues.isEmpty())
        setLoadedForeignValues(row->slot, foreignValues);
    const auto at = m_rows.insert(m_rows.begin() + storageIndex, row);
    // The ids stay in storage order only when the row sits between its neighbours' ids.
    if ((at != m_rows.begin() && (*(at - 1))->id > id) ||
        (at + 1 != m_rows.end() && (*(at + 1))->id < id))
        m_rowsInIdOrder = false;
    // Keeps reserveRowId() and new rows from reusing this id.
    m_nextRowId = std::max(m_nextRowId, id + 1);
    indexRow(row);
    restoreView(current, m_pos);
    return true;
}

bool DataSet::removeRowById(quint64 id) {
    Row* row = rowToRestore(id);
    if (!row)
        return false;
    const Row* current = currentForRestore();
    unindexRow(row);
    // The iterator is looked up while the row is still in m_rows, before freeRow() releases it.
    m_rows.erase(storedRowAt(id));
    if (current == row)
        current = nullptr; // the next row becomes current, as after remove()
    freeRow(row);
    restoreView(current, m_pos);
    return true;
}

bool DataSet::setRowValues(quint64 id, const QList<int>& fields, const QList<QVariant>& values) {
    // Lists of different lengths are refused before any pending edit is posted. The values are
    // written straight into the store without coercion, and a new stamp marks the row as changed.
    Row* row = fields.size() == values.size() ? rowToRestore(id) : nullptr;
    if (!row)
        return false;
    const Row* current = currentForRestore();
    unindexRow(row);
    for (qsizetype i = 0; i < fields.size(); ++i)
        m_store.setValue(row->slot, fields.at(i), values.at(i));
    row->stamp = m_nextStamp++;
    indexRow(row);
    restoreView(current, m_pos);
    return true;
}

} // namespace rtb
