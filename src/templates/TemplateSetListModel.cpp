/*
 * A list model of the template sets in CDSTemplate. The constructor ties the schedule's
 * templatesChanged, opened and closed signals to reload. reload rebuilds the whole entry list from
 * the stored rows and swaps it in inside one model reset. data then serves the name, description
 * and set ID of each entry by role.
 */
#include "TemplateSetListModel.h"

#include "data/DataSet.h"
#include "schedule/Schedule.h"

namespace rtb {

TemplateSetListModel::TemplateSetListModel(Schedule& schedule, QObject* parent)
    : QAbstractListModel(parent), m_schedule(schedule) {
    connect(&schedule, &Schedule::templatesChanged, this, &TemplateSetListModel::reload);
    connect(&schedule, &Schedule::opened, this, &TemplateSetListModel::reload);
    connect(&schedule, &Schedule::closed, this, &TemplateSetListModel::reload);
    // Filled once here so that a schedule that is already open shows its sets before any signal
    // arrives.
    reload();
}

void TemplateSetListModel::reload() {
    QList<Entry> entries;
    const DataSet& sets = m_schedule.templates();
    // A closed table gives no entries, but the reset below still runs, so views empty out when the
    // schedule closes.
    if (sets.active()) {
        const int id = sets.field(u"ID");
        const int name = sets.field(u"Name");
        const int description = sets.field(u"Description");
        entries.reserve(sets.storedRowCount());
        // Walks the rows backwards: stored rows 0, 1 and 2 become entries 2, 1 and 0, so the last
        // stored row is listed first.
        for (int i = sets.storedRowCount() - 1; i >= 0; --i) {
            const QList<QVariant>& row = sets.storedRow(i);
            entries.append(
                {row.at(id).toInt(), row.at(name).toString(), row.at(description).toString()});
        }
    }
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

int TemplateSetListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant TemplateSetListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const Entry& e = m_entries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return e.name;
    case DescriptionRole:
    // The tooltip shows the same description text as DescriptionRole.
    case Qt::ToolTipRole:
        return e.description;
    case SetIdRole:
        return e.id;
    default:
        return {};
    }
}

} // namespace rtb
