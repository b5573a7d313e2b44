/*
 * A list model of position captions kept in step with the Schedule's signals. Opening resets it
 * from startUpCaptions, or from the position list when that is not set; closing empties it. A
 * positions change compares the new list with the copy last seen. Rows are only inserted at the
 * end or removed one at a time, so views keep their other rows and their scroll place.
 */
#include "PositionTemplateEntries.h"

#include "schedule/Schedule.h"

namespace rtb {

PositionTemplateEntries::PositionTemplateEntries(Schedule& schedule, QObject* parent)
    : QAbstractListModel(parent), m_schedule(schedule) {
    connect(&schedule, &Schedule::opened, this, &PositionTemplateEntries::opened);
    connect(&schedule, &Schedule::closed, this, &PositionTemplateEntries::closed);
    connect(&schedule, &Schedule::positionsChanged, this,
            &PositionTemplateEntries::positionsChanged);
}

int PositionTemplateEntries::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_captions.size());
}

QVariant PositionTemplateEntries::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_captions.size())
        return {};
    const QString& caption = m_captions.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return caption;
    case DescriptionRole:
    case Qt::ToolTipRole:
        return descriptionOf(caption);
    default:
        return {};
    }
}

void PositionTemplateEntries::opened() {
    beginResetModel();
    // The position list is stored even when the captions come from startUpCaptions, so the next
    // change is compared with the schedule's real list rather than with the captions.
    m_positions = m_schedule.positions();
    m_captions = startUpCaptions ? startUpCaptions() : m_positions;
    endResetModel();
}

void PositionTemplateEntries::closed() {
    beginResetModel();
    m_captions.clear();
    m_positions.clear();
    endResetModel();
}

void PositionTemplateEntries::positionsChanged() {
    const QStringList now = m_schedule.positions();
    // Removals go first: each name no longer in the list loses its first entry with that caption,
    // and a name with no entry is skipped because removeEntry returns false.
    for (const QString& gone : std::as_const(m_positions))
        if (!now.contains(gone))
            removeEntry(gone);
    // A new name gets an entry through addTemplateItem, which skips it when a caption already
    // matches, so a position whose entry was already requested is not doubled.
    for (const QString& name : now)
        if (!m_positions.contains(name))
            addTemplateItem(name);
    m_positions = now;
}

void PositionTemplateEntries::addTemplateItem(const QString& position) {
    // The dialog adds the position and asks for its entry; whichever comes first makes it.
    if (!m_captions.contains(position))
        append(position);
}

void PositionTemplateEntries::append(const QString& caption) {
    const int row = int(m_captions.size());
    // An invalid parent is required because this is a flat list.
    beginInsertRows({}, row, row);
    m_captions << caption;
    endInsertRows();
}

bool PositionTemplateEntries::removeEntry(const QString& caption) {
    const int row = int(m_captions.indexOf(caption));
    if (row < 0)
        return false;
    beginRemoveRows({}, row, row);
    m_captions.removeAt(row);
    endRemoveRows();
    return true;
}

} // namespace rtb
