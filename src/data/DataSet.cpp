#include "DataSet.h"

#include "DataError.h"

#include <algorithm>

namespace rtb {

namespace {

bool isMissing(const FieldDef& field, const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return true;
    // An edit box left empty gives an empty text, which counts as no value.
    return (field.type == FieldType::String || field.type == FieldType::Memo) &&
           v.toString().isEmpty();
}

// Nulls sort first; texts by the index's letter-case rule; everything else numerically.
int compareForIndex(const QVariant& a, const QVariant& b, bool caseInsensitive) {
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

DataSet::DataSet(Schema schema) : m_schema(std::move(schema)) {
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
    dropRows();
    m_state = State::Browse;
    m_autoIncLast = 0;
    rebuildView();
    first();
    rowsChanged();
}

void DataSet::close() {
    const bool wasActive = m_state != State::Inactive;
    dropRows();
    if (wasActive)
        rowsChanged();
}

void DataSet::dropRows() {
    m_pending.reset();
    m_buffer.clear();
    m_rows.clear();
    m_foreignColumns.clear();
    m_view.clear();
    m_pos = -1;
    m_eof = m_bof = true;
    m_autoIncLast = 0;
    m_state = State::Inactive;
}

void DataSet::emptyDataSet() {
    requireActive();
    m_pending.reset();
    m_buffer.clear();
    m_state = State::Browse;
    m_rows.clear();
    m_view.clear();
    m_pos = -1;
    m_eof = m_bof = true;
    rowsChanged();
}

void DataSet::loadRows(std::vector<QList<QVariant>>&& rows, int autoIncLast) {
    loadRows(std::move(rows), autoIncLast, {}, {});
}

void DataSet::loadRows(std::vector<QList<QVariant>>&& rows, int autoIncLast,
                       QList<ForeignColumn> foreignColumns,
                       std::vector<QList<QVariant>>&& foreignValues) {
    dropRows();
    m_foreignColumns = std::move(foreignColumns);
    m_rows.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        QList<QVariant>& values = rows[i];
        values.resize(fieldCount());
        QList<QVariant> foreign =
            i < foreignValues.size() ? std::move(foreignValues[i]) : QList<QVariant>();
        m_rows.push_back(
            std::make_unique<Row>(Row{m_nextRowId++, std::move(values), std::move(foreign)}));
    }
    m_autoIncLast = autoIncLast;
    m_state = State::Browse;
    rebuildView();
    first();
    rowsChanged();
}

void DataSet::requireActive() const {
    if (m_state == State::Inactive)
        throw DataError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

// ---- columns -------------------------------------------------------------------------------

int DataSet::fieldIndex(QStringView name) const {
    auto it = m_fieldByName.constFind(name.toString());
    if (it != m_fieldByName.cend())
        return it.value();
    it = m_fieldByName.constFind(name.toString().toLower());
    return it != m_fieldByName.cend() ? it.value() : -1;
}

int DataSet::field(QStringView name) const {
    const int index = fieldIndex(name);
    if (index < 0)
        throw DataError(QStringLiteral("%1: Field '%2' not found").arg(m_schema.name, name));
    return index;
}

// ---- navigation ----------------------------------------------------------------------------

void DataSet::first() {
    requireActive();
    checkBrowseMode();
    m_pos = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
}

void DataSet::last() {
    requireActive();
    checkBrowseMode();
    m_pos = static_cast<int>(m_view.size()) - 1;
    m_eof = true;
    m_bof = m_view.empty();
}

void DataSet::next() {
    requireActive();
    checkBrowseMode();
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
    if (m_pos > 0) {
        --m_pos;
        m_bof = false;
    } else {
        m_bof = true;
    }
    m_eof = false;
}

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
    for (size_t i = 0; i < m_view.size(); ++i) {
        const QList<QVariant>& values = m_view[i]->values;
        const QVariant candidate =
            index < fieldCount() ? values.at(index) : calcValue(index - fieldCount(), values);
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
    return m_pos >= 0 ? m_view[m_pos]->id : 0;
}

bool DataSet::bookmarkValid(Bookmark mark) const {
    return mark != 0 && std::any_of(m_view.begin(), m_view.end(),
                                    [mark](const Row* row) { return row->id == mark; });
}

void DataSet::gotoBookmark(Bookmark mark) {
    requireActive();
    checkBrowseMode();
    for (size_t i = 0; i < m_view.size(); ++i) {
        if (m_view[i]->id == mark) {
            m_pos = static_cast<int>(i);
            m_eof = m_bof = false;
            return;
        }
    }
    throw DataError(QStringLiteral("Record not found"));
}

// ---- values --------------------------------------------------------------------------------

const QList<QVariant>& DataSet::currentValues() const {
    static const QList<QVariant> kNoRow;
    if (m_state == State::Edit || m_state == State::Insert)
        return m_buffer;
    return m_pos >= 0 ? m_view[m_pos]->values : kNoRow;
}

QVariant DataSet::calcValue(int calcIndex, const QList<QVariant>& values) const {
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
    const QList<QVariant>& values = currentValues();
    if (field >= fieldCount())
        return calcValue(field - fieldCount(), values);
    return values.isEmpty() ? QVariant() : values.at(field);
}

bool DataSet::isNull(int field) const {
    const QVariant v = value(field);
    return !v.isValid() || v.isNull();
}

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
}

// ---- editing -------------------------------------------------------------------------------

std::unique_ptr<DataSet::Row> DataSet::newRow() {
    auto row = std::make_unique<Row>();
    row->id = m_nextRowId++;
    row->values.resize(fieldCount());
    for (int i = 0; i < fieldCount(); ++i)
        row->values[i] = coerceToField(fieldDef(i), fieldDef(i).defaultValue);
    return row;
}

void DataSet::checkBrowseMode() {
    if (m_state == State::Edit || m_state == State::Insert)
        post();
}

void DataSet::append() {
    requireActive();
    checkBrowseMode();
    m_pending = newRow();
    m_buffer = m_pending->values;
    m_pendingStorageIndex = -1;
    m_posBeforeInsert = m_pos;
    m_state = State::Insert;
    m_eof = m_bof = false;
}

void DataSet::insert() {
    requireActive();
    checkBrowseMode();
    m_pending = newRow();
    m_buffer = m_pending->values;
    m_pendingStorageIndex = -1;
    if (m_pos >= 0) {
        const Row* current = m_view[m_pos];
        const auto it = std::find_if(m_rows.begin(), m_rows.end(),
                                     [current](const auto& r) { return r.get() == current; });
        m_pendingStorageIndex = static_cast<int>(it - m_rows.begin());
    }
    m_posBeforeInsert = m_pos;
    m_state = State::Insert;
    m_eof = m_bof = false;
}

void DataSet::edit() {
    requireActive();
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    if (m_view.empty()) {
        insert();
        return;
    }
    m_buffer = m_view[m_pos]->values;
    m_state = State::Edit;
}

void DataSet::post() {
    requireActive();
    if (m_state != State::Edit && m_state != State::Insert)
        throw DataError(QStringLiteral("Dataset not in edit or insert mode"));
    for (int i = 0; i < fieldCount(); ++i) {
        const FieldDef& def = fieldDef(i);
        if (def.required && def.type != FieldType::AutoInc && isMissing(def, m_buffer.at(i)))
            throw DataError(QStringLiteral("Field '%1' must have a value").arg(def.displayName()));
    }

    if (m_state == State::Insert) {
        for (int i = 0; i < fieldCount(); ++i)
            if (fieldDef(i).type == FieldType::AutoInc)
                m_buffer[i] = ++m_autoIncLast;
        m_pending->values = std::move(m_buffer);
        Row* row = m_pending.get();
        const bool atEnd = m_pendingStorageIndex < 0;
        if (atEnd)
            m_rows.push_back(std::move(m_pending));
        else
            m_rows.insert(m_rows.begin() + m_pendingStorageIndex, std::move(m_pending));
        m_state = State::Browse;
        int at = -1;
        if (m_index || atEnd) {
            at = placeInView(row);
        } else {
            rebuildView();
            at = viewIndexOf(row);
        }
        m_pos = at >= 0 ? at : std::min(m_posBeforeInsert, recordCount() - 1);
    } else {
        Row* row = m_view[m_pos];
        row->values = std::move(m_buffer);
        m_state = State::Browse;
        int at = m_pos;
        if (m_index) {
            m_view.erase(m_view.begin() + m_pos);
            at = placeInView(row);
        } else if (!passesFilter(*row)) {
            m_view.erase(m_view.begin() + m_pos);
            at = -1;
        }
        if (at >= 0)
            m_pos = at;
        else
            m_pos = std::min(m_pos, recordCount() - 1);
    }
    m_buffer.clear();
    m_eof = m_bof = m_view.empty();
    rowsChanged();
}

void DataSet::cancel() {
    requireActive();
    if (m_state == State::Insert) {
        m_pending.reset();
        m_pos = std::min(m_posBeforeInsert, recordCount() - 1);
    }
    m_buffer.clear();
    m_state = State::Browse;
    m_eof = m_bof = m_view.empty();
}

void DataSet::remove() {
    requireActive();
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_state == State::Edit)
        cancel();
    if (m_view.empty())
        throw DataError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    Row* row = m_view[m_pos];
    m_view.erase(m_view.begin() + m_pos);
    const auto it =
        std::find_if(m_rows.begin(), m_rows.end(), [row](const auto& r) { return r.get() == row; });
    m_rows.erase(it);
    m_pos = std::min(m_pos, recordCount() - 1);
    m_eof = m_bof = m_view.empty();
    rowsChanged();
}

// ---- filter and ordering -------------------------------------------------------------------

void DataSet::setFilter(const QString& expression) {
    if (m_state != State::Inactive)
        checkBrowseMode();
    // Compiled at once, so that a bad expression is reported where it is set.
    FilterExpression compiled(expression, m_schema);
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
        for (const IndexDef& def : m_schema.indexes)
            if (def.name.compare(name, Qt::CaseInsensitive) == 0)
                index = &def;
        if (!index)
            throw DataError(QStringLiteral("Index '%1' not found").arg(name));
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
        const Row* current = m_pos >= 0 ? m_view[m_pos] : nullptr;
        rebuildView();
        const int at = current ? viewIndexOf(current) : -1;
        m_pos = at >= 0 ? at : (m_view.empty() ? -1 : 0);
        m_eof = m_bof = m_view.empty();
        viewChanged();
    }
}

