#pragma once

#include "staff/PositionTemplates.h"

#include <QAbstractListModel>
#include <QStringList>
#include <functional>

namespace rtb {

class Schedule;

// The entries of the "Create Templates" panel: one per position, dragged onto the board to make
// an open slot for that position. An opened schedule gets the entries its settings name
// (`startUpCaptions`, "Error" for a name that is missing there); afterwards the entries follow
// the schedule's position list: a position that comes gets its entry at the end, one that
// leaves takes its entry with it. Entries that name no position stay until removed.
class PositionTemplateEntries : public QAbstractListModel, public PositionTemplates {
    Q_OBJECT

public:
    // Qt::DisplayRole is the caption, the position's name.
    enum Role { DescriptionRole = Qt::UserRole + 1 };

    explicit PositionTemplateEntries(Schedule& schedule, QObject* parent = nullptr);

    // The captions for a schedule that has just opened; without it, its positions.
    std::function<QStringList()> startUpCaptions;

    static QString descriptionOf(const QString& position) {
        return position + QStringLiteral(" Position Template Item");
    }

    const QStringList& captions() const { return m_captions; }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // A position entered for the first time: its entry at the end, unless it has one.
    void addTemplateItem(const QString& position) override;
    // Takes the first entry with that caption away; false when there is none.
    bool removeEntry(const QString& caption);

private:
    void opened();
    void closed();
    void positionsChanged();
    void append(const QString& caption);

    Schedule& m_schedule;
    QStringList m_captions;
    // The position list as last seen, to tell the names that came and went.
    QStringList m_positions;
};

} // namespace rtb
