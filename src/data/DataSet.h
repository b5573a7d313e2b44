#pragma once

#include "ColumnStore.h"
#include "FieldDef.h"
#include "FilterExpression.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace rtb {

// An in-memory table: typed columns with nulls, a current row, edit/insert buffers, named
// orderings, a filter, bookmarks, an autoinc key counter and calculated columns. Every
// operation that the program's handlers do on a table goes through here.
//
// Errors (a required column left empty, an operation on a closed table, ...) are thrown as
// DataError with the text that is shown to the user.
class DataSet {
public:
    enum class State { Inactive, Browse, Edit, Insert };
    using Bookmark = quint64; // 0 is no bookmark

    explicit DataSet(Schema schema);
    ~DataSet();
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;

    const Schema& schema() const { return m_schema; }
    const QString& name() const { return m_schema.name; }

    // Lifecycle. createDataSet() opens the table empty; close() drops every row (and any
    // pending edit) and keeps the key counter only until the next createDataSet().
    void createDataSet();
    void close();
    bool active() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    void emptyDataSet();

    // Columns. Indices from 0 in column order; calculated columns follow the stored ones.
    int fieldCount() const { return m_schema.fields.size(); }
    const FieldDef& fieldDef(int index) const { return m_schema.fields.at(index); }
    int fieldIndex(QStringView name) const; // -1 when there is no such column
    int field(QStringView name) const;      // throws when there is no such column

    // Navigation over the current view (filter and ordering applied).
    void first();
    void next();
    void prior();
    void last();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool isEmpty() const { return m_view.empty(); }
    int recordCount() const { return static_cast<int>(m_view.size()); }
    int recNo() const { return m_pos; } // 0-based position in the view, -1 when empty
    bool locate(QStringView fieldName, const QVariant& value);
    Bookmark bookmark() const;
    bool bookmarkValid(Bookmark mark) const;
    void gotoBookmark(Bookmark mark); // throws when the row is gone or not in the view

    // Values of the current row (of the edit buffer while editing).
    QVariant value(int field) const;
    QVariant value(QStringView name) const { return value(this->field(name)); }
    bool isNull(int field) const;
    bool isNull(QStringView name) const { return isNull(field(name)); }
    QString asString(QStringView name) const;
    int asInteger(QStringView name) const;
    double asFloat(QStringView name) const;
    bool asBoolean(QStringView name) const;
    void setValue(int field, const QVariant& value);
    void setValue(QStringView name, const QVariant& value) { setValue(field(name), value); }
    void clearValue(QStringView name) { setValue(field(name), QVariant()); }

    // Editing. A row appended or edited is posted by post(), or before another row is moved
    // to or another append/insert/edit begins.
    void append();
    void insert();
    void edit();
    void post();
    void cancel();
    void remove(); // deletes the current row; the next row becomes current

    // Filter and ordering.
    void setFilter(const QString& expression);
    const QString& filter() const { return m_filterText; }
    void setFiltered(bool on);
    bool filtered() const { return m_filtered; }
    void setIndexName(const QString& name); // empty: rows in the order they were added
    const QString& indexName() const { return m_indexName; }

    // The stored rows in storage order, whatever the view: what a table file holds.
    int storedRowCount() const { return static_cast<int>(m_rows.size()); }
    QList<QVariant> storedRow(int index) const;
    QVariant storedValue(int index, int field) const {
        return m_store.value(m_rows[index]->slot, field);
    }
    // A stored row's values read one at a time, for walks over every row that read a few
    // columns of each.
    class StoredValues {
    public:
        QVariant at(int field) const { return m_table->storedValue(m_index, field); }

    private:
        friend class DataSet;
        StoredValues(const DataSet* table, int index) : m_table(table), m_index(index) {}
        const DataSet* m_table;
        int m_index;
    };
    StoredValues storedValues(int index) const { return {this, index}; }
    // The columns themselves and a stored row's slot in them, for writers of table files.
    const ColumnStore& storedColumns() const { return m_store; }
    quint32 storedSlot(int index) const { return m_rows[index]->slot; }
    // Changes whenever the stored row's values may have changed (each post of it, a load);
    // never the same for two rows of the table, nor again for a row after it changed.
    quint64 storedRowStamp(int index) const { return m_rows[index]->stamp; }
    // Replaces all rows and opens the table. Values are taken as they are; the caller has put
    // them into column form.
    void loadRows(std::vector<QList<QVariant>>&& rows, int autoIncLast);
    int autoIncLast() const { return m_autoIncLast; }

