#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>

namespace rtb {

class Schedule;

// The entries of the "Templates" panel: one per template set, the table's last row first. The
// model reads CDSTemplate whenever the schedule tells that its sets changed or that it opened or
// closed; it reads the stored rows, so the table's current row never moves for it.
class TemplateSetListModel : public QAbstractListModel {
    Q_OBJECT

public:
    // Qt::DisplayRole is the set's name.
    enum Role { DescriptionRole = Qt::UserRole + 1, SetIdRole };

    struct Entry {
        int id = 0;
        QString name;
        QString description;
    };

    explicit TemplateSetListModel(Schedule& schedule, QObject* parent = nullptr);

    const QList<Entry>& entries() const { return m_entries; }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

public Q_SLOTS:
    void reload();

private:
    Schedule& m_schedule;
    QList<Entry> m_entries;
};

} // namespace rtb
