#include "ShiftWarnings.h"

#include "AvailabilityRule.h"
#include "data/DataSet.h"
#include "data/DateTimeUtil.h"
#include "schedule/Schedule.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace rtb {

namespace {

constexpr int kNoEmployee = -1;

bool isNullValue(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

// The weekday (Monday 1 ... Sunday 7) of a stored date-time as the board takes it: a hair below
// midnight is the next day. Counted from day 0, a Saturday, without going through local time,
// which reads the time zone on every call.
int weekdayOf(double dateTime) {
    const auto day = static_cast<qint64>(std::floor(dateTime + 1e-9));
    return int(((day + 5) % 7 + 7) % 7) + 1;
}

// The employee columns the warnings read, looked up once.
struct EmployeeColumns {
    int id, fname, lname;
    std::array<int, 7> allDay{}, from{}, to{};
    explicit EmployeeColumns(const DataSet& t)
        : id(t.field(u"ID")), fname(t.field(u"FName")), lname(t.field(u"LName")) {
        for (int d = 0; d < 7; ++d) {
            const QString prefix = Availability::weekdayPrefix(d + 1);
            allDay[size_t(d)] = t.field(QString(prefix + QLatin1String("AllDay")));
            from[size_t(d)] = t.field(QString(prefix + QLatin1String("From")));
            to[size_t(d)] = t.field(QString(prefix + QLatin1String("To")));
        }
    }
    template <class Row> int idOf(const Row& row) const {
        const QVariant v = row.at(id);
        return isNullValue(v) ? kNoEmployee : v.toInt();
    }
    template <class Row> EmployeeFacts facts(const Row& row) const {
        EmployeeFacts f;
        f.name = row.at(fname).toString() + u' ' + row.at(lname).toString();
        for (size_t d = 0; d < 7; ++d) {
            f.allDay[d] = row.at(allDay[d]);
            f.from[d] = row.at(from[d]);
            f.to[d] = row.at(to[d]);
        }
        return f;
    }
};

struct HoursColumns {
    int key, empId, date, dateEnd, hours, tags;
    explicit HoursColumns(const DataSet& t)
        : key(t.field(u"Key")), empId(t.field(u"EmpID")), date(t.field(u"Date")),
          dateEnd(t.field(u"DateEnd")), hours(t.field(u"Hours")), tags(t.field(u"Tags")) {}

    template <class Row> int employeeOf(const Row& row) const {
        const QVariant id = row.at(empId);
        return isNullValue(id) ? kNoEmployee : id.toInt();
    }
    // False for a row without start or end: it is no shift the board can show.
    template <class Row> bool read(const Row& row, WarnedShift& shift) const {
        if (isNullValue(row.at(date)) || isNullValue(row.at(dateEnd)))
            return false;
        shift.key = row.at(key).toString();
        shift.start = row.at(date).toDouble();
        shift.end = row.at(dateEnd).toDouble();
        shift.hours =
            isNullValue(row.at(hours)) ? 0.0f : static_cast<float>(row.at(hours).toDouble());
        shift.tags = isNullValue(row.at(tags)) ? QString() : row.at(tags).toString();
        return true;
    }
};

void markOverlaps(const std::vector<WarnedShift>& shifts, const std::vector<size_t>& byStart,
                  QHash<QString, ShiftWarning>& out, int empId) {
    const auto mark = [&](const WarnedShift& s, const WarnedShift& other) {
        ShiftWarning& w = out[s.key];
        w.empId = empId;
        if (!(w.kinds & ShiftWarning::Overlap)) {
            w.kinds |= ShiftWarning::Overlap;
            w.otherStart = other.start;
            w.otherEnd = other.end;
        }
    };
    for (size_t a = 0; a < byStart.size(); ++a) {
        const WarnedShift& s1 = shifts[byStart[a]];
        for (size_t b = a + 1; b < byStart.size(); ++b) {
            const WarnedShift& s2 = shifts[byStart[b]];
            if (!(s2.start < s1.end))
                break; // starts at or after s1's end, as every later one does
            if (s1.start < s2.end) {
                mark(s1, s2);
                mark(s2, s1);
            }
        }
    }
}

// The shifts in order of start; equal starts keep their stored order.
std::vector<size_t> orderOfStart(const std::vector<WarnedShift>& shifts) {
    std::vector<size_t> byStart(shifts.size());
    std::iota(byStart.begin(), byStart.end(), size_t(0));
    std::ranges::stable_sort(byStart, {}, [&](size_t i) { return shifts[i].start; });
    return byStart;
}

// Marks the shifts that take the employee over the limit (see employeeWarnings()) in `out`.
void addOverLimit(int empId, const std::vector<WarnedShift>& shifts,
                  const std::vector<size_t>& byStart, const CountingWindow& window, int limit,
                  const TimeTagTable& tags, QHash<QString, ShiftWarning>& out, float* total) {
    // The total as the hours totals count it: the rows reaching into the window, in stored
    // order.
    const auto counts = [&window](const WarnedShift& s) {
        return s.start < window.WE && s.end > window.WS;
    };
    const auto add = [&](float H, const WarnedShift& s) {
        return addHoursRow(H, HoursRowValues{s.start, s.end, s.hours, s.tags}, window, tags);
    };
    float H = 0;
    for (const WarnedShift& s : shifts)
        if (counts(s))
            H = add(H, s);
    if (total)
        *total = H;
    if (limit <= 0 || !(H > float(limit)))
        return;
    std::vector<size_t> inWindow;
    for (size_t i : byStart)
        if (counts(shifts[i]))
            inWindow.push_back(i);
    float running = 0;
    size_t first = inWindow.size();
    std::vector<float> reached(inWindow.size());
    for (size_t k = 0; k < inWindow.size(); ++k) {
        running = add(running, shifts[inWindow[k]]);
        reached[k] = running;
        if (first == inWindow.size() && running > float(limit))
            first = k;
    }
    if (first == inWindow.size()) {
        // Tags brought the running total back under the limit: the last shift takes it over.
        first = inWindow.size() - 1;
        reached[first] = H;
    }
    for (size_t k = first; k < inWindow.size(); ++k) {
        ShiftWarning& w = out[shifts[inWindow[k]].key];
        w.empId = empId;
        w.kinds |= ShiftWarning::OverLimit;
        w.reached = reached[k];
    }
}

} // namespace

QHash<QString, ShiftWarning> employeeWarnings(int empId, const std::vector<WarnedShift>& shifts,
                                              const EmployeeFacts* facts,
                                              const CountingWindow& window, int limit,
                                              const TimeTagTable& tags, float* total) {
    QHash<QString, ShiftWarning> out;
    const std::vector<size_t> byStart = orderOfStart(shifts);
    markOverlaps(shifts, byStart, out, empId);

    if (facts) {
        for (const WarnedShift& s : shifts) {
            const int day = weekdayOf(s.start);
            const size_t d = size_t(day - 1);
            if (Availability::availableIn(facts->allDay[d], facts->from[d], facts->to[d], s.start,
                                          s.end, false))
                continue;
            ShiftWarning& w = out[s.key];
            w.empId = empId;
            w.kinds |= ShiftWarning::Unavailable;
            w.weekday = day;
            if (!isNullValue(facts->from[d]) && !isNullValue(facts->to[d])) {
                w.windowFrom = facts->from[d];
                w.windowTo = facts->to[d];
            }
        }
    }

    addOverLimit(empId, shifts, byStart, window, limit, tags, out, total);
    return out;
}

template <class ValueOf>
void ShiftWarnings::KeptRows::readAll(const DataSet& table, ValueOf valueOf) {
    clear();
    const size_t n = size_t(table.storedRowCount());
    stamps.reserve(n);
    values.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        stamps.push_back(table.storedRowStamp(int(i)));
        values.push_back(valueOf(int(i)));
    }
}

