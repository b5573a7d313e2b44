#pragma once

#include "BoardCommands.h"

#include <QObject>

class QAction;
class QClipboard;

namespace rtb {

class BoardPlacing;

// The "Planner Edit" commands: cut, copy and paste of one board item through the system
// clipboard. Cut and copy are enabled while an item is selected, paste while the clipboard
// holds a board item; both follow the selection and the clipboard as they change.
class PlannerEditCommands : public QObject {
    Q_OBJECT

public:
    PlannerEditCommands(BoardPlacing& placing, QWidget* window);

    QList<RibbonEntry> entries() const { return m_entries; }
    QAction* action(const QString& objectName) const;

    void cutItem();
    void copyItem();
    void pasteItem();
    // Enables the commands from the selection and the clipboard.
    void updateEnabled();

private:
    QAction* makeAction(const QString& name, const QString& text, const QString& tipTitle,
                        const QString& tipText);

    BoardPlacing& m_placing;
    QWidget* m_window;
    QList<RibbonEntry> m_entries;
    QAction* m_cut = nullptr;
    QAction* m_copy = nullptr;
    QAction* m_paste = nullptr;
};

} // namespace rtb
