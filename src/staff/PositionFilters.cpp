#include "PositionFilters.h"

#include "PositionLayers.h"
#include "StaffPrompts.h"
#include "data/DataSet.h"
#include "data/FilterExpression.h"
#include "schedule/Schedule.h"

namespace rtb {

namespace {

const QString kCurrentOnly = QStringLiteral("Terminated = False");

} // namespace

PositionFilters::PositionFilters(Schedule& schedule, StaffPrompts& prompts, QObject* parent)
    : QObject(parent), m_schedule(schedule), m_emp(schedule.employees()), m_prompts(prompts) {}

void PositionFilters::addFiltersForPositions() {
    m_entries.clear();
    m_counter = 0;
    // As if each name had been appended and given its entry one after the other.
    const QStringList& positions = m_schedule.positions();
    for (int i = 0; i < positions.size(); ++i) {
        if (i + 1 > kMaxEntries) {
            m_prompts.showMessage(
                QStringLiteral("Maximum number of Positions / Employment Levels exceded."));
            continue;
        }
        m_entries.append(Entry{positions.at(i), ++m_counter, false});
    }
    Q_EMIT entriesChanged();
}

void PositionFilters::clearPositions() {
    m_schedule.clearPositions();
    m_entries.clear();
    m_counter = 0;
    Q_EMIT entriesChanged();
}

void PositionFilters::addFilter(const QString& FilterCaption) {
    if (m_schedule.positions().size() > kMaxEntries || m_counter >= kMaxEntries) {
        m_prompts.showMessage(
            QStringLiteral("Maximum number of Positions / Employment Levels exceded."));
        return;
    }
    m_entries.append(Entry{FilterCaption, ++m_counter, false});
    Q_EMIT entriesChanged();
}

void PositionFilters::clickAll() {
    m_all = !m_all;
    Q_EMIT checksChanged();
    showAllPositions();
}

void PositionFilters::clickEntry(int place) {
    if (place < 1 || place > m_entries.size())
        return;
    Entry& e = m_entries[place - 1];
    e.checked = !e.checked;
    Q_EMIT checksChanged();
    applyFilterEntry(place);
}

void PositionFilters::showAllPositions() {
    // The list and its totals follow the new filter once it is whole.
    const auto changes = m_schedule.changes();
    if (m_all) {
        setLayerValue(0);
        m_emp.setFiltered(false);
        m_emp.setFilter(kCurrentOnly);
        m_emp.setFiltered(true);
        for (Entry& e : m_entries)
            e.checked = false;
        Q_EMIT checksChanged();
    }
    // Unchecking "All" by itself leaves list and board as they are.
}

void PositionFilters::applyFilterEntry(int place) {
    if (place >= 1 && place <= m_entries.size() && m_entries.at(place - 1).checked) {
        m_all = false;
        Q_EMIT checksChanged();
    }
    filterPlanner();
}

void PositionFilters::filterPlanner() {
    if (m_all)
        return;
    // The bit the board gives the entry's name: with a name twice in the list both of its
    // entries show the same shifts, those of the employees the list then shows.
    int layer = 0;
    for (const Entry& e : m_entries)
        if (e.checked)
            layer |= positionLayer(m_schedule.positions(), e.name);
    setLayerValue(layer);
    filterEmployees();
}

QString PositionFilters::filterExpression(const QStringList& names) {
    if (names.isEmpty())
        return kCurrentOnly;
    QString expression = QStringLiteral("Terminated = False and Level = ");
    for (int i = 0; i < names.size(); ++i) {
        if (i > 0)
            expression += QStringLiteral("or Terminated = False and Level = ");
        // Quoted so that a name holding a quote still makes a valid expression.
        expression += FilterExpression::quoted(names.at(i));
    }
    return expression;
}

void PositionFilters::filterEmployees() {
    QStringList names;
    for (const Entry& e : m_entries)
        if (e.checked)
            names << e.name;
    if (names.isEmpty()) {
        m_all = true;
        Q_EMIT checksChanged();
    }
    m_emp.setFilter(filterExpression(names));
    m_emp.setFiltered(true);
}

void PositionFilters::setLayerValue(int value) {
    m_layerValue = value;
    Q_EMIT layerValueChanged(value);
}

} // namespace rtb
