#include "HoursTotals.h"

#include "data/DataSet.h"

#include <QSet>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <vector>

namespace rtb {

namespace {

// The running totals are 32-bit floats: every addition is rounded when it is stored.
inline float addRounded(float H, double x) {
    return static_cast<float>(static_cast<double>(H) + x);
}

bool isEmpty(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

TimeTag::Op opOf(const QString& word) {
    if (word == QLatin1String("Add"))
        return TimeTag::Op::Add;
    if (word == QLatin1String("Subtract"))
        return TimeTag::Op::Subtract;
    if (word == QLatin1String("Equals"))
        return TimeTag::Op::Equals;
    return TimeTag::Op::None;
}

// Restores a table's current row when the computation is left, also by an exception.
class CurrentRowGuard {
public:
    explicit CurrentRowGuard(DataSet& table) : m_table(table), m_mark(table.bookmark()) {}
    ~CurrentRowGuard() {
        try {
            if (m_table.active() && m_table.bookmarkValid(m_mark))
                m_table.gotoBookmark(m_mark);
        } catch (...) {
        }
    }
    CurrentRowGuard(const CurrentRowGuard&) = delete;
    CurrentRowGuard& operator=(const CurrentRowGuard&) = delete;

private:
    DataSet& m_table;
    DataSet::Bookmark m_mark;
};

void postPending(DataSet& table) {
    if (table.state() == DataSet::State::Edit || table.state() == DataSet::State::Insert)
        table.post();
}

struct HoursColumns {
    int empId, date, dateEnd, hours, tags;
    explicit HoursColumns(const DataSet& t)
        : empId(t.field(u"EmpID")), date(t.field(u"Date")), dateEnd(t.field(u"DateEnd")),
          hours(t.field(u"Hours")), tags(t.field(u"Tags")) {}
};

// Numbers are read without the general conversion machinery: the columns hold int and double.
inline double numberOf(const QVariant& v) {
    return v.typeId() == QMetaType::Double ? *static_cast<const double*>(v.constData())
                                           : v.toDouble();
}
inline int integerOf(const QVariant& v) {
    return v.typeId() == QMetaType::Int ? *static_cast<const int*>(v.constData()) : v.toInt();
}

// Reads one stored hours row; false for a row that cannot count in the window: no employee,
// start or end, or a span wholly before or after it (such a row adds nothing in any case).
template <typename Values>
bool readRow(const Values& values, const HoursColumns& c, const CountingWindow& w, int& empId,
             HoursRowValues& row) {
    const QVariant start = values.at(c.date);
    const QVariant end = values.at(c.dateEnd);
    if (isEmpty(start) || isEmpty(end))
        return false;
    row.date = numberOf(start);
    row.dateEnd = numberOf(end);
    if (row.date >= w.WE || row.dateEnd <= w.WS)
        return false;
    const QVariant id = values.at(c.empId);
    if (isEmpty(id))
        return false;
    empId = integerOf(id);
    const QVariant hours = values.at(c.hours);
    row.hours = isEmpty(hours) ? 0.0f : static_cast<float>(numberOf(hours));
    const QVariant tags = values.at(c.tags);
    if (isEmpty(tags))
        row.tags.clear();
    else
        row.tags = tags.toString();
    return true;
}

// Rows of an unfiltered table without an ordering are its stored rows in stored order.
bool inStoredOrder(const DataSet& table) {
    return !table.filtered() && table.indexName().isEmpty();
}

// Adds what one stored hours row gives to its employee's total. Returns the employee, or
// `none` when the row adds nothing in the window.
template <typename Values>
int countRow(const Values& values, const HoursColumns& columns, const CountingWindow& window,
             const TimeTagTable& tags, QHash<int, float>& totals, int none = -1) {
    HoursRowValues row;
    int empId = 0;
    if (!readRow(values, columns, window, empId, row))
        return none;
    float& H = totals[empId];
    H = addHoursRow(H, row, window, tags);
    return empId;
}

// Writes each total to the first record of its employee in the view of CDSEmp, where the stored
// value differs. Employees without a total get 0; employees outside the view keep their value.
void writeTotals(DataSet& CDSEmp, const QHash<int, float>& totals) {
    struct Write {
        int pos;
        DataSet::Bookmark mark;
        float hours;
    };
    std::vector<Write> writes;
    const int idField = CDSEmp.field(u"ID");
    const int hoursField = CDSEmp.field(u"Hours");
    {
        CurrentRowGuard keep(CDSEmp);
        QSet<int> seen;
        seen.reserve(CDSEmp.recordCount());
        int pos = 0;
        for (CDSEmp.first(); !CDSEmp.eof(); CDSEmp.next(), ++pos) {
            const QVariant id = CDSEmp.value(idField);
            if (isEmpty(id))
                continue;
            const int key = integerOf(id);
            if (seen.contains(key))
                continue;
            seen.insert(key);
            const float total = totals.value(key, 0.0f);
            const QVariant old = CDSEmp.value(hoursField);
            // An unchanged total is not written again, so recomputing alone changes nothing
            // stored.
            if (!isEmpty(old) && static_cast<float>(numberOf(old)) == total)
                continue;
            writes.push_back({pos, CDSEmp.bookmark(), total});
        }
    }
    if (writes.empty())
        return;
    CurrentRowGuard keep(CDSEmp);
    const auto write = [&](const Write& w) {
        CDSEmp.edit();
        CDSEmp.setValue(hoursField, static_cast<double>(w.hours));
        CDSEmp.post();
    };
    // Many writes are made in one walk over the view, since every jump to a bookmark searches
    // the view. A total that moves its record (a filter on Hours) shifts the positions: once a
    // record is not where it was, the rest are found by their bookmarks.
    size_t k = 0;
    if (writes.size() > 4) {
        int pos = 0;
        for (CDSEmp.first(); k < writes.size() && !CDSEmp.eof(); CDSEmp.next(), ++pos) {
            if (pos != writes[k].pos)
                continue;
            if (CDSEmp.bookmark() != writes[k].mark)
                break;
            write(writes[k]);
            ++k;
        }
    }
    for (; k < writes.size(); ++k) {
        CDSEmp.gotoBookmark(writes[k].mark);
        write(writes[k]);
    }
}

} // namespace

TimeTagTable TimeTagTable::fromTags(const DataSet& CDSTags) {
    TimeTagTable table;
    if (!CDSTags.active())
        return table;
    const int id = CDSTags.field(u"ID");
    const int type = CDSTags.field(u"Type");
    const int adj1 = CDSTags.field(u"Adjustment1");
    const int adj2 = CDSTags.field(u"Adjustment2");
    const int adj3 = CDSTags.field(u"Adjustment3");
    for (int i = 0; i < CDSTags.storedRowCount(); ++i) {
        const QList<QVariant>& v = CDSTags.storedRow(i);
        if (isEmpty(v.at(id)))
            continue;
        const int key = v.at(id).toInt();
        if (table.m_tags.contains(key))
            continue;
        TimeTag tag;
        // An amount left empty is taken as no adjustment at all: the tag is skipped.
        if (!isEmpty(v.at(type)) && v.at(type).toBool() &&
            v.at(adj3).toString() == QLatin1String("Minutes") && !isEmpty(v.at(adj2))) {
            tag.op = opOf(v.at(adj1).toString());
            tag.hours = static_cast<float>(v.at(adj2).toInt() / 60.0);
        }
        table.m_tags.insert(key, tag);
    }
    return table;
}

bool TimeTagTable::sameEffect(const TimeTagTable& other) const {
    const auto actsIn = [](const TimeTagTable& a, const TimeTagTable& b) {
        for (auto it = a.m_tags.cbegin(); it != a.m_tags.cend(); ++it) {
            if (it->op == TimeTag::Op::None)
                continue;
            const TimeTag* same = b.find(it.key());
            if (!same || same->op != it->op || same->hours != it->hours)
                return false;
        }
        return true;
    };
    return actsIn(*this, other) && actsIn(other, *this);
}

const TimeTag* TimeTagTable::find(int id) const {
    const auto it = m_tags.constFind(id);
    return it == m_tags.constEnd() ? nullptr : &it.value();
}

float applyTimeTags(float H, float S, const CountingWindow& w, const HoursRowValues& row,
                    const TimeTagTable& tags) {
    for (QStringView piece : QStringView(row.tags).split(u',')) {
        bool ok = false;
        const int id = piece.toInt(&ok);
        if (!ok)
            continue;
        const TimeTag* tag = tags.find(id);
        if (!tag)
            continue;
        const double m = tag->hours;
        switch (tag->op) {
        case TimeTag::Op::Add:
            if (row.dateEnd <= w.WE)
                H = addRounded(H, m);
            break;
        case TimeTag::Op::Subtract:
            if (row.dateEnd <= w.WE)
                H = addRounded(H, -m);
            break;
        case TimeTag::Op::Equals:
            H = addRounded(H, -static_cast<double>(S));
            if (w.WS <= row.date && row.date <= w.WE)
                H = addRounded(H, m);
            break;
        case TimeTag::Op::None:
            break;
        }
    }
    return H;
}

float addHoursRow(float H, const HoursRowValues& row, const CountingWindow& w,
                  const TimeTagTable& tags) {
    double part = 0;
    bool stored = false;
    if (w.WS <= row.date && row.date < w.WE) {
        if (row.dateEnd > w.WE) {
            part = (w.WE - row.date) * 24.0; // reaches into the next window
        } else {
            stored = true; // wholly inside: the row's own length counts
        }
    } else if (row.date < w.WS && w.WS < row.dateEnd) {
        // Began in the previous window; a row longer than the whole window is cut at its end.
        part = (std::min(row.dateEnd, w.WE) - w.WS) * 24.0;
    } else {
        return H;
    }
    float S;
    if (stored) {
        H = addRounded(H, row.hours);
        S = row.hours;
    } else {
        H = addRounded(H, part);
        S = static_cast<float>(part);
    }
    if (!row.tags.isEmpty())
        H = applyTimeTags(H, S, w, row, tags);
    return H;
}

void calculateHours(DataSet& CDSEmp, DataSet& CDSHours, const DataSet& CDSTags,
                    const CountingWindow& window) {
    if (!CDSEmp.active() || !CDSHours.active())
        return;
    postPending(CDSEmp);
    postPending(CDSHours);
    const TimeTagTable tags = TimeTagTable::fromTags(CDSTags);
    const HoursColumns columns(CDSHours);
    QHash<int, float> totals;
    if (inStoredOrder(CDSHours)) {
        for (int i = 0; i < CDSHours.storedRowCount(); ++i)
            countRow(CDSHours.storedValues(i), columns, window, tags, totals);
    } else {
        CurrentRowGuard keep(CDSHours);
        QList<QVariant> values(CDSHours.fieldCount());
        for (CDSHours.first(); !CDSHours.eof(); CDSHours.next()) {
            for (int f = 0; f < values.size(); ++f)
                values[f] = CDSHours.value(f);
            countRow(values, columns, window, tags, totals);
        }
    }
    writeTotals(CDSEmp, totals);
}

namespace {

// Makes the employee of the hours table's current row the current employee. False, with the
// list where it was, when the row has no employee or the list does not hold it.
bool gotoEmployeeOfHoursRow(DataSet& CDSEmp, const DataSet& CDSHours) {
    if (!CDSEmp.active() || !CDSHours.active() || CDSHours.isNull(u"EmpID"))
        return false;
    const int empId = CDSHours.asInteger(u"EmpID");
    postPending(CDSEmp);
    const DataSet::Bookmark before = CDSEmp.bookmark();
    if (CDSEmp.locate(u"ID", empId))
        return true;
    if (CDSEmp.bookmarkValid(before))
        CDSEmp.gotoBookmark(before);
    return false;
}

} // namespace

bool updateHours(DataSet& CDSEmp, DataSet& CDSHours, const DataSet& CDSTags,
                 const CountingWindow& window) {
    if (!gotoEmployeeOfHoursRow(CDSEmp, CDSHours))
        return false;
    calculateHours(CDSEmp, CDSHours, CDSTags, window);
    return true;
}

// ---- totals kept between computations ------------------------------------------------------

void HoursTotals::forget() {
    m_hoursTable = nullptr;
    m_tagsTable = nullptr;
    m_rows = {};
    m_totals.clear();
}

bool HoursTotals::remembers(const DataSet& CDSHours, const DataSet& CDSTags,
                            const CountingWindow& window) const {
    return m_hoursTable == &CDSHours && m_tagsTable == &CDSTags &&
           m_tagsChangeCount == CDSTags.changeCount() && m_window.WS == window.WS &&
           m_window.WE == window.WE;
}

void HoursTotals::walkAll(const DataSet& CDSHours, const DataSet& CDSTags,
                          const CountingWindow& window) {
    forget();
    m_tags = TimeTagTable::fromTags(CDSTags);
    m_window = window;
    const HoursColumns columns(CDSHours);
    m_rows.reserve(CDSHours.storedRowCount());
    for (int i = 0; i < CDSHours.storedRowCount(); ++i)
        m_rows.push_back(
            {CDSHours.storedRowStamp(i),
             countRow(CDSHours.storedValues(i), columns, window, m_tags, m_totals, kNotCounted)});
    m_hoursTable = &CDSHours;
    m_tagsTable = &CDSTags;
    m_tagsChangeCount = CDSTags.changeCount();
    m_hoursChangeCount = CDSHours.changeCount();
}

bool HoursTotals::remembersAllButWindow(const DataSet& CDSHours, const DataSet& CDSTags) const {
    return m_hoursTable == &CDSHours && m_tagsTable == &CDSTags &&
           m_tagsChangeCount == CDSTags.changeCount() &&
           m_hoursChangeCount == CDSHours.changeCount() &&
           m_rows.size() == size_t(CDSHours.storedRowCount()) &&
           CDSHours.recordCount() == CDSHours.storedRowCount();
}

void HoursTotals::countWindow(DataSet& CDSHours, const CountingWindow& window) {
    // A row reaches into a window from less than the longest row before it (a day more keeps
    // rounding out of the question); the rows of the table's own order are its view's.
    CDSHours.keepRangeIndex(u"Date", u"DateEnd");
    const auto rowsAround = [&CDSHours](const CountingWindow& w) {
        std::vector<int> rows =
            CDSHours.recordsInRange(u"Date", w.WS - CDSHours.longestSpan(u"Date") - 1, w.WE);
        std::ranges::sort(rows);
        return rows;
    };
    const HoursColumns columns(CDSHours);
    // Rows of the old window count no more; those of the new one count, in stored order, as
    // the full walk counts them.
    for (int p : rowsAround(m_window))
        m_rows[size_t(p)].empId = kNotCounted;
    m_window = window;
    m_totals.clear();
    for (int p : rowsAround(window))
        m_rows[size_t(p)].empId =
            countRow(CDSHours.storedValues(p), columns, m_window, m_tags, m_totals, kNotCounted);
}

void HoursTotals::countAgain(const DataSet& CDSHours) {
    const HoursColumns columns(CDSHours);
    const auto employeeOf = [&](const DataSet::StoredValues& values) {
        HoursRowValues row;
        int empId = 0;
        return readRow(values, columns, m_window, empId, row) ? empId : kNotCounted;
    };
    QSet<int> touched;
    const auto touch = [&touched](const StoredRow& r) {
        if (r.empId != kNotCounted)
            touched.insert(r.empId);
    };
    const auto same = [&](int i, size_t j) {
        return CDSHours.storedRowStamp(i) == m_rows[j].stamp;
    };
    const auto remember = [&](int i) {
        return StoredRow{CDSHours.storedRowStamp(i), employeeOf(CDSHours.storedValues(i))};
    };

    // Lines the table's rows up with those remembered. A remembered row whose stamp the table
    // still shows is unchanged; the others were removed, added or edited in between. After
    // this, every remembered row is the table's row at its place.
    constexpr int kLookAhead = 8;
    const int n = CDSHours.storedRowCount();
    int changed = 0;
    int i = 0;
    size_t j = 0;
    while (i < n && j < m_rows.size()) {
        if (same(i, j)) {
            ++i;
            ++j;
            continue;
        }
        // A table read anew or rewritten shares nothing: walking it all is quicker.
        if (++changed > kLookAhead && changed > n / 8) {
            walkAll(CDSHours, *m_tagsTable, m_window);
            return;
        }
        int removed = 0;
        for (int k = 1; k <= kLookAhead && j + k < m_rows.size() && !removed; ++k)
            if (same(i, j + k))
                removed = k;
        if (removed) {
            std::for_each(m_rows.begin() + j, m_rows.begin() + j + removed, touch);
            m_rows.erase(m_rows.begin() + j, m_rows.begin() + j + removed);
            continue;
        }
        int added = 0;
        for (int k = 1; k <= kLookAhead && i + k < n && !added; ++k)
            if (same(i + k, j))
                added = k;
        if (added) {
            std::vector<StoredRow> rows;
            for (int k = 0; k < added; ++k) {
                rows.push_back(remember(i + k));
                touch(rows.back());
            }
            m_rows.insert(m_rows.begin() + j, rows.begin(), rows.end());
            i += added;
            j += added;
            continue;
        }
        touch(m_rows[j]);
        m_rows[j] = remember(i);
        touch(m_rows[j]);
        ++i;
        ++j;
    }
    std::for_each(m_rows.begin() + j, m_rows.end(), touch);
    m_rows.erase(m_rows.begin() + j, m_rows.end());
    for (; i < n; ++i) {
        m_rows.push_back(remember(i));
        touch(m_rows.back());
    }
    m_hoursChangeCount = CDSHours.changeCount();

    // The touched employees are counted again from their rows in stored order, as the full walk
    // counts them.
    if (touched.isEmpty())
        return;
    for (int id : std::as_const(touched))
        m_totals.remove(id);
    HoursRowValues row;
    int empId = 0;
    for (size_t p = 0; p < m_rows.size(); ++p) {
        const StoredRow& r = m_rows[p];
        if (r.empId == kNotCounted || !touched.contains(r.empId))
            continue;
        readRow(CDSHours.storedValues(int(p)), columns, m_window, empId, row);
        float& H = m_totals[empId];
        H = addHoursRow(H, row, m_window, m_tags);
    }
}

void HoursTotals::calculate(DataSet& CDSEmp, DataSet& CDSHours, const DataSet& CDSTags,
                            const CountingWindow& window) {
    if (!CDSEmp.active() || !CDSHours.active()) {
        forget();
        return;
    }
    postPending(CDSEmp);
    postPending(CDSHours);
    if (!inStoredOrder(CDSHours)) {
        forget();
        calculateHours(CDSEmp, CDSHours, CDSTags, window);
        return;
    }
    if (!remembers(CDSHours, CDSTags, window)) {
        if (remembersAllButWindow(CDSHours, CDSTags))
            countWindow(CDSHours, window);
        else
            walkAll(CDSHours, CDSTags, window);
    } else if (m_hoursChangeCount != CDSHours.changeCount())
        countAgain(CDSHours);
    writeTotals(CDSEmp, m_totals);
}

bool HoursTotals::update(DataSet& CDSEmp, DataSet& CDSHours, const DataSet& CDSTags,
                         const CountingWindow& window) {
    if (!gotoEmployeeOfHoursRow(CDSEmp, CDSHours))
        return false;
    calculate(CDSEmp, CDSHours, CDSTags, window);
    return true;
}

} // namespace rtb