template <class ValueOf, class Seen>
bool ShiftWarnings::KeptRows::update(const DataSet& table, ValueOf valueOf, Seen seen,
                                     size_t mostRows) {
    // A row's stamp changes whenever it is posted: rows whose stamps are still those kept are
    // unchanged.
    const size_t n = size_t(table.storedRowCount());
    const size_t old = stamps.size();
    const auto same = [&](size_t i, size_t j) { return table.storedRowStamp(int(i)) == stamps[j]; };
    size_t head = 0;
    while (head < n && head < old && same(head, head))
        ++head;
    if (head == n && n == old)
        return true;
    size_t tail = 0;
    while (tail < n - head && tail < old - head && same(n - 1 - tail, old - 1 - tail))
        ++tail;
    if ((old - tail - head) + (n - tail - head) > mostRows)
        return false;
    for (size_t j = head; j < old - tail; ++j)
        seen(values[j]);
    std::vector<quint64> newStamps;
    std::vector<int> newValues;
    for (size_t i = head; i < n - tail; ++i) {
        newStamps.push_back(table.storedRowStamp(int(i)));
        newValues.push_back(valueOf(int(i)));
        seen(newValues.back());
    }
    const auto from = ptrdiff_t(head);
    const auto to = ptrdiff_t(old - tail);
    stamps.erase(stamps.begin() + from, stamps.begin() + to);
    values.erase(values.begin() + from, values.begin() + to);
    stamps.insert(stamps.begin() + from, newStamps.begin(), newStamps.end());
    values.insert(values.begin() + from, newValues.begin(), newValues.end());
    return true;
}