    // A column that a table file holds and this program does not know (another tool added
    // it). It travels with its rows through a load and a save; nothing here shows or edits it.
    struct ForeignColumn {
        QString name;
        QString affinity;            // how its values are stored: "INTEGER", "TEXT", ... or empty
        bool holdsValues = false;    // a column of the rows, not only a description
        QList<QVariant> description; // its description (name, type, size, required, label), if any
    };
    // As loadRows(), with the foreign columns of the file and each row's values for those of
    // them that hold values (in the same order).
    void loadRows(std::vector<QList<QVariant>>&& rows, int autoIncLast,
                  QList<ForeignColumn> foreignColumns,
                  std::vector<QList<QVariant>>&& foreignValues);
    const QList<ForeignColumn>& foreignColumns() const { return m_foreignColumns; }
    // A stored row's values of the foreign columns; empty for a row added since the load.
    const QList<QVariant>& storedForeignValues(int index) const;

    // Reading a table file straight into the columns: beginLoad() drops every row,
    // appendLoadedRow() adds one with every value null, whose values are then set in the
    // column's own form through loadingColumns(); finishLoad() opens the table. A failed read
    // closes the table with close().
    void beginLoad(QList<ForeignColumn> foreignColumns, size_t expectedRows);
    quint32 appendLoadedRow(); // the row's slot in the columns
    void setLoadedForeignValues(quint32 slot, QList<QVariant> values);
    ColumnStore& loadingColumns() { return m_store; }
    void finishLoad(int autoIncLast);

    // Look-ups that stay fast on big tables; each follows every change of the rows, and asking
    // again for one that is kept does nothing.
    // A key index on a stored column: locate() on it finds its row in constant average time,
    // the same row the walk through the view finds.
    void keepKeyIndex(QStringView fieldName);
    // A range index on a numeric stored column. With `spanEndField` it also knows the longest
    // end - start of the rows (see longestSpan()).
    void keepRangeIndex(QStringView fieldName, QStringView spanEndField = {});
    bool hasRangeIndex(QStringView fieldName) const { return rangeIndexOn(fieldName) != nullptr; }
    // The view positions (see recNo()) of the rows in the view whose value lies in [from, to),
    // in value order; rows of equal value in the order they were added. Throws without a range
    // index on the column.
    std::vector<int> recordsInRange(QStringView fieldName, double from, double to);
    // The longest end - start of the rows holding both numbers; 0 when there is none.
    double longestSpan(QStringView fieldName) const;
    // Makes the row at this view position current.
    void setRecNo(int recNo);

    // Counts every change of stored rows.
    quint64 changeCount() const { return m_changeCount; }

    // What a listener is told: stored rows changed (posted, deleted, loaded, emptied, closed),
    // or the view changed (filter or ordering).
    enum class Change { Rows, View };
    // One listener, told after each change; the schedule that owns the table turns these into
    // its signals.
    void setChangeListener(std::function<void(Change)> listener) {
        m_listener = std::move(listener);
    }
    // Hands the listener over and leaves none, for work done on another thread.
    std::function<void(Change)> takeChangeListener() { return std::exchange(m_listener, {}); }

    // ---- recording and restoring, for undo ----
    // A change of the stored rows, with what it takes to reverse it exactly.
    struct RowChange {
        enum class Kind {
            Inserted, // row `id` put at `storageIndex` with `values`; the key counter moved
            Removed,  // row `id` taken from `storageIndex`; `values` and `foreignValues` it held
            Edited,   // row `id`'s `fields` went from `before` to `after`
            Reset,    // every row replaced (loaded, emptied, closed): nothing can be reversed
        };
        Kind kind = Kind::Reset;
        quint64 id = 0;
        int storageIndex = -1;
        QList<QVariant> values;
        QList<QVariant> foreignValues;
        QList<int> fields;
        QList<QVariant> before;
        QList<QVariant> after;
        int autoIncBefore = 0;
        int autoIncAfter = 0;
    };
    // Told every change of stored rows before the change listener; none when empty.
    void setRecorder(std::function<void(const RowChange&)> recorder) {
        m_recorder = std::move(recorder);
    }
    // The reversing operations. Each posts a pending edit first, keeps the current row where it
    // can, and tells the change listener (not the recorder). False, changing nothing, when the
    // row is not where the change left it.
    bool restoreRow(quint64 id, int storageIndex, const QList<QVariant>& values,
                    const QList<QVariant>& foreignValues);
    // Between these two the reversing operations leave the view as it is, and endRestores()
    // builds it once, for all of them: a step may put back hundreds of rows.
    void beginRestores();
    void endRestores();
    bool removeRowById(quint64 id);
    bool setRowValues(quint64 id, const QList<int>& fields, const QList<QVariant>& values);
    void setAutoIncLast(int value) { m_autoIncLast = value; }
    // The id by which the changes know a stored row; rows read again get new ones.
    quint64 storedRowId(int index) const { return m_rows[index]->id; }
    // An id no row of the table has had yet, for a row that is to come back later.
    quint64 reserveRowId() { return m_nextRowId++; }

private:
    // A row's values lie in m_store at its slot; rows live in m_rowSlots, whose elements never
    // move, so that views and indexes can point at them.
    struct Row {
        quint64 id;
        quint64 stamp;
        quint32 slot;
        mutable int viewPos = -1; // its place in m_view while m_viewNumbered (checked before use)
    };

