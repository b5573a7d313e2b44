#pragma once

#include "shell/ui/HelpContext.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QTime>
#include <functional>
#include <span>

class QAction;
class QActionGroup;
class QDateTimeEdit;
class QWidget;

namespace rtb {

class BoardController;
class RibbonSpinEdit;

// A command or control and the ribbon group it belongs to.
struct RibbonEntry {
    QString group;
    QAction* action = nullptr;
    QWidget* widget = nullptr;
    bool large = false;
};

// The board's ribbon commands and controls: navigation and the planning week, the view
// settings, the shift duration, styles, time line and workweek. They show the values kept in
// the workspace and change them through the controller.
class BoardCommands : public QObject {
    Q_OBJECT

public:
    BoardCommands(BoardController& board, QWidget* window);

    QList<RibbonEntry> entries() const { return m_entries; }
    // Shows the stored values (after start-up or a schedule switch) without running handlers.
    void syncFromSettings();
    QAction* action(const QString& objectName) const;
    RibbonSpinEdit* spin(const QString& objectName) const;
    QDateTimeEdit* picker() const { return m_picker; }

    // Stores a chosen style in the schedule settings (the workspace does it).
    std::function<void(int)> chooseStyle;
    // Runs the workweek dialog; true on OK with the chosen day (empty: none) and time.
    std::function<bool(QString& day, QTime& time)> runWorkweekDialog;

    void runWorkweekDialogCommand();
    void updateWorkweekCaptions();

private:
    struct Command;
    static std::span<const Command> commandTable();
    void addCommand(const Command& command);
    QAction* makeAction(const QString& name, const QString& text, const QString& group, int help,
                        bool large = false);
    RibbonSpinEdit* makeSpin(const QString& name, const QString& caption, int min, int max,
                             const QString& group, int help);
    void showPicker();
    void followSchedule();

    BoardController& m_board;
    QWidget* m_window;
    QList<RibbonEntry> m_entries;
    QDateTimeEdit* m_picker = nullptr;
    // The exclusive choices of a ribbon group: styles, time line.
    QHash<QString, QActionGroup*> m_choices;
};

} // namespace rtb