// ---- kept between changes ------------------------------------------------------------------

ShiftWarnings::ShiftWarnings(Schedule& schedule, std::function<CountingWindow()> window,
                             QObject* parent)
    : QObject(parent), m_schedule(schedule), m_window(std::move(window)) {
    connect(&schedule, &Schedule::hoursChanged, this, &ShiftWarnings::hoursChanged);
    connect(&schedule, &Schedule::employeesChanged, this, &ShiftWarnings::employeesChanged);
    connect(&schedule, &Schedule::tagsChanged, this, &ShiftWarnings::tagsChanged);
    connect(&schedule, &Schedule::opened, this, &ShiftWarnings::judgeAll);
    connect(&schedule, &Schedule::closed, this, [this] {
        m_allPending = false;
        forget();
        tell();
    });
}

void ShiftWarnings::setLimit(int hours) {
    hours = std::max(hours, 0);
    if (hours == m_limit)
        return;
    m_limit = hours;
    judgeOverLimit();
}

void ShiftWarnings::tagsChanged() {
    if (m_allPending) {
        tell(); // the whole judging to come reads this change too
        return;
    }
    // Tags act only on the totals, so only on the marks over the limit.
    TimeTagTable tags = TimeTagTable::fromTags(m_schedule.tags());
    const bool sameEffect = tags.sameEffect(m_tags);
    m_tags = std::move(tags);
    if (!sameEffect)
        judgeOverLimit();
}

void ShiftWarnings::tell() {
    ++m_generation;
    Q_EMIT changed();
}

void ShiftWarnings::windowChanged() {
    const CountingWindow w = m_window ? m_window() : CountingWindow{};
    if (w.WS != m_judgedWindow.WS || w.WE != m_judgedWindow.WE)
        judgeOverLimit();
}

