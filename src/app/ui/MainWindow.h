#pragma once

#include "app/Workspace.h"

#include <QMainWindow>

class QAction;
class QLabel;
class QMenu;
class QPrinter;

namespace rtb {

class BoardFeature;
class NewScheduleDialog;
struct DragSource;
struct RibbonEntry;
class EmployeesFeature;
class ReportCommands;
class Ribbon;
class SidePanelBar;
class TagsFeature;
class TemplatesFeature;
class UnixSignalWatcher;

// The main window: ribbon, side panels and the board area around the open schedule.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    Workspace& workspace() { return m_workspace; }
    Ribbon* ribbon() const { return m_ribbon; }
    SidePanelBar* sidePanels() const { return m_sidePanels; }
    // The area right of the side panels where the board lives.
    QWidget* boardArea() const { return m_boardArea; }
    EmployeesFeature* employees() const { return m_employees; }
    TemplatesFeature* templates() const { return m_templates; }
    BoardFeature* board() const { return m_board; }
    TagsFeature* tags() const { return m_tags; }
    ReportCommands* reports() const { return m_reports; }
    // The report work table CDSTemp: closed and empty between reports, never stored.
    DataSet& reportWorkTable() { return m_CDSTemp; }

    // Start-up: the schedule (or the wizard), then the window from its settings. An error is
    // shown in a message box and the window opens with what loaded.
    void startUp();

    // How the wizard is run; tests replace it.
    std::function<FirstRunAnswers()> runWizard;

    // Saves the open schedule. On failure tells the user which file and why; returns whether
    // the program may go on to close (saved, or the user chose to close without saving).
    bool saveBeforeClose();

    // Prints the board on the printer the user chose.
    void printBoardOn(QPrinter& printer);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void buildRibbon();
    void buildApplicationMenu();
    // Undo and Redo in the application menu, on the Home page and on their keys.
    void buildUndoActions();
    void rebuildRecentList();
    void updateTitle();
    void applyWindowPlacement();
    void applySidePanels();
    // The frame the window manager draws around the client area (none before it has).
    QMargins frameMargins() const;
    void placeFrame(const QRect& frame);
    // The stored bounds, or the design size centred, brought onto the screens.
    QRect fittedFrame(QMargins frame) const;
    WindowPlacement currentPlacement() const;
    void showError(const QString& message);
    void switchSchedule(const QString& name);
    void reopenSchedule();
    void newSchedule();
    void openSchedule();
    // Offers to take a recent entry whose schedule is gone off the list; true if it is gone.
    bool dropStaleEntry(const QString& name);
    // After New or a switch the window shows the schedule now open and nothing of the last.
    void showOpenedSchedule();
    // A side panel entry dropped on the Delete image.
    void deleteEntry(const DragSource& source);
    void requestClose();
    void connectViews();
    void placeInRibbon(const QList<RibbonEntry>& entries);
    // Gives the window the look of the schedule's style when it changed.
    void showLook();

    Workspace m_workspace;
    DataSet m_CDSTemp;
    Ribbon* m_ribbon = nullptr;
    SidePanelBar* m_sidePanels = nullptr;
    BoardFeature* m_board = nullptr;
    EmployeesFeature* m_employees = nullptr;
    TagsFeature* m_tags = nullptr;
    TemplatesFeature* m_templates = nullptr;
    ReportCommands* m_reports = nullptr;
    QWidget* m_boardArea = nullptr;
    QMenu* m_recentMenu = nullptr;
    NewScheduleDialog* m_newDialog = nullptr;
    QAction* m_recentSeparator = nullptr;
    QList<QAction*> m_recentActions;
    UnixSignalWatcher* m_signals = nullptr;
    int m_look = -1; // the style whose look the window has
    bool m_closing = false;
    bool m_started = false;
    bool m_closeRequested = false;
    // Placed before the window manager drew its frame: placed again once the frame is known.
    bool m_placeWhenFramed = false;
};

} // namespace rtb
