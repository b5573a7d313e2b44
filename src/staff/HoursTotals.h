#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <limits>
#include <vector>

namespace rtb {

class DataSet;

// The span whose hours are totalled: [WS, WE) as stored date-times (days since 1899-12-30).
struct CountingWindow {
    double WS = 0;
    double WE = 0;
};

// A schedule tag as far as hours care: only "Time / Pay Adjustment" tags in "Minutes" act.
struct TimeTag {
    enum class Op { None, Add, Subtract, Equals };
    Op op = Op::None;
    float hours = 0; // Adjustment2 / 60, rounded to 32-bit float
};

// The time tags of a schedule by ID, read once per computation instead of one table search
// per tag piece. Every row counts, also those marked deleted: a deleted tag still applies to
// the shifts that carry it. When two rows share an ID the first one is taken.
class TimeTagTable {
public:
    TimeTagTable() = default;
    static TimeTagTable fromTags(const DataSet& CDSTags);
    // nullptr when no tag has this ID; a tag without effect on hours comes back with Op::None.
    const TimeTag* find(int id) const;
    void insert(int id, TimeTag tag) { m_tags.insert(id, tag); }
    // Whether both tables act alike on every hours row: the same IDs with an effect, each the
    // same. A tag without effect counts as no tag.
    bool sameEffect(const TimeTagTable& other) const;

private:
    QHash<int, TimeTag> m_tags;
};

// One hours row as the totals read it.
struct HoursRowValues {
    double date = 0;    // start
    double dateEnd = 0; // end
    float hours = 0;    // stored length
    QString tags;       // empty or a tag list such as "3,12"
};

// Applies the time tags of one hours row to the running total H. S is the part of the row
// just counted in this window. Pieces of the tag list that are no number or name no tag are
// skipped.
float applyTimeTags(float H, float S, const CountingWindow& window, const HoursRowValues& row,
                    const TimeTagTable& tags);

// Adds what one hours row gives to a running total: the part of the shift inside the window
// and then its time tags. Rows without start or end give nothing (the caller skips them).
// A row reaching past both ends of the window counts the window's length, no more.
float addHoursRow(float H, const HoursRowValues& row, const CountingWindow& window,
                  const TimeTagTable& tags);

// Recomputes the Hours of every employee in the current view (filter and ordering) of
// CDSEmp from the hours rows of CDSHours in their stored order, tags included. Employees
// outside the view keep their value. The current employee stays current.
void calculateHours(DataSet& CDSEmp, DataSet& CDSHours, const DataSet& CDSTags,
                    const CountingWindow& window);

// After an hours row was added or its tags changed (that row current in CDSHours): makes the
// row's employee the current one of the view and recomputes. Returns false, doing nothing,
// when the view has no such employee.
bool updateHours(DataSet& CDSEmp, DataSet& CDSHours, const DataSet& CDSTags,
                 const CountingWindow& window);

// The totals of one schedule, kept between computations so that a change is counted again only
// for the employees it touches. The first computation walks every hours row and remembers each
// stored row (by its stamp, which changes whenever the row is posted); a later one compares the
// table's rows with those remembered, reads again only the rows that were added, edited or removed,
// and counts again only their employees, in stored order. The totals written are, to the bit, those
// calculateHours() writes. A new counting window, changed tags, or an hours table that is filtered
// or ordered start over with a full walk. A new counting window over rows unchanged since is
// counted from the rows that reach into it, found by a range index on the hours rows' start.
class HoursTotals {
public:
    // As calculateHours().
    void calculate(DataSet& CDSEmp, DataSet& CDSHours, const DataSet& CDSTags,
                   const CountingWindow& window);
    // As updateHours().
    bool update(DataSet& CDSEmp, DataSet& CDSHours, const DataSet& CDSTags,
                const CountingWindow& window);
    // Drops what is remembered (the schedule was closed): the next computation walks all.
    void forget();

private:
    // What the comparison and the counting read of a remembered row, packed tight, since they
    // pass over every row.
    struct StoredRow {
        quint64 stamp; // the table's stamp of the row when read: its identity
        int empId;     // kNotCounted when the row adds nothing in the window
    };
    static constexpr int kNotCounted = std::numeric_limits<int>::min();

    bool remembers(const DataSet& CDSHours, const DataSet& CDSTags,
                   const CountingWindow& window) const;
    void walkAll(const DataSet& CDSHours, const DataSet& CDSTags, const CountingWindow& window);
    // Whether only the window changed since the rows were remembered.
    bool remembersAllButWindow(const DataSet& CDSHours, const DataSet& CDSTags) const;
    // Counts a new window from the rows the hours table's range index finds around it.
    void countWindow(DataSet& CDSHours, const CountingWindow& window);
    void countAgain(const DataSet& CDSHours);

    const DataSet* m_hoursTable = nullptr; // nullptr: nothing remembered
    const DataSet* m_tagsTable = nullptr;
    quint64 m_tagsChangeCount = 0;
    quint64 m_hoursChangeCount = 0;
    CountingWindow m_window;
    TimeTagTable m_tags;
    std::vector<StoredRow> m_rows; // the hours table's rows in stored order
    QHash<int, float> m_totals;    // by employee ID; an employee without rows has 0
};

} // namespace rtb