void ShiftWarnings::judgeOverLimit() {
    const CountingWindow w = m_window ? m_window() : CountingWindow{};
    DataSet& hours = m_schedule.hours();
    // Only the marks over the limit depend on the window and the limit, and only for employees
    // with rows reaching into the old or the new window. Those rows are found by a range index
    // on their start; it gives view positions, which are the stored ones while the table is
    // neither filtered nor ordered.
    if (m_allPending || !hours.active() || hours.filtered() || !hours.indexName().isEmpty() ||
        m_hoursRows.size() != size_t(hours.storedRowCount())) {
        judgeAll();
        return;
    }
    hours.keepRangeIndex(u"Date", u"DateEnd");
    const auto rowsAround = [&hours](const CountingWindow& window) {
        // A row reaches into a window from less than the longest row before it; a day more
        // keeps rounding out of the question.
        return hours.recordsInRange(u"Date", window.WS - hours.longestSpan(u"Date") - 1, window.WE);
    };
    QSet<int> touched;
    if (w.WS != m_judgedWindow.WS || w.WE != m_judgedWindow.WE)
        for (int p : rowsAround(m_judgedWindow))
            touched.insert(m_hoursRows.values[size_t(p)]);
    std::vector<int> rows = rowsAround(w);
    std::ranges::sort(rows); // stored order, the order the totals count in
    for (int p : rows)
        touched.insert(m_hoursRows.values[size_t(p)]);
    touched.remove(kNoEmployee);
    m_judgedWindow = w;

    for (int empId : touched) {
        m_overLimit.remove(empId);
        for (const QString& key : m_overLimitKeysOf.take(empId)) {
            const auto it = m_byKey.find(key);
            if (it == m_byKey.end() || it->empId != empId)
                continue; // the shift changed hands since
            it->kinds &= quint8(~ShiftWarning::OverLimit);
            it->reached = 0;
            if (it->kinds == 0) {
                m_byKey.erase(it);
                m_keysOf[empId].removeOne(key);
            }
        }
    }
    QHash<int, std::vector<WarnedShift>> shifts;
    const HoursColumns c(hours);
    WarnedShift shift;
    for (int p : rows)
        if (touched.contains(m_hoursRows.values[size_t(p)]) && c.read(hours.storedValues(p), shift))
            shifts[m_hoursRows.values[size_t(p)]].push_back(shift);
    for (auto it = shifts.cbegin(); it != shifts.cend(); ++it) {
        QHash<QString, ShiftWarning> marked;
        float total = 0;
        addOverLimit(it.key(), it.value(), orderOfStart(it.value()), w, m_limit, m_tags, marked,
                     &total);
        if (m_limit > 0 && total > float(m_limit))
            m_overLimit.insert(it.key());
        QStringList& keys = m_keysOf[it.key()];
        QStringList& overLimitKeys = m_overLimitKeysOf[it.key()];
        for (auto m = marked.cbegin(); m != marked.cend(); ++m) {
            ShiftWarning& kept = m_byKey[m.key()];
            if (kept.kinds == 0)
                keys << m.key();
            overLimitKeys << m.key();
            kept.empId = it.key();
            kept.kinds |= ShiftWarning::OverLimit;
            kept.reached = m->reached;
        }
    }
    tell();
}

void ShiftWarnings::forget() {
    m_hoursRows.clear();
    m_facts.clear();
    m_byKey.clear();
    m_keysOf.clear();
    m_overLimitKeysOf.clear();
    m_overLimit.clear();
}

void ShiftWarnings::readFacts(QSet<int>* touched) {
    const DataSet& emp = m_schedule.employees();
    QHash<int, EmployeeFacts> facts;
    m_empRows.clear();
    if (emp.active()) {
        const EmployeeColumns c(emp);
        m_empRows.readAll(emp, [&](int i) { return c.idOf(emp.storedValues(i)); });
        facts.reserve(qsizetype(m_empRows.size()));
        for (size_t i = 0; i < m_empRows.size(); ++i) {
            const int id = m_empRows.values[i];
            if (id != kNoEmployee && !facts.contains(id))
                facts.insert(id, c.facts(emp.storedValues(int(i))));
        }
    }
    if (touched) {
        for (auto it = facts.cbegin(); it != facts.cend(); ++it) {
            const auto old = m_facts.constFind(it.key());
            if (old == m_facts.cend() || !(old.value() == it.value()))
                touched->insert(it.key());
        }
        for (auto it = m_facts.cbegin(); it != m_facts.cend(); ++it)
            if (!facts.contains(it.key()))
                touched->insert(it.key());
    }
    m_facts = std::move(facts);
}

bool ShiftWarnings::readChangedFacts(QSet<int>& touched) {
    const DataSet& emp = m_schedule.employees();
    if (!emp.active())
        return false;
    // As for the hours rows: only the span between the unchanged start and end is read. The
    // totals written into employee rows post a few of them after each change of hours. Each
    // ID of the span is then looked for from the first row on, so that the first row of an ID
    // given twice keeps giving its facts: past a few rows, reading everything costs less.
    constexpr size_t kMostRead = 64;
    const EmployeeColumns c(emp);
    QSet<int> ids;
    if (!m_empRows.update(
            emp, [&](int i) { return c.idOf(emp.storedValues(i)); },
            [&](int id) { ids.insert(id); }, kMostRead))
        return false;
    ids.remove(kNoEmployee);
    const std::vector<int>& rowIds = m_empRows.values;
    for (const int id : std::as_const(ids)) {
        const auto first = std::ranges::find(rowIds, id);
        if (first == rowIds.end()) {
            if (m_facts.remove(id))
                touched.insert(id);
            continue;
        }
        EmployeeFacts facts = c.facts(emp.storedValues(int(first - rowIds.begin())));
        const auto kept = m_facts.find(id);
        if (kept == m_facts.end() || !(*kept == facts)) {
            m_facts.insert(id, std::move(facts));
            touched.insert(id);
        }
    }
    return true;
}