    struct KeyIndex {
        int field;
        bool numeric;
        QMultiHash<size_t, Row*> rows; // by keyHash()
        int unusual = 0;               // rows whose value is not in column form: locate() walks
    };
    struct RangeEntry {
        double value;
        quint64 id;
        Row* row;
        bool operator<(const RangeEntry& o) const {
            return value < o.value || (value == o.value && id < o.id);
        }
    };
    struct RangeIndex {
        int field;
        int endField; // -1: no spans
        std::set<RangeEntry> entries;
        std::multiset<double> spans;
    };

    void requireActive() const;
    void checkBrowseMode(); // posts a pending append or edit
    void rebuildView();
    bool passesFilter(const Row& row) const;
    bool lessThan(const Row* a, const Row* b) const;
    int placeInView(Row* row);             // its view index, -1 when the filter hides it
    int replaceInView(int pos);            // an edited row of an ordered view; its new index
    int viewIndexOf(const Row* row) const; // -1 when the row is not in the view
    const Row* rowById(quint64 id) const;
    std::vector<Row*>::const_iterator storedRowAt(quint64 id) const; // end() when none
    void indexRow(Row* row);
    void unindexRow(Row* row);
    void clearIndexEntries();
    void fillKeyIndex(KeyIndex& key);
    // The row's bucket in the key index; inForm tells whether its value is in column form.
    size_t keyBucket(const KeyIndex& key, const Row* row, bool& inForm) const;
    void fillRangeIndex(RangeIndex& range);
    std::optional<RangeEntry> rangeEntry(const RangeIndex& range, Row* row) const;
    std::optional<double> rangeSpan(const RangeIndex& range, const Row* row) const;
    const RangeIndex* rangeIndexOn(QStringView fieldName) const;
    QList<QVariant> rowValues(const Row* row) const;
    QVariant calcValue(int calcIndex, const QList<QVariant>& values) const;
    QList<QVariant> newRowValues() const;
    Row* addRow(quint64 id); // values all null
    void freeRow(Row* row);
    void storeValues(Row* row, const QList<QVariant>& values,
                     const std::vector<bool>* onlyThese = nullptr);
    QVariant cell(const Row* row, int field) const { return m_store.value(row->slot, field); }
    void dropRows(); // closes without telling the listener
    void rowsChanged();
    void viewChanged();
    void record(RowChange&& change) const {
        if (m_recorder)
            m_recorder(change);
    }
    void recordReset() const;
    // After a restore: the view built anew, `current` kept current when it is still in it.
    void restoreView(const Row* current, int oldPos);
    const Row* currentForRestore() const; // the row to keep current after a restore
    // The stored row a restore changes, any pending edit posted first; null when the table is
    // closed or has no such row.
    Row* rowToRestore(quint64 id);

    Schema m_schema;
    QHash<QString, int> m_fieldByName; // lower-case name -> index
    State m_state = State::Inactive;
    ColumnStore m_store;
    std::deque<Row> m_rowSlots;                   // by slot
    std::vector<QList<QVariant>> m_foreignValues; // by slot, while foreign columns hold values
    std::vector<Row*> m_rows;                     // storage order
    quint64 m_nextStamp = 1;
    QList<ForeignColumn> m_foreignColumns;
    std::vector<Row*> m_view;           // filtered and ordered
    mutable bool m_viewNumbered = true; // every row of m_view knows its viewPos
    bool m_rowsInIdOrder = true;        // m_rows is sorted by id
    std::vector<KeyIndex> m_keyIndexes;
    std::vector<RangeIndex> m_rangeIndexes;
    int m_pos = -1;
    bool m_eof = true;
    bool m_bof = true;
    quint64 m_nextRowId = 1;
    int m_autoIncLast = 0;
    quint64 m_changeCount = 0;
    std::function<void(Change)> m_listener;
    std::function<void(const RowChange&)> m_recorder;
    bool m_restoring = false;              // between beginRestores() and endRestores()
    bool m_restoredAny = false;            // a reversing operation changed rows since
    const Row* m_restoreCurrent = nullptr; // the current row at beginRestores(), while it lives
    int m_restorePos = -1;

    // Edit and insert buffers.
    QList<QVariant> m_buffer;
    std::vector<bool> m_setInBuffer; // the buffer's values set since edit() began
    quint64 m_pendingId = 0;         // the id of the row being inserted
    int m_pendingStorageIndex = -1;  // where it goes on post (-1: at the end)
    int m_posBeforeInsert = -1;

    QString m_filterText;
    bool m_filtered = false;
    std::optional<FilterExpression> m_filter;

    QString m_indexName;
    const IndexDef* m_index = nullptr;
    std::vector<int> m_indexFields;
};

} // namespace rtb
