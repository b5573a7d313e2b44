#pragma once

#include "TagRecords.h"

#include <QAbstractListModel>

namespace rtb {

class DataSet;

// The entries of the Schedule Tags panel, one row per tag not marked deleted in table order,
// as reload() last read them. The model does not watch the table: the panel reloads it when
// the schedule tells that its tags changed, opened or closed.
class TagListModel : public QAbstractListModel {
    Q_OBJECT

public:
    // Qt::DisplayRole is the caption (Name), Qt::ToolTipRole the description.
    enum Role {
        DescriptionRole = Qt::UserRole + 1, // Description
        ImageRole,                          // Image: the icon number
        TagIdRole,                          // ID
    };

    explicit TagListModel(const DataSet& CDSTags, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    const QList<TagEntry>& entries() const { return m_entries; }
    // The row of the tag `id`, -1 when it has no entry.
    int rowOf(int id) const;

public Q_SLOTS:
    void reload();

private:
    const DataSet& m_tags;
    QList<TagEntry> m_entries;
};

} // namespace rtb
