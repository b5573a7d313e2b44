#pragma once

#include "PositionLayers.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace rtb {

class DataSet;
class Schedule;
class StaffPrompts;

// The "Filter Employees" entries: "All" and one check entry per position (at most fifteen,
// bound in order to Filter1 ... Filter15). Applies the checked entries to the employee list
// (the filter of CDSEmp) and to the board (the layer value it offers through
// layerValueChanged). Works on the schedule's position list.
class PositionFilters : public QObject {
    Q_OBJECT

public:
    static constexpr int kMaxEntries = kPositionFilterEntries;

    struct Entry {
        QString name;    // the position exactly as stored in Level
        int command = 0; // k of Filterk, 1 to 15
        bool checked = false;
    };

    // The maximum message goes to `prompts`.
    PositionFilters(Schedule& schedule, StaffPrompts& prompts, QObject* parent = nullptr);

    const QList<Entry>& entries() const { return m_entries; }
    bool allChecked() const { return m_all; }
    int layerValue() const { return m_layerValue; }

    // The entries for the names already in PositionList (read from the settings), numbering
    // restarted: the first gets Filter1.
    void addFiltersForPositions();
    // Empties PositionList and removes every position entry; the next one gets Filter1.
    void clearPositions();
    // The entry for `FilterCaption`, which has just been appended to PositionList. A name
    // beyond the fifteenth gets the maximum message and no entry.
    void addFilter(const QString& FilterCaption);

    // A click on an entry: toggles its check mark, then runs its handler.
    void clickAll();
    void clickEntry(int place); // place 1 ... entries().size()

    // The handlers, run after the click has toggled the check mark.
    void showAllPositions();
    void applyFilterEntry(int place);
    void filterPlanner();
    void filterEmployees();

    // The list filter for the given names (exact, case-sensitive match of Level).
    static QString filterExpression(const QStringList& names);

Q_SIGNALS:
    // The board's layer value: 0 shows every shift, otherwise the shifts sharing a bit.
    void layerValueChanged(int value);
    // Entries came or went.
    void entriesChanged();
    // A check mark changed.
    void checksChanged();

private:
    void setLayerValue(int value);

    Schedule& m_schedule;
    DataSet& m_emp;
    StaffPrompts& m_prompts;
    QList<Entry> m_entries;
    int m_counter = 0;
    bool m_all = true;
    int m_layerValue = 0;
};

} // namespace rtb