void ShiftWarnings::judgeAll() {
    m_allPending = true;
    tell();
}

void ShiftWarnings::judgeAllNow() {
    m_allPending = false;
    // About as many shifts as last time are marked again: grown once, not step by step.
    const qsizetype marked = m_byKey.size();
    forget();
    m_byKey.reserve(marked);
    const DataSet& hours = m_schedule.hours();
    m_tags = TimeTagTable::fromTags(m_schedule.tags());
    m_judgedWindow = m_window ? m_window() : CountingWindow{};
    readFacts(nullptr);
    QSet<int> all;
    if (hours.active()) {
        const HoursColumns c(hours);
        m_hoursRows.readAll(hours, [&](int i) { return c.employeeOf(hours.storedValues(i)); });
        all = QSet<int>(m_hoursRows.values.begin(), m_hoursRows.values.end());
    }
    all.remove(kNoEmployee);
    judge(all);
}

void ShiftWarnings::hoursChanged() {
    if (m_allPending) {
        tell(); // the whole judging to come reads this change too
        return;
    }
    const DataSet& hours = m_schedule.hours();
    if (!hours.active()) {
        if (m_hoursRows.size() > 0)
            judgeAll();
        return;
    }
    // Only the span between the unchanged start and end is looked at.
    const HoursColumns c(hours);
    QSet<int> touched;
    m_hoursRows.update(
        hours, [&](int i) { return c.employeeOf(hours.storedValues(i)); },
        [&](int empId) { touched.insert(empId); });
    touched.remove(kNoEmployee);
    if (touched.isEmpty())
        return;
    judge(touched);
    tell();
}

void ShiftWarnings::employeesChanged() {
    if (m_allPending) {
        tell(); // the whole judging to come reads this change too
        return;
    }
    QSet<int> touched;
    if (!readChangedFacts(touched))
        readFacts(&touched);
    if (touched.isEmpty())
        return;
    judge(touched);
    tell();
}

void ShiftWarnings::judge(const QSet<int>& employees) {
    if (employees.isEmpty())
        return;
    QHash<int, std::vector<WarnedShift>> shifts;
    const DataSet& hours = m_schedule.hours();
    if (hours.active()) {
        const HoursColumns c(hours);
        // A change touches an employee or two: their IDs compared one by one beat a set
        // lookup for each of the many rows.
        const std::vector<int> few = employees.size() <= 4
                                         ? std::vector<int>(employees.cbegin(), employees.cend())
                                         : std::vector<int>();
        const auto touched = [&](int empId) {
            return few.empty() ? employees.contains(empId)
                               : std::ranges::find(few, empId) != few.end();
        };
        WarnedShift s;
        for (size_t i = 0; i < m_hoursRows.size(); ++i)
            if (touched(m_hoursRows.values[i]) && c.read(hours.storedValues(int(i)), s))
                shifts[m_hoursRows.values[i]].push_back(s);
    }
    for (int empId : employees) {
        // A shift that changed hands since is the other employee's now: it stays.
        for (const QString& key : m_keysOf.take(empId))
            if (const auto it = m_byKey.find(key); it != m_byKey.end() && it->empId == empId)
                m_byKey.erase(it);
        m_overLimitKeysOf.remove(empId);
        m_overLimit.remove(empId);
        const auto it = shifts.constFind(empId);
        if (it == shifts.cend())
            continue;
        const auto facts = m_facts.constFind(empId);
        float total = 0;
        const QHash<QString, ShiftWarning> marked =
            employeeWarnings(empId, it.value(), facts == m_facts.cend() ? nullptr : &*facts,
                             m_judgedWindow, m_limit, m_tags, &total);
        if (m_limit > 0 && total > float(m_limit))
            m_overLimit.insert(empId);
        QStringList& keys = m_keysOf[empId];
        for (auto w = marked.cbegin(); w != marked.cend(); ++w) {
            m_byKey.insert(w.key(), w.value());
            keys << w.key();
            if (w->kinds & ShiftWarning::OverLimit)
                m_overLimitKeysOf[empId] << w.key();
        }
    }
}

} // namespace rtb