bool DataSet::passesFilter(const Row& row) const {
    return !m_filtered || !m_filter || m_filter->matches(row.values.constData());
}

bool DataSet::lessThan(const Row* a, const Row* b) const {
    int c = 0;
    for (int field : m_indexFields) {
        c = compareForIndex(a->values.at(field), b->values.at(field), m_index->caseInsensitive);
        if (c != 0)
            break;
    }
    if (c == 0)
        c = a->id < b->id ? -1 : (a->id > b->id ? 1 : 0);
    // A descending ordering is the exact reverse of the ascending one, ties included.
    return m_index->descending ? c > 0 : c < 0;
}

void DataSet::rebuildView() {
    m_view.clear();
    m_view.reserve(m_rows.size());
    for (const auto& row : m_rows)
        if (passesFilter(*row))
            m_view.push_back(row.get());
    if (m_index)
        std::sort(m_view.begin(), m_view.end(),
                  [this](const Row* a, const Row* b) { return lessThan(a, b); });
}

int DataSet::placeInView(Row* row) {
    if (!passesFilter(*row))
        return -1;
    if (!m_index) {
        m_view.push_back(row);
        return static_cast<int>(m_view.size()) - 1;
    }
    const auto at = std::upper_bound(m_view.begin(), m_view.end(), row,
                                     [this](const Row* a, const Row* b) { return lessThan(a, b); });
    const auto placed = m_view.insert(at, row); // may reallocate: begin() only after it
    return static_cast<int>(placed - m_view.begin());
}

int DataSet::viewIndexOf(const Row* row) const {
    const auto it = std::find(m_view.begin(), m_view.end(), row);
    return it == m_view.end() ? -1 : static_cast<int>(it - m_view.begin());
}

} // namespace rtb

namespace rtb {

void DataSet::rowsChanged() {
    ++m_changeCount;
    if (m_listener)
        m_listener(Change::Rows);
}

void DataSet::viewChanged() {
    if (m_listener)
        m_listener(Change::View);
}

} // namespace rtb
