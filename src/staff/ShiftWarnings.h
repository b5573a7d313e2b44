#pragma once

#include "HoursTotals.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <vector>

namespace rtb {

class DataSet;
class Schedule;

// One shift as the warnings read it: an hours row with its start and end.
struct WarnedShift {
    QString key;
    double start = 0;
    double end = 0;
    float hours = 0;
    QString tags;
};

// What the warnings need to know of an employee: the name they show and the weekly
// availability ("Mon" ... "Sun": AllDay, From, To as stored).
struct EmployeeFacts {
    QString name;
    std::array<QVariant, 7> allDay, from, to;

    bool operator==(const EmployeeFacts&) const = default;
};

// Why one shift is marked. Only the reasons in `kinds` carry meaning.
struct ShiftWarning {
    enum Kind : quint8 { Overlap = 1, Unavailable = 2, OverLimit = 4 };
    quint8 kinds = 0;
    int empId = 0;
    double otherStart = 0, otherEnd = 0; // Overlap: the first other shift it overlaps
    int weekday = 0;                     // Unavailable: 1 (Monday) to 7, of the shift's start
    QVariant windowFrom, windowTo;       // Unavailable: the window of that day, null if none
    float reached = 0;                   // OverLimit: the total this shift takes the week to
};

// The warnings of one employee's shifts, by shift key. `shifts` are the employee's hours rows
// in stored order (the order the totals count them in); `facts` is null when the employee has
// no row. Rules:
// - overlap: s1 < e2 and s2 < e1 (shifts that only touch do not overlap);
// - unavailable: the availability rule for the weekday of the shift's start, both ends inside
//   the window (its end inclusive), or AllDay;
// - over the limit (limit > 0): the employee's total for the window, counted as the hours
//   totals count it, is above the limit; marked from the first shift, in order of start, at
//   which the running total goes over it, or the last shift when tags bring it back under.
QHash<QString, ShiftWarning> employeeWarnings(int empId, const std::vector<WarnedShift>& shifts,
                                              const EmployeeFacts* facts,
                                              const CountingWindow& window, int limit,
                                              const TimeTagTable& tags, float* total = nullptr);

// The warnings of the open schedule's shifts, kept between changes: a change of hours rows or
// employees is judged again only for the employees it touches; a new counting window or a new
// limit, or tags that act differently on hours, judge again only the marks over the limit;
// opening judges all again.
// Follows the schedule's signals and tells `changed()`.
class ShiftWarnings : public QObject {
    Q_OBJECT

public:
    static constexpr int kDefaultLimit = 40;

    // `window` gives the totals' counting window; call windowChanged() when it moves.
    ShiftWarnings(Schedule& schedule, std::function<CountingWindow()> window,
                  QObject* parent = nullptr);

    int limit() const { return m_limit; }
    // Hours in a week; 0 turns the limit off.
    void setLimit(int hours);

    // Null when the shift with this key is not marked.
    const ShiftWarning* find(const QString& key) const {
        judgePending();
        if (m_byKey.isEmpty())
            return nullptr;
        const auto it = m_byKey.constFind(key);
        return it == m_byKey.constEnd() ? nullptr : &it.value();
    }
    bool isEmpty() const {
        judgePending();
        return m_byKey.isEmpty();
    }
    // Counts the changes told: what was read of the warnings before stays true while it is the
    // same.
    quint64 generation() const { return m_generation; }
    bool overLimit(int empId) const {
        judgePending();
        return m_overLimit.contains(empId);
    }
    QString employeeName(int empId) const {
        judgePending();
        return m_facts.value(empId).name;
    }
    // Every shift marked, for tests that compare with a fresh computation.
    const QHash<QString, ShiftWarning>& all() const {
        judgePending();
        return m_byKey;
    }

public Q_SLOTS:
    // Judges the marks over the limit again when the counting window is not the one last
    // judged.
    void windowChanged();
    // Reads everything again, when the warnings are next asked for: opening, a new window and a
    // new limit, told one after another, are judged once.
    void judgeAll();

Q_SIGNALS:
    void changed();

private:
    void judgePending() const {
        if (m_allPending)
            const_cast<ShiftWarnings*>(this)->judgeAllNow();
    }
    void judgeAllNow();
    // The marks over the limit judged again, for a new counting window or a new limit.
    void judgeOverLimit();
    void hoursChanged();
    void employeesChanged();
    void tagsChanged();
    void forget();
    void readFacts(QSet<int>* touched);
    // Reads only the employee rows posted since the last read; false when too many changed.
    bool readChangedFacts(QSet<int>& touched);
    void judge(const QSet<int>& employees);
    void tell();

    Schedule& m_schedule;
    std::function<CountingWindow()> m_window;
    int m_limit = kDefaultLimit;
    // A table's rows as last read, in stored order: each row's stamp (which names the row as
    // posted) and one number read from it.
    struct KeptRows {
        std::vector<quint64> stamps;
        std::vector<int> values;
        size_t size() const { return stamps.size(); }
        void clear() {
            stamps.clear();
            values.clear();
        }
        // Reads every row of `table`; `valueOf(i)` gives stored row i's number.
        template <class ValueOf> void readAll(const DataSet& table, ValueOf valueOf);
        // Brings the rows up to `table`, reading again only the span between the unchanged
        // start and end; `seen` is given the number of every row of the span, removed or read.
        // Changes nothing and gives false when the span holds more than `mostRows` rows, those
        // kept and those read together.
        template <class ValueOf, class Seen>
        bool update(const DataSet& table, ValueOf valueOf, Seen seen, size_t mostRows = size_t(-1));
    };

    // Everything is to be judged again before it is read: so too for warnings made over a
    // schedule already open.
    bool m_allPending = true;
    KeptRows m_hoursRows;              // by the employee of each hours row
    KeptRows m_empRows;                // by the ID of each employee row
    QHash<int, EmployeeFacts> m_facts; // from the first row of each ID
    TimeTagTable m_tags;
    CountingWindow m_judgedWindow;
    QHash<QString, ShiftWarning> m_byKey;
    QHash<int, QStringList> m_keysOf;          // the marked shifts of each employee
    QHash<int, QStringList> m_overLimitKeysOf; // those of them marked over the limit
    QSet<int> m_overLimit;
    quint64 m_generation = 0;
};

} // namespace rtb
