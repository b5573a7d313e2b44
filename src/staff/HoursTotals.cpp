#include "HoursTotals.h"

#include "data/DataSet.h"

#include <QVariant>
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
bool readRow(const QList<QVariant>& values, const HoursColumns& c, const CountingWindow& w,
             int& empId, HoursRowValues& row) {
    const QVariant& start = values.at(c.date);
    const QVariant& end = values.at(c.dateEnd);
    if (isEmpty(start) || isEmpty(end))
        return false;
    row.date = numberOf(start);
    row.dateEnd = numberOf(end);
    if (row.date >= w.WE || row.dateEnd <= w.WS)
        return false;
    const QVariant& id = values.at(c.empId);
    if (isEmpty(id))
        return false;
    empId = integerOf(id);
    const QVariant& hours = values.at(c.hours);
    row.hours = isEmpty(hours) ? 0.0f : static_cast<float>(numberOf(hours));
    const QVariant& tags = values.at(c.tags);
    if (isEmpty(tags))
        row.tags.clear();
    else
        row.tags = tags.toString();
    return true;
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

    // One accumulator per distinct employee ID of the view, with the first record holding it.
    struct Accumulator {
        DataSet::Bookmark record;
        float EmployeeHours;
    };
    std::vector<Accumulator> accumulators;
    QHash<int, int> byId;
    byId.reserve(CDSEmp.recordCount());
    {
        CurrentRowGuard keep(CDSEmp);
        const int idField = CDSEmp.field(u"ID");
        for (CDSEmp.first(); !CDSEmp.eof(); CDSEmp.next()) {
            const QVariant id = CDSEmp.value(idField);
            if (isEmpty(id) || byId.contains(id.toInt()))
                continue;
            byId.insert(id.toInt(), static_cast<int>(accumulators.size()));
            accumulators.push_back({CDSEmp.bookmark(), 0.0f});
        }
    }

    // Each employee's rows are met in stored order, so grouping by employee in one pass adds
    // exactly as a walk over all rows per employee would.
    const HoursColumns columns(CDSHours);
    HoursRowValues row;
    int empId = 0;
    auto count = [&](const QList<QVariant>& values) {
        if (!readRow(values, columns, window, empId, row))
            return;
        const auto it = byId.constFind(empId);
        if (it == byId.constEnd())
            return;
        Accumulator& a = accumulators[it.value()];
        a.EmployeeHours = addHoursRow(a.EmployeeHours, row, window, tags);
    };
    if (!CDSHours.filtered() && CDSHours.indexName().isEmpty()) {
        for (int i = 0; i < CDSHours.storedRowCount(); ++i)
            count(CDSHours.storedRow(i));
    } else {
        CurrentRowGuard keep(CDSHours);
        QList<QVariant> values(CDSHours.fieldCount());
        for (CDSHours.first(); !CDSHours.eof(); CDSHours.next()) {
            for (int f = 0; f < values.size(); ++f)
                values[f] = CDSHours.value(f);
            count(values);
        }
    }

    CurrentRowGuard keep(CDSEmp);
    const int hoursField = CDSEmp.field(u"Hours");
    for (const Accumulator& a : accumulators) {
        CDSEmp.gotoBookmark(a.record);
        const QVariant old = CDSEmp.value(hoursField);
        // An unchanged total is not written again, so recomputing alone changes nothing stored.
        if (!isEmpty(old) && static_cast<float>(old.toDouble()) == a.EmployeeHours)
            continue;
        CDSEmp.edit();
        CDSEmp.setValue(hoursField, static_cast<double>(a.EmployeeHours));
        CDSEmp.post();
    }
}

bool updateHours(DataSet& CDSEmp, DataSet& CDSHours, const DataSet& CDSTags,
                 const CountingWindow& window) {
    if (!CDSEmp.active() || !CDSHours.active() || CDSHours.isNull(u"EmpID"))
        return false;
    const int empId = CDSHours.asInteger(u"EmpID");
    postPending(CDSEmp);
    const DataSet::Bookmark before = CDSEmp.bookmark();
    if (!CDSEmp.locate(u"ID", empId)) {
        if (CDSEmp.bookmarkValid(before))
            CDSEmp.gotoBookmark(before);
        return false;
    }
    calculateHours(CDSEmp, CDSHours, CDSTags, window);
    return true;
}

} // namespace rtb
