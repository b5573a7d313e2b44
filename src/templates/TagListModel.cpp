/*
 * A list model over the tags table's non-deleted rows, rebuilt only when reload() is called.
 * reload() reads the rows again through tagEntries and compares them with the copy it holds. It
 * does nothing when they are equal, and only reports changed data when the same IDs are in the
 * same order. Any other change resets the model.
 */
#include "TagListModel.h"

#include <algorithm>

namespace rtb {

TagListModel::TagListModel(const DataSet& CDSTags, QObject* parent)
    : QAbstractListModel(parent), m_tags(CDSTags) {}

int TagListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

QVariant TagListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const TagEntry& e = m_entries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return e.caption;
    case Qt::ToolTipRole:
    case DescriptionRole:
        return e.description;
    case ImageRole:
        return e.image;
    case TagIdRole:
        return e.id;
    default:
        return {};
    }
}

int TagListModel::rowOf(int id) const {
    for (int row = 0; row < m_entries.size(); ++row)
        if (m_entries.at(row).id == id)
            return row;
    return -1;
}

void TagListModel::reload() {
    QList<TagEntry> entries = tagEntries(m_tags);
    // Unchanged rows send no signal at all, so reloading on every schedule notice costs nothing in
    // the view.
    if (entries == m_entries)
        return;
    // A changed caption or icon keeps the rows (and the panel's scroll place) as they are.
    const bool sameTags =
        entries.size() == m_entries.size() &&
        std::equal(entries.cbegin(), entries.cend(), m_entries.cbegin(),
                   [](const TagEntry& a, const TagEntry& b) { return a.id == b.id; });
    // This branch always has at least one row: two empty lists are equal and return above, so
    // index(rowCount() - 1) is valid.
    if (sameTags) {
        m_entries = std::move(entries);
        Q_EMIT dataChanged(index(0), index(rowCount() - 1));
        return;
    }
    // Any added, removed or reordered tag resets the whole model instead of computing row moves.
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

} // namespace rtb
