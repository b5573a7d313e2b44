/*
 * Keeps a table's rows in memory and moves a cursor over them. Cell values live in a ColumnStore
 * by slot. Each Row record carries an id, a write stamp, a slot and a cached view position. m_rows
 * holds the storage order, and m_view holds the filtered, index-sorted subset that m_pos walks.
 * Edits go through m_buffer while the set is in Edit or Insert state. post() writes the buffer to
 * the store, updates the key and range indexes, places the row in the view, records a RowChange
 * when a recorder is set, and notifies the listener. Loading runs beginLoad, then appendLoadedRow
 * and setLoadedForeignValues for each row, then finishLoad.
 */
#include "DataSet.h"

#include "DataError.h"

#include <algorithm>
#include <cmath>

namespace rtb {

namespace {

// An invalid QVariant and a null one both count as no value everywhere in this file.
bool isNullValue(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

// Only String and Memo columns hold text; a key index on any other type hashes its values as
// numbers.
bool holdsText(const FieldDef& field) {
    return field.type == FieldType::String || field.type == FieldType::Memo;
}

// The bucket of a value in a key index. Values that locate() takes as the same always share a
// bucket (the rows in it are compared as the walk compares them): texts by their text, numbers
// by their double.
size_t keyHash(const QVariant& v, bool numeric) {
    // Every null lands in bucket 0, whether the column is numeric or text.
    if (isNullValue(v))
        return 0;
    if (numeric)
        return qHash(v.toDouble()); // -0 and 0 hash alike
    return ColumnStore::textHash(v.toString());
}

// A value not in its column's form (a number in a text column, a text in a number column) may
// equal a wanted value in a way the buckets do not follow.
bool inColumnForm(const QVariant& v, bool numeric) {
    // Example: in a numeric column the text "5" gives true != true, so it is not in form and
    // locate() walks the view instead of using the buckets.
    return isNullValue(v) || ((v.typeId() == QMetaType::QString) != numeric);
}

// Used by post() to check required fields; AutoInc fields are exempt there.
bool isMissing(const FieldDef& field, const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return true;
    // An edit box left empty gives an empty text, which counts as no value.
    return (field.type == FieldType::String || field.type == FieldType::Memo) &&
           v.toString().isEmpty();
}

// Nulls sort first; texts by the index's letter-case rule; everything else numerically.
int compareForIndex(const QVariant& a, const QVariant& b, bool caseInsensitive) {
    // If either side is text both are compared as text, so the number 10 sorts before the text "9"
    // ("1" < "9").
    const bool nullA = !a.isValid() || a.isNull();
    const bool nullB = !b.isValid() || b.isNull();
    if (nullA || nullB)
        return nullA == nullB ? 0 : (nullA ? -1 : 1);
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.toString().compare(b.toString(),
                                    caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    const double x = a.toDouble();
    const double y = b.toDouble();
    return x < y ? -1 : (x > y ? 1 : 0);
}

// Equal in type and value: what a restore must give back.
bool sameExactly(const QVariant& a, const QVariant& b) {
    // Stricter than sameValue: an int 1 and a double 1.0 differ here by type, though locate()
    // takes them as equal.
    return a.typeId() == b.typeId() && a.isNull() == b.isNull() && a == b;
}

// The equality locate() uses: a null matches only a null, text is compared as text if either side
// is text, and anything else is compared as a double, so int 3 equals double 3.0.
bool sameValue(const QVariant& a, const QVariant& b) {
    const bool nullA = !a.isValid() || a.isNull();
    const bool nullB = !b.isValid() || b.isNull();
    if (nullA || nullB)
        return nullA == nullB;
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.toString() == b.toString();
    return a.toDouble() == b.toDouble();
}

} // namespace

// Each name is mapped both as written and in lower case. Calculated fields get indexes after all
// stored fields, so an index at or past fieldCount() names a calculated field throughout this
// file.
DataSet::DataSet(Schema schema) : m_schema(std::move(schema)), m_store(m_schema.fields) {
    for (int i = 0; i < m_schema.fields.size(); ++i) {
        m_fieldByName.insert(m_schema.fields.at(i).name, i);
        m_fieldByName.insert(m_schema.fields.at(i).name.toLower(), i);
    }
    for (int i = 0; i < m_schema.calcFields.size(); ++i) {
        const int index = m_schema.fields.size() + i;
        m_fieldByName.insert(m_schema.calcFields.at(i).name, index);
        m_fieldByName.insert(m_schema.calcFields.at(i).name.toLower(), index);
    }
}

DataSet::~DataSet() = default;

// ---- lifecycle -----------------------------------------------------------------------------

void DataSet::createDataSet() {
    // dropRows() leaves the set Inactive, so the state must be Browse before first(), which calls
    // requireActive().
    dropRows();
    m_state = State::Browse;
    m_autoIncLast = 0;
    rebuildView();
    first();
    recordReset();
    rowsChanged();
}

void DataSet::close() {
    // Listeners hear of the close only if there was an open set to lose.
    const bool wasActive = m_state != State::Inactive;
    dropRows();
    if (wasActive) {
        recordReset();
        rowsChanged();
    }
}

// Resets the rows but not m_nextRowId or m_nextStamp, so ids from earlier rows are not handed out
// again. Key and range index definitions survive; only their entries are cleared, and finishLoad
// refills them.
void DataSet::dropRows() {
    m_pendingId = 0;
    m_buffer.clear();
    m_rows = {};
    m_rowSlots = {};
    m_store.clear();
    m_foreignValues = {};
    m_foreignColumns.clear();
    m_view.clear();
    m_viewNumbered = true;
    m_rowsInIdOrder = true;
    clearIndexEntries();
    m_pos = -1;
    m_eof = m_bof = true;
    m_autoIncLast = 0;
    m_state = State::Inactive;
}

// Unlike dropRows(), keeps the set active and keeps m_foreignColumns and the AutoInc counter, so
// new rows go on numbering from the last value.
void DataSet::emptyDataSet() {
    requireActive();
    m_pendingId = 0;
    m_buffer.clear();
    m_state = State::Browse;
    m_rows = {};
    m_rowSlots = {};
    m_store.clear();
    m_foreignValues = {};
    m_view.clear();
    m_viewNumbered = true;
    m_rowsInIdOrder = true;
    clearIndexEntries();
    m_pos = -1;
    m_eof = m_bof = true;
    recordReset();
    rowsChanged();
}

// The same load with no foreign columns.
void DataSet::loadRows(std::vector<QList<QVariant>>&& rows, int autoIncLast) {
    loadRows(std::move(rows), autoIncLast, {}, {});
}

void DataSet::loadRows(std::vector<QList<QVariant>>&& rows, int autoIncLast,
                       QList<ForeignColumn> foreignColumns,
                       std::vector<QList<QVariant>>&& foreignValues) {
    beginLoad(std::move(foreignColumns), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const quint32 slot = appendLoadedRow();
        if (i < foreignValues.size())
            setLoadedForeignValues(slot, std::move(foreignValues[i]));
        const QList<QVariant>& values = rows[i];
        // Values past the schema's field count are dropped. A shorter row leaves its remaining
        // cells as the store gave them.
        for (int f = 0; f < std::min(int(values.size()), fieldCount()); ++f)
            m_store.setValue(slot, f, values.at(f));
    }
    // Releases the moved-in row lists before the indexes and view are built.
    rows = {};
    finishLoad(autoIncLast);
}

// Starts a load. Until finishLoad() the set is Inactive, so navigation throws in between.
void DataSet::beginLoad(QList<ForeignColumn> foreignColumns, size_t expectedRows) {
    dropRows();
    m_foreignColumns = std::move(foreignColumns);
    // Besides saving reallocation, the capacity tells setLoadedForeignValues how many rows to
    // expect.
    m_rows.reserve(expectedRows);
    m_store.reserve(expectedRows);
}

// Ids rise and rows go on the end, so m_rows stays in id order (dropRows set m_rowsInIdOrder) and
// lookups by id can binary-search.
quint32 DataSet::appendLoadedRow() {
    Row* row = addRow(m_nextRowId++);
    m_rows.push_back(row);
    return row->slot;
}

void DataSet::setLoadedForeignValues(quint32 slot, QList<QVariant> values) {
    // An empty list stores nothing, and storedForeignValues then gives an empty list for that row.
    if (values.isEmpty())
        return;
    // Grows the table once to the expected row count, not once per row. Example: with 1000 rows
    // reserved, the first call sizes it to 1000. Since the row's slot already exists in
    // m_rowSlots, the size always covers it.
    if (m_foreignValues.size() <= slot)
        m_foreignValues.resize(std::max<size_t>(m_rowSlots.size(), m_rows.capacity()));
    m_foreignValues[slot] = std::move(values);
}

// Indexes are filled once over all rows here rather than row by row during the load. autoIncLast
// restores the counter that post() continues from.
void DataSet::finishLoad(int autoIncLast) {
    for (KeyIndex& key : m_keyIndexes)
        fillKeyIndex(key);
    for (RangeIndex& range : m_rangeIndexes)
        fillRangeIndex(range);
    m_autoIncLast = autoIncLast;
    m_state = State::Browse;
    rebuildView();
    first();
    recordReset();
    rowsChanged();
}

// The store may reuse a freed slot, and then the freed Row record is overwritten. Only a slot one
// past the held records adds a record.
DataSet::Row* DataSet::addRow(quint64 id) {
    const quint32 slot = m_store.addSlot();
    if (slot == m_rowSlots.size())
        m_rowSlots.push_back({});
    Row& row = m_rowSlots[slot];
    // Every new row gets a fresh stamp from the shared counter.
    row = Row{id, m_nextStamp++, slot};
    return &row;
}

// Id 0 marks the record as free; bookmark() also uses 0 for "no row". viewPos -1 makes
// viewIndexOf() reject it.
void DataSet::freeRow(Row* row) {
    m_store.freeSlot(row->slot);
    if (row->slot < m_foreignValues.size())
        m_foreignValues[row->slot] = {};
    row->id = 0;
    row->viewPos = -1;
}

// With a mask, only the fields set in it are written. A field past the end of values is written as
// a null QVariant. Each write gives the row a new stamp.
void DataSet::storeValues(Row* row, const QList<QVariant>& values,
                          const std::vector<bool>* onlyThese) {
    for (int f = 0; f < fieldCount(); ++f)
        if (!onlyThese || (*onlyThese)[size_t(f)])
            m_store.setValue(row->slot, f, f < values.size() ? values.at(f) : QVariant());
    row->stamp = m_nextStamp++;
}

// Stored fields only; calculated fields are computed from this list by calcValue().
QList<QVariant> DataSet::rowValues(const Row* row) const {
    QList<QVariant> values(fieldCount());
    for (int f = 0; f < fieldCount(); ++f)
        values[f] = cell(row, f);
    return values;
}

QList<QVariant> DataSet::storedRow(int index) const {
    return rowValues(m_rows[index]);
}

// Rows loaded without foreign values share this empty list.
const QList<QVariant>& DataSet::storedForeignValues(int index) const {
    static const QList<QVariant> kNone;
    const quint32 slot = m_rows[index]->slot;
    return slot < m_foreignValues.size() ? m_foreignValues[slot] : kNone;
}

void DataSet::requireActive() const {
    if (m_state == State::Inactive)
        throw DataError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

// ---- columns -------------------------------------------------------------------------------

int DataSet::fieldIndex(QStringView name) const {
    // Looked up without a copy of the name: handlers name columns on every value they read.
    auto it = m_fieldByName.constFind(QString::fromRawData(name.data(), name.size()));
    if (it != m_fieldByName.cend())
        return it.value();
    it = m_fieldByName.constFind(name.toString().toLower());
    return it != m_fieldByName.cend() ? it.value() : -1;
}

// The throwing form of fieldIndex(), used where an unknown name is the caller's error.
int DataSet::field(QStringView name) const {
    const int index = fieldIndex(name);
    if (index < 0)
        throw DataError(QStringLiteral("%1: Field '%2' not found").arg(m_schema.name, name));
    return index;
}

// ---- navigation ----------------------------------------------------------------------------

void DataSet::first() {
    // Every navigation call first posts a pending edit; if that post throws, the cursor does not
    // move.
    requireActive();
    checkBrowseMode();
    // An empty view leaves no current row: m_pos -1 with both bof and eof set.
    m_pos = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
}

void DataSet::last() {
    requireActive();
    checkBrowseMode();
    // On an empty view this gives -1, the same "no row" state first() sets.
    m_pos = static_cast<int>(m_view.size()) - 1;
    m_eof = true;
    m_bof = m_view.empty();
}

void DataSet::next() {
    requireActive();
    checkBrowseMode();
    // At the last row the cursor stays put and only eof is raised; bof is cleared either way.
    if (m_pos + 1 < static_cast<int>(m_view.size())) {
        ++m_pos;
        m_eof = false;
    } else {
        m_eof = true;
    }
    m_bof = false;
}

void DataSet::prior() {
    requireActive();
    checkBrowseMode();
    // Mirrors next(): at row 0 the cursor stays and bof is raised.
    if (m_pos > 0) {
        --m_pos;
        m_bof = false;
    } else {
        m_bof = true;
    }
    m_eof = false;
}

// Finds the first row in view order whose field equals value by sameValue(), and makes it current.
// Stored fields compare against the value coerced to the column's type; calculated fields compare
// against the raw value.
bool DataSet::locate(QStringView fieldName, const QVariant& value) {
    requireActive();
    checkBrowseMode();
    const int index = field(fieldName);
    QVariant wanted;
    if (index < fieldCount()) {
        try {
            wanted = coerceToField(fieldDef(index), value);
        } catch (const DataError&) {
            return false; // a value the column cannot hold matches no row
        }
    } else {
        wanted = value;
    }
    const auto keyed = std::ranges::find(m_keyIndexes, index, &KeyIndex::field);
    // The buckets are used only when no stored cell is out of its column's form (unusual == 0) and
    // the wanted value is in form, so both ways return the same row.
    if (keyed != m_keyIndexes.end() && keyed->unusual == 0 &&
        inColumnForm(wanted, keyed->numeric)) {
        // The walk's row: the first in the view of those holding the value.
        int best = -1;
        // Rows in the bucket that the filter hides get viewIndexOf() -1 and are skipped.
        auto [it, end] = keyed->rows.equal_range(keyHash(wanted, keyed->numeric));
        for (; it != end; ++it) {
            Row* row = it.value();
            if (!sameValue(cell(row, index), wanted))
                continue;
            const int at = viewIndexOf(row);
            // The smallest view position wins, as the walk below would stop there first.
            if (at >= 0 && (best < 0 || at < best))
                best = at;
        }
        if (best < 0)
            return false;
        m_pos = best;
        m_eof = m_bof = false;
        return true;
    }
    for (size_t i = 0; i < m_view.size(); ++i) {
        const Row* row = m_view[i];
        // A calculated field is computed for each row from all of its stored values, so this walk
        // costs a full row read per row.
        const QVariant candidate = index < fieldCount()
                                       ? cell(row, index)
                                       : calcValue(index - fieldCount(), rowValues(row));
        if (sameValue(candidate, wanted)) {
            m_pos = static_cast<int>(i);
            m_eof = m_bof = false;
            return true;
        }
    }
    return false;
}

DataSet::Bookmark DataSet::bookmark() const {
    requireActive();
    // The bookmark is the row's id, which outlives moves in the view; 0 means no current row.
    return m_pos >= 0 ? m_view[m_pos]->id : 0;
}

bool DataSet::bookmarkValid(Bookmark mark) const {
    // A row that exists but is hidden by the filter is not a valid bookmark.
    const Row* row = mark != 0 ? rowById(mark) : nullptr;
    return row && viewIndexOf(row) >= 0;
}

void DataSet::gotoBookmark(Bookmark mark) {
    requireActive();
    checkBrowseMode();
    const Row* row = mark != 0 ? rowById(mark) : nullptr;
    const int at = row ? viewIndexOf(row) : -1;
    if (at < 0)
        throw DataError(QStringLiteral("Record not found"));
    m_pos = at;
    m_eof = m_bof = false;
}

std::vector<DataSet::Row*>::const_iterator DataSet::storedRowAt(quint64 id) const {
    // Rows get rising ids as they are added at the end: then the storage order is id order.
    const auto it = m_rowsInIdOrder ? std::ranges::lower_bound(m_rows, id, {}, &Row::id)
                                    : std::ranges::find(m_rows, id, &Row::id);
    // lower_bound gives the first id not below the wanted one, so equality is checked before it
    // counts as found.
    return it != m_rows.end() && (*it)->id == id ? it : m_rows.end();
}

const DataSet::Row* DataSet::rowById(quint64 id) const {
    const auto it = storedRowAt(id);
    return it != m_rows.end() ? *it : nullptr;
}

// ---- values --------------------------------------------------------------------------------

QVariant DataSet::calcValue(int calcIndex, const QList<QVariant>& values) const {
    // With no values, for instance an empty buffer, the result is null. Text results are cut to
    // calc.size characters: size 3 turns "abcdef" into "abc".
    if (values.isEmpty())
        return {};
    const CalcFieldDef& calc = m_schema.calcFields.at(calcIndex);
    QVariant v = calc.compute(std::span<const QVariant>(values.constData(), values.size()));
    if (calc.size > 0 && v.typeId() == QMetaType::QString)
        v = v.toString().left(calc.size);
    return v;
}

QVariant DataSet::value(int field) const {
    requireActive();
    // While editing, reads come from the buffer, so calculated fields already show the unsaved
    // values.
    if (m_state == State::Edit || m_state == State::Insert) {
        if (field >= fieldCount())
            return calcValue(field - fieldCount(), m_buffer);
        return m_buffer.isEmpty() ? QVariant() : m_buffer.at(field);
    }
    // No current row reads as null rather than throwing.
    if (m_pos < 0)
        return {};
    const Row* row = m_view[m_pos];
    if (field >= fieldCount())
        return calcValue(field - fieldCount(), rowValues(row));
    return cell(row, field);
}

bool DataSet::isNull(int field) const {
    const QVariant v = value(field);
    return !v.isValid() || v.isNull();
}

// These read through the name overload of value() and use QVariant's conversions, so a null gives
// an empty text, 0 or false.
QString DataSet::asString(QStringView name) const {
    return value(name).toString();
}
int DataSet::asInteger(QStringView name) const {
    return value(name).toInt();
}
double DataSet::asFloat(QStringView name) const {
    return value(name).toDouble();
}
bool DataSet::asBoolean(QStringView name) const {
    return value(name).toBool();
}

// Refuses calculated fields and AutoInc fields. Coercion may throw DataError, and then the buffer
// is left as it was. The set flag makes post() write the field.
void DataSet::setValue(int field, const QVariant& value) {
    requireActive();
    if (m_state != State::Edit && m_state != State::Insert)
        throw DataError(QStringLiteral("Dataset not in edit or insert mode"));
    if (field < 0 || field >= fieldCount())
        throw DataError(QStringLiteral("Field cannot be modified"));
    const FieldDef& def = fieldDef(field);
    if (def.type == FieldType::AutoInc)
        throw DataError(QStringLiteral("Field '%1' cannot be modified").arg(def.displayName()));
    m_buffer[field] = coerceToField(def, value);
    m_setInBuffer[size_t(field)] = true;
}

// ---- editing -------------------------------------------------------------------------------

QList<QVariant> DataSet::newRowValues() const {
    // Each default goes through the same coercion as an edit, so a new buffer already holds values
    // typed for its columns.
    QList<QVariant> values(fieldCount());
    for (int i = 0; i < fieldCount(); ++i)
        values[i] = coerceToField(fieldDef(i), fieldDef(i).defaultValue);
    return values;
}

// Posts any pending edit or insert; an error from post() propagates, so the caller's operation
// does not run.
void DataSet::checkBrowseMode() {
    if (m_state == State::Edit || m_state == State::Insert)
        post();
}

// The whole buffer is new, so all fields are marked set. The id is taken now; a cancel wastes it.
// A storage index of -1 means the row will go at the end.
void DataSet::append() {
    requireActive();
    checkBrowseMode();
    m_buffer = newRowValues();
    m_setInBuffer.assign(size_t(fieldCount()), true);
    m_pendingId = m_nextRowId++;
    m_pendingStorageIndex = -1;
    m_posBeforeInsert = m_pos;
    m_state = State::Insert;
    m_eof = m_bof = false;
}

void DataSet::insert() {
    requireActive();
    checkBrowseMode();
    m_buffer = newRowValues();
    m_setInBuffer.assign(size_t(fieldCount()), true);
    m_pendingId = m_nextRowId++;
    m_pendingStorageIndex = -1;
    // The new row goes into storage just before the current row, which keeps a view without an
    // index in storage order.
    if (m_pos >= 0) {
        const auto it = std::ranges::find(m_rows, m_view[m_pos]);
        m_pendingStorageIndex = static_cast<int>(it - m_rows.begin());
    }
    m_posBeforeInsert = m_pos;
    m_state = State::Insert;
    m_eof = m_bof = false;
}

// Calling it again while editing does nothing. On an empty view it starts an insert instead.
// Fields start unset, so post() writes back only the cells that setValue() touched.
void DataSet::edit() {
    requireActive();
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    if (m_view.empty()) {
        insert();
        return;
    }
    m_buffer = rowValues(m_view[m_pos]);
    m_setInBuffer.assign(size_t(fieldCount()), false);
    m_state = State::Edit;
}

// Required fields are checked first, so a failure leaves the state and buffer as they were and the
// user can fix them.
void DataSet::post() {
    requireActive();
    if (m_state != State::Edit && m_state != State::Insert)
        throw DataError(QStringLiteral("Dataset not in edit or insert mode"));
    for (int i = 0; i < fieldCount(); ++i) {
        const FieldDef& def = fieldDef(i);
        if (def.required && def.type != FieldType::AutoInc && isMissing(def, m_buffer.at(i)))
            throw DataError(QStringLiteral("Field '%1' must have a value").arg(def.displayName()));
    }

    RowChange change;
    if (m_state == State::Insert) {
        // Each AutoInc field takes the next number: with a last value of 7, two such fields get 8
        // and 9. The value before is kept in the change so it can be restored.
        change.autoIncBefore = m_autoIncLast;
        for (int i = 0; i < fieldCount(); ++i)
            if (fieldDef(i).type == FieldType::AutoInc)
                m_buffer[i] = ++m_autoIncLast;
        Row* row = addRow(m_pendingId);
        storeValues(row, m_buffer);
        indexRow(row);
        const bool atEnd = m_pendingStorageIndex < 0;
        if (atEnd) {
            m_rows.push_back(row);
        } else {
            m_rows.insert(m_rows.begin() + m_pendingStorageIndex, row);
            // An insert in the middle of storage breaks id order, so lookups by id fall back to a
            // linear search.
            m_rowsInIdOrder = false;
        }
        if (m_recorder) {
            change.kind = RowChange::Kind::Inserted;
            change.id = row->id;
            change.storageIndex = atEnd ? storedRowCount() - 1 : m_pendingStorageIndex;
            change.values = rowValues(row);
            change.autoIncAfter = m_autoIncLast;
        }
        m_state = State::Browse;
        int at = -1;
        // With an index, or when the row went at the end, placeInView() puts it in place. An
        // insert in the middle of storage without an index needs a full rebuild, since such a view
        // follows storage order.
        if (m_index || atEnd) {
            at = placeInView(row);
        } else {
            rebuildView();
            at = viewIndexOf(row);
        }
        // A row the filter hides gives -1, and the cursor returns to where it was, clamped to the
        // view.
        m_pos = at >= 0 ? at : std::min(m_posBeforeInsert, recordCount() - 1);
    } else {
        Row* row = m_view[m_pos];
        // The index entries are removed under the old values before the cells change, because
        // buckets and entries are derived from the cells.
        unindexRow(row);
        QList<QVariant> before;
        if (m_recorder)
            before = rowValues(row);
        // The cells not set since edit() hold what the buffer holds already.
        storeValues(row, m_buffer, &m_setInBuffer);
        indexRow(row);
        if (m_recorder) {
            change.kind = RowChange::Kind::Edited;
            change.id = row->id;
            for (int f = 0; f < fieldCount(); ++f) {
                const QVariant after = cell(row, f);
                // Only fields set during the edit that really changed are recorded.
                if (!m_setInBuffer[size_t(f)] || sameExactly(before.at(f), after))
                    continue;
                change.fields << f;
                change.before << before.at(f);
                change.after << after;
            }
        }
        m_state = State::Browse;
        int at = m_pos;
        // A row that still passes moves within a sorted view. Without an index it keeps its place.
        // A row that no longer passes leaves the view, and the cursor stays at the same position,
        // clamped.
        if (m_index && passesFilter(*row)) {
            at = replaceInView(m_pos);
        } else if (!passesFilter(*row)) {
            m_view.erase(m_view.begin() + m_pos);
            m_viewNumbered = false;
            at = -1;
        }
        if (at >= 0)
            m_pos = at;
        else
            m_pos = std::min(m_pos, recordCount() - 1);
    }
    m_buffer.clear();
    m_eof = m_bof = m_view.empty();
    // A Reset kind is not recorded here, nor an edit that changed no field; listeners are told of
    // rows either way.
    if (change.kind != RowChange::Kind::Reset &&
        (change.kind != RowChange::Kind::Edited || !change.fields.isEmpty()))
        record(std::move(change));
    rowsChanged();
}

void DataSet::cancel() {
    requireActive();
    // Cancelling an insert returns the cursor to where the insert began; cancelling an edit keeps
    // it.
    if (m_state == State::Insert) {
        m_pendingId = 0;
        m_pos = std::min(m_posBeforeInsert, recordCount() - 1);
    }
    m_buffer.clear();
    m_state = State::Browse;
    m_eof = m_bof = m_view.empty();
}

void DataSet::remove() {
    requireActive();
    // Removing a row still being inserted just discards it. During an edit, the edit is dropped
    // and the stored row is removed.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_state == State::Edit)
        cancel();
    if (m_view.empty())
        throw DataError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    Row* row = m_view[m_pos];
    unindexRow(row);
    m_view.erase(m_view.begin() + m_pos);
    m_viewNumbered = false;
    const auto stored = std::ranges::find(m_rows, row);
    if (m_recorder) {
        RowChange change;
        change.kind = RowChange::Kind::Removed;
        change.id = row->id;
        // The storage index, values and foreign values are recorded so the row can be put back
        // where it was.
        change.storageIndex = static_cast<int>(stored - m_rows.begin());
        change.values = rowValues(row);
        if (row->slot < m_foreignValues.size())
            change.foreignValues = m_foreignValues[row->slot];
        record(std::move(change));
    }
    m_rows.erase(stored);
    // The row leaves m_rows before freeRow() clears its id.
    freeRow(row);
    // The cursor keeps its view position, which is now the next row, or the new last row if the
    // last one was removed.
    m_pos = std::min(m_pos, recordCount() - 1);
    m_eof = m_bof = m_view.empty();
    rowsChanged();
}

// ---- filter and ordering -------------------------------------------------------------------

void DataSet::setFilter(const QString& expression) {
    // Posts a pending edit before anything changes.
    if (m_state != State::Inactive)
        checkBrowseMode();
    // Compiled at once, so that a bad expression is reported where it is set.
    FilterExpression compiled(expression, m_schema);
    // Reached only if compiling succeeded, so a bad expression leaves the old filter in place. The
    // view is rebuilt only while filtering is on.
    m_filterText = expression;
    m_filter.emplace(std::move(compiled));
    if (m_filtered && m_state != State::Inactive) {
        rebuildView();
        first();
        viewChanged();
    }
}

void DataSet::setFiltered(bool on) {
    if (m_state != State::Inactive)
        checkBrowseMode();
    if (on == m_filtered)
        return;
    m_filtered = on;
    if (m_state != State::Inactive) {
        rebuildView();
        first();
        viewChanged();
    }
}

void DataSet::setIndexName(const QString& name) {
    if (m_state != State::Inactive)
        checkBrowseMode();
    const IndexDef* index = nullptr;
    std::vector<int> fields;
    if (!name.isEmpty()) {
        // Names match without regard to letter case. The loop does not stop early, so of two
        // matching names the later one is used.
        for (const IndexDef& def : m_schema.indexes)
            if (def.name.compare(name, Qt::CaseInsensitive) == 0)
                index = &def;
        if (!index)
            throw DataError(QStringLiteral("Index '%1' not found").arg(name));
        // Every field is resolved before anything is assigned, so a bad index name or field leaves
        // the current ordering unchanged.
        for (const QString& f : index->fields) {
            const int i = m_schema.fieldIndex(f);
            if (i < 0)
                throw DataError(QStringLiteral("Field '%1' not found").arg(f));
            fields.push_back(i);
        }
    }
    m_index = index;
    m_indexFields = std::move(fields);
    m_indexName = index ? index->name : QString();
    if (m_state != State::Inactive) {
        // The cursor follows its row to its new place; if the row is gone it falls back to the
        // first row.
        Row* current = m_pos >= 0 ? m_view[m_pos] : nullptr;
        rebuildView();
        const int at = current ? viewIndexOf(current) : -1;
        m_pos = at >= 0 ? at : (m_view.empty() ? -1 : 0);
        m_eof = m_bof = m_view.empty();
        viewChanged();
    }
}

bool DataSet::passesFilter(const Row& row) const {
    // Filtering applies only when it is switched on and an expression was set.
    return !m_filtered || !m_filter ||
           m_filter->matches([&](int field) { return cell(&row, field); });
}

bool DataSet::lessThan(const Row* a, const Row* b) const {
    int c = 0;
    for (int field : m_indexFields) {
        c = compareForIndex(cell(a, field), cell(b, field), m_index->caseInsensitive);
        if (c != 0)
            break;
    }
    // Ties on all index fields are broken by id, so no two rows compare equal. Example: two rows
    // with the same name keep the order of their ids.
    if (c == 0)
        c = a->id < b->id ? -1 : (a->id > b->id ? 1 : 0);
    // A descending ordering is the exact reverse of the ascending one, ties included.
    return m_index->descending ? c > 0 : c < 0;
}

// Positions are not written here; viewIndexOf() numbers the view lazily on its next call.
void DataSet::rebuildView() {
    m_view.clear();
    m_view.reserve(m_rows.size());
    for (Row* row : m_rows)
        if (passesFilter(*row))
            m_view.push_back(row);
    if (m_index)
        std::sort(m_view.begin(), m_view.end(),
                  [this](const Row* a, const Row* b) { return lessThan(a, b); });
    m_viewNumbered = false;
}

// Ids make every row distinct, so upper_bound gives the one place where the row belongs.
int DataSet::placeInView(Row* row) {
    if (!passesFilter(*row))
        return -1;
    const auto at =
        m_index ? std::upper_bound(m_view.begin(), m_view.end(), row,
                                   [this](const Row* a, const Row* b) { return lessThan(a, b); })
                : m_view.end();
    if (at == m_view.end()) {
        // Appending keeps the existing numbering valid, so only this row's position is set.
        row->viewPos = static_cast<int>(m_view.size());
        m_view.push_back(row);
        return row->viewPos;
    }
    const auto placed = m_view.insert(at, row); // may reallocate: begin() only after it
    m_viewNumbered = false;
    return static_cast<int>(placed - m_view.begin());
}

int DataSet::replaceInView(int pos) {
    // The rest of the view is still in order: the row's new place is found by a binary search
    // on the side it moved to, and only the rows between its old and new place shift.
    const auto lessRow = [this](const Row* a, const Row* b) { return lessThan(a, b); };
    const auto from = m_view.begin() + pos;
    Row* row = *from;
    auto lo = from;
    auto hi = from + 1;
    auto to = from;
    if (from != m_view.begin() && lessThan(row, *(from - 1))) {
        lo = to = std::upper_bound(m_view.begin(), from, row, lessRow);
        std::rotate(lo, from, hi);
    } else if (hi != m_view.end() && lessThan(*hi, row)) {
        hi = std::upper_bound(hi, m_view.end(), row, lessRow);
        to = hi - 1;
        std::rotate(lo, lo + 1, hi);
    } else {
        return pos;
    }
    // Positions are refreshed only for the rows that shifted, and only when the numbering was
    // valid; otherwise it is left to viewIndexOf().
    if (m_viewNumbered)
        for (auto it = lo; it != hi; ++it)
            (*it)->viewPos = static_cast<int>(it - m_view.begin());
    return static_cast<int>(to - m_view.begin());
}

int DataSet::viewIndexOf(const Row* row) const {
    // Numbered again only after a row left or entered the view other than at its end.
    if (!m_viewNumbered) {
        for (size_t i = 0; i < m_view.size(); ++i)
            m_view[i]->viewPos = static_cast<int>(i);
        m_viewNumbered = true;
    }
    const int at = row->viewPos;
    // The check against m_view rejects stale positions. A row the filter hid keeps its old
    // viewPos, which may now point to another row.
    return at >= 0 && at < recordCount() && m_view[size_t(at)] == row ? at : -1;
}

} // namespace rtb

namespace rtb {

// ---- look-up indexes -----------------------------------------------------------------------

void DataSet::keepKeyIndex(QStringView fieldName) {
    // Only stored fields can be key-indexed. Asking again for an indexed field does nothing.
    const int index = field(fieldName);
    if (index >= fieldCount())
        throw DataError(QStringLiteral("%1: Field '%2' cannot be indexed").arg(name(), fieldName));
    if (std::ranges::find(m_keyIndexes, index, &KeyIndex::field) != m_keyIndexes.end())
        return;
    // The index is numeric unless the column holds text, which decides how keyHash() treats values
    // in it.
    fillKeyIndex(m_keyIndexes.emplace_back(KeyIndex{index, !holdsText(fieldDef(index)), {}}));
}

// Counts the rows whose cell is out of column form, since any such row turns off bucket use in
// locate().
void DataSet::fillKeyIndex(KeyIndex& key) {
    key.rows.clear();
    key.unusual = 0;
    key.rows.reserve(qsizetype(m_rows.size()));
    for (Row* row : m_rows) {
        bool usual = true;
        const size_t bucket = keyBucket(key, row, usual);
        key.unusual += usual ? 0 : 1;
        key.rows.insert(bucket, row);
    }
}

size_t DataSet::keyBucket(const KeyIndex& key, const Row* row, bool& inForm) const {
    // A text cell is hashed where it lies: a key held as bytes is not made a string first.
    size_t hash = 0;
    // When the store can hash the cell itself, the cell counts as in form. Otherwise the value is
    // read and its form checked.
    if (!key.numeric && m_store.textHash(row->slot, key.field, hash)) {
        inForm = true;
        return hash;
    }
    const QVariant v = cell(row, key.field);
    inForm = inColumnForm(v, key.numeric);
    return keyHash(v, key.numeric);
}

// An optional second field gives each row a span, from the first field to the end field. An index
// on the same field with a different end field is replaced.
void DataSet::keepRangeIndex(QStringView fieldName, QStringView spanEndField) {
    const int index = field(fieldName);
    const int endIndex = spanEndField.isEmpty() ? -1 : field(spanEndField);
    if (index >= fieldCount() || endIndex >= fieldCount())
        throw DataError(QStringLiteral("%1: Field '%2' cannot be indexed").arg(name(), fieldName));
    const auto kept = std::ranges::find(m_rangeIndexes, index, &RangeIndex::field);
    if (kept != m_rangeIndexes.end() && kept->endField == endIndex)
        return;
    if (kept != m_rangeIndexes.end())
        m_rangeIndexes.erase(kept);
    fillRangeIndex(m_rangeIndexes.emplace_back(RangeIndex{index, endIndex, {}, {}}));
}

void DataSet::fillRangeIndex(RangeIndex& range) {
    // Sorted first: a set built from sorted entries takes linear time.
    std::vector<RangeEntry> entries;
    std::vector<double> spans;
    entries.reserve(m_rows.size());
    for (Row* row : m_rows) {
        if (const auto entry = rangeEntry(range, row))
            entries.push_back(*entry);
        if (const auto span = rangeSpan(range, row))
            spans.push_back(*span);
    }
    std::sort(entries.begin(), entries.end());
    std::ranges::sort(spans);
    range.entries = std::set<RangeEntry>(entries.begin(), entries.end());
    range.spans = std::multiset<double>(spans.begin(), spans.end());
}

std::optional<DataSet::RangeEntry> DataSet::rangeEntry(const RangeIndex& range, Row* row) const {
    const QVariant v = cell(row, range.field);
    const double value = v.toDouble();
    // Nulls and NaN enter no range. The id orders rows with equal values inside the set.
    if (isNullValue(v) || std::isnan(value))
        return std::nullopt; // in no range
    return RangeEntry{value, row->id, row};
}

std::optional<double> DataSet::rangeSpan(const RangeIndex& range, const Row* row) const {
    if (range.endField < 0)
        return std::nullopt;
    const QVariant v = cell(row, range.field);
    const QVariant e = cell(row, range.endField);
    // A span may be negative; longestSpan() clamps the result to 0.
    const double span = e.toDouble() - v.toDouble();
    if (isNullValue(v) || isNullValue(e) || std::isnan(span))
        return std::nullopt;
    return span;
}

const DataSet::RangeIndex* DataSet::rangeIndexOn(QStringView fieldName) const {
    const int index = fieldIndex(fieldName);
    const auto kept = std::ranges::find(m_rangeIndexes, index, &RangeIndex::field);
    return kept == m_rangeIndexes.end() ? nullptr : &*kept;
}

// Returns view positions of rows whose value is at least from and below to, so with from 10 and to
// 20 a value of 10 is included and a value of 20 is not. Results come in value order, not view
// order. Rows the filter hides are skipped.
std::vector<int> DataSet::recordsInRange(QStringView fieldName, double from, double to) {
    requireActive();
    checkBrowseMode();
    const RangeIndex* range = rangeIndexOn(fieldName);
    if (!range)
        throw DataError(QStringLiteral("%1: Field '%2' has no range index").arg(name(), fieldName));
    std::vector<int> out;
    // This also returns nothing when either bound is NaN, since the comparison is then false.
    if (!(from < to))
        return out;
    const auto begin = range->entries.lower_bound({from, 0, nullptr});
    const auto end = range->entries.lower_bound({to, 0, nullptr});
    for (auto it = begin; it != end; ++it)
        if (const int at = viewIndexOf(it->row); at >= 0)
            out.push_back(at);
    return out;
}

double DataSet::longestSpan(QStringView fieldName) const {
    const RangeIndex* range = rangeIndexOn(fieldName);
    // Gives 0 when there is no such index, no span, or only negative spans.
    return range && !range->spans.empty() ? std::max(0.0, *range->spans.rbegin()) : 0.0;
}

void DataSet::setRecNo(int recNo) {
    requireActive();
    checkBrowseMode();
    // Record numbers are zero-based positions in the current view.
    if (recNo < 0 || recNo >= recordCount())
        throw DataError(QStringLiteral("Record not found"));
    m_pos = recNo;
    m_eof = m_bof = false;
}

// Indexes the row under its current cells. unindexRow() must later see the same cells, or the old
// bucket and entries are missed.
void DataSet::indexRow(Row* row) {
    for (KeyIndex& key : m_keyIndexes) {
        bool usual = true;
        const size_t bucket = keyBucket(key, row, usual);
        key.unusual += usual ? 0 : 1;
        key.rows.insert(bucket, row);
    }
    for (RangeIndex& range : m_rangeIndexes) {
        if (const auto entry = rangeEntry(range, row))
            range.entries.insert(*entry);
        if (const auto span = rangeSpan(range, row))
            range.spans.insert(*span);
    }
}

// Buckets and entries are recomputed from the cells, so this must run before the cells change, as
// post() does.
void DataSet::unindexRow(Row* row) {
    for (KeyIndex& key : m_keyIndexes) {
        bool usual = true;
        const size_t bucket = keyBucket(key, row, usual);
        key.unusual -= usual ? 0 : 1;
        key.rows.remove(bucket, row);
    }
    for (RangeIndex& range : m_rangeIndexes) {
        if (const auto entry = rangeEntry(range, row))
            range.entries.erase(*entry);
        if (const auto span = rangeSpan(range, row))
            if (const auto at = range.spans.find(*span); at != range.spans.end())
                range.spans.erase(at);
    }
}

// Keeps each index's definition and empties only its entries.
void DataSet::clearIndexEntries() {
    for (KeyIndex& key : m_keyIndexes) {
        key.rows.clear();
        key.unusual = 0;
    }
    for (RangeIndex& range : m_rangeIndexes) {
        range.entries.clear();
        range.spans.clear();
    }
}

void DataSet::rowsChanged() {
    // The counter rises on every change to rows; a change of filter or order only notifies the
    // listener.
    ++m_changeCount;
    if (m_listener)
        m_listener(Change::Rows);
}

void DataSet::viewChanged() {
    if (m_listener)
        m_listener(Change::View);
}

} // namespace rtb
