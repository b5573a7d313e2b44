/*
 * Builds the main window (ribbon, side panels, board area) and hangs the board, report, template,
 * employee and tag features on the one Schedule held by m_workspace. It also runs every schedule
 * change: start-up, new, open, switch, reopen and close. The constructor only builds widgets and
 * connections; startUp must be called afterwards to read the workspace, possibly through the
 * first-run wizard, and show the schedule. Before each schedule change, the window placement and
 * side-panel state go into the workspace; the workspace call then runs inside runHandler, and the
 * views are refreshed afterwards. Window bounds are fitted to the screens twice: once at once, and
 * again in moveEvent when the window manager's frame is known.
 */
#include "MainWindow.h"

#include "AppLook.h"
#include "FirstRunWizard.h"
#include "NewScheduleDialog.h"
#include "OpenScheduleDialog.h"
#include "ReportCommands.h"
#include "Ribbon.h"
#include "SidePanelBar.h"
#include "UndoActions.h"
#include "WeeklyLimitSetting.h"
#include "app/UnixSignalWatcher.h"
#include "app/WindowFit.h"
#include "board/BoardPlacing.h"
#include "board/ui/BoardFeature.h"
#include "board/ui/BoardPrinting.h"
#include "board/ui/HelpViewer.h"
#include "board/ui/PlannerWidget.h"
#include "data/DataError.h"
#include "data/DateTimeUtil.h"
#include "data/Schemas.h"
#include "schedule/ScheduleHistory.h"
#include "shell/ui/CommandIcons.h"
#include "shell/ui/HelpContext.h"
#include "shell/ui/RunHandler.h"
#include "staff/PositionFilters.h"
#include "staff/ui/EmployeesFeature.h"
#include "templates/EntryDeletion.h"
#include "templates/TagIcons.h"
#include "templates/ui/DeleteImage.h"
#include "templates/ui/TagsFeature.h"
#include "templates/ui/TemplatesFeature.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QHBoxLayout>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QSessionManager>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <csignal>

namespace rtb {

namespace {

// Help topics of the ribbon (the ribbon as a whole is the Home page's), its pages and the
// application menu.
constexpr int kHomeHelp = 500;
constexpr int kSettingsHelp = 700;
constexpr int kReportsHelp = 800;
constexpr int kApplicationMenuHelp = 110;

// One ribbon group. page indexes the pages array in buildRibbon (0 Home, 1 Settings, 2 Reports),
// and objectName is the key that m_ribbon->group() and placeInRibbon look groups up by.
struct GroupInfo {
    int page;
    const char* caption;
    const char* objectName;
    const char* icon; // on the group's drop-down button when the ribbon is narrow
    int help;         // the group's help topic
};

// Pages and groups in their order on the ribbon.
constexpr GroupInfo kGroups[] = {
    {0, "Sort Employees", "RGSortEmployees", "sort-name-up", 510},
    {0, "Filter Employees", "RGFilterEmployees", "filter", 520},
    {0, "Edit Employee", "RGEmployee", "employee-edit", 530},
    {0, "Planner Navigation", "RGPlannerNav", "day-forward", 540},
    {0, "Planner View", "RGPlannerView", "planner-view", 550},
    {0, "Planner Edit", "RGPlannerEdit", "paste", 560},
    {0, "Shift Duration", "RGShiftDuration", "shift-duration", 570},
    {0, "Delete", "RGDelete", "delete", 580},
    {1, "Application Styles", "RGStyles", "style-luna", 710},
    {1, "Planner Timeline", "RGTime", "timeline-30", 720},
    {1, "Planner Display", "RGPlannerDisplay", "planner-display", 730},
    {1, "Workweek Settings", "RGWorkweek", "planning-week", 740},
    {2, "Weekly Reports", "RGWeeklyReports", ":/reports/WeeklySchedule.svg", kReportsHelp},
    {2, "List Reports", "RGListReports", ":/reports/EmployeeContactList.svg", kReportsHelp},
};

} // namespace

// runWizard is handed to the workspace's start-up, switch and reopen calls. It runs the wizard
// modally and reads the three answers after exec() without checking exec()'s result; the wizard's
// name check asks the workspace.
MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), m_CDSTemp(Schemas::temp()) {
    runWizard = [this] {
        FirstRunWizard wizard;
        wizard.checkName = [this](const QString& name) {
            return m_workspace.checkFirstRunName(name);
        };
        wizard.exec();
        return FirstRunAnswers{wizard.chosenDay(), wizard.chosenTime(), wizard.chosenName()};
    };
    setObjectName(QStringLiteral("Form2"));
    setHelpTopic(this, kMainHelpTopic);
    showLook();
    setWindowTitle(QStringLiteral("Rotabeam"));

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_ribbon = new Ribbon(central);
    column->addWidget(m_ribbon);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_sidePanels = new SidePanelBar(central);
    row->addWidget(m_sidePanels);
    m_boardArea = new QWidget(central);
    m_boardArea->setObjectName(QStringLiteral("BoardArea"));
    m_boardArea->setAttribute(Qt::WA_StyledBackground);
    m_boardArea->setLayout(new QVBoxLayout);
    m_boardArea->layout()->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_boardArea, 1);
    column->addLayout(row, 1);
    setCentralWidget(central);
    // Only a first size: applyWindowPlacement replaces it during start-up.
    resize(kDesignClientSize);

    // Order matters here. Groups must exist before any feature adds to them by name. The
    // application menu must exist before buildUndoActions, which looks up its Exit action.
    buildRibbon();
    buildApplicationMenu();
    Schedule& schedule = m_workspace.schedule();
    // All features below share this same Schedule object, so one feature's edit is seen by the
    // others through the schedule's signals.
    m_board = new BoardFeature(schedule, m_boardArea, this);
    m_board->commands().chooseStyle = [this](int style) { m_workspace.chooseStyle(style); };
    placeInRibbon(m_board->ribbonEntries());
    m_reports = new ReportCommands(m_workspace, m_board->controller(), m_CDSTemp, this);
    placeInRibbon(m_reports->entries());
    // Templates need the board's placing, and employees need the templates' position list, so the
    // features are created in this order.
    m_templates = new TemplatesFeature(schedule, m_board->placing(), this);
    m_templates->setStartUpEntries([this] { return m_workspace.positionTemplateEntries(); });
    m_templates->install(m_sidePanels->content(SidePanelBar::CreateTemplates),
                         m_sidePanels->content(SidePanelBar::Templates), [this](QAction* save) {
                             m_sidePanels->addCaptionButton(SidePanelBar::CreateTemplates, save);
                         });
    m_employees = new EmployeesFeature(schedule, m_templates->positionTemplates(), this);
    m_employees->chooseSort = [this](int sort) { m_workspace.chooseSort(sort); };
    // The callback adds each employee control to the ribbon group of the given name; that name
    // must be one of the kGroups object names, since the group's result is used unchecked.
    m_employees->install(m_sidePanels->content(SidePanelBar::Employees),
                         [this](const QString& group, QWidget* content) {
                             m_ribbon->group(group)->addWidget(content);
                         });
    m_tags = new TagsFeature(schedule, this);
    m_tags->install(m_sidePanels->content(SidePanelBar::Tags));
    m_sidePanels->addCaptionButton(SidePanelBar::Tags, m_tags->newTagAction());
    auto* deleteImage = new DeleteImage(this);
    m_ribbon->group(QStringLiteral("RGDelete"))->addWidget(deleteImage);
    // Handled once the drag has ended: a deleted position reopens the schedule, which rebuilds
    // the panel the drag came from.
    connect(deleteImage, &DeleteImage::entryDropped, this, [this](const DragSource& source) {
        // The zero-delay timer defers the deletion until the drop handler has returned, because
        // reopening the schedule destroys the widgets of the drag.
        QTimer::singleShot(0, this, [this, source] { deleteEntry(source); });
    });
    // Items show the icons of the tags dropped on them.
    m_board->planner()->imageFor = [](int image) { return tagIcon(image, 16); };

    // A renamed or newly opened document changes the window title at once.
    connect(&m_workspace, &Workspace::documentNameChanged, this, &MainWindow::updateTitle);
    // The whole window takes the look of the schedule's style, whoever chose it.
    connect(&schedule, &Schedule::viewSettingsChanged, this, &MainWindow::showLook);
    connect(&schedule, &Schedule::opened, this, &MainWindow::showLook);
    // connectViews and buildUndoActions use m_employees, m_tags and m_board, so they come after
    // those are created.
    connectViews();
    buildUndoActions();
    // The weekly limit of the live warnings sits with the workweek's settings.
    auto* weeklyLimit = new WeeklyLimitSetting(m_workspace, *m_board, *m_employees, this);
    m_ribbon->group(QStringLiteral("RGWorkweek"))->addWidget(weeklyLimit->widget());
    // The ribbon's help button opens the main window's help topic.
    connect(m_ribbon->helpButton(), &QToolButton::clicked, this,
            [this] { HelpViewer::showTopic(kMainHelpTopic, this); });

    // Every orderly end saves: the desktop session ending and the usual termination signals
    // close the window the normal way, on the event loop.
    m_signals = new UnixSignalWatcher({SIGTERM, SIGINT, SIGHUP}, this);
    // Each watched signal becomes a normal close request, run on the event loop instead of in the
    // signal handler.
    connect(m_signals, &UnixSignalWatcher::received, this, &MainWindow::requestClose);
    connect(qApp, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager&) { requestClose(); });
}

MainWindow::~MainWindow() = default;

// Adds the three pages and then every group of kGroups in array order. For example, {2, "Weekly
// Reports", ...} lands on the Reports page; its icon starts with ':' and so loads as a resource
// file. "sort-name-up" has no ':' and goes through commandIcon.
void MainWindow::buildRibbon() {
    const int home = m_ribbon->addPage(QStringLiteral("Home"));
    const int settings = m_ribbon->addPage(QStringLiteral("Settings"));
    const int reports = m_ribbon->addPage(QStringLiteral("Reports"));
    const int pages[] = {home, settings, reports};
    setHelpTopic(m_ribbon, kHomeHelp);
    setHelpTopic(m_ribbon->pageWidget(home), kHomeHelp);
    setHelpTopic(m_ribbon->pageWidget(settings), kSettingsHelp);
    setHelpTopic(m_ribbon->pageWidget(reports), kReportsHelp);
    setHelpTopic(m_ribbon->helpButton(), kMainHelpTopic);
    for (const GroupInfo& g : kGroups) {
        RibbonGroup* group = m_ribbon->addGroup(pages[g.page], QString::fromLatin1(g.caption),
                                                QString::fromLatin1(g.objectName));
        const QString icon = QString::fromLatin1(g.icon);
        group->setIcon(icon.startsWith(u':') ? QIcon(icon) : commandIcon(icon));
        setHelpTopic(group, g.help);
    }
}

// Both viewSettingsChanged and opened call this, so m_look caches the last applied style. The look
// is applied again only when the schedule's style differs from that value.
void MainWindow::showLook() {
    const int style = m_workspace.schedule().view().style;
    if (style == m_look)
        return;
    m_look = style;
    applyLook(this, style);
}

// Entries naming an unknown group are skipped. Entries with a widget are added as they are; action
// entries become a large or small button by their flag.
void MainWindow::placeInRibbon(const QList<RibbonEntry>& entries) {
    for (const RibbonEntry& e : entries) {
        RibbonGroup* group = m_ribbon->group(e.group);
        if (!group)
            continue;
        if (e.widget) {
            group->addWidget(e.widget);
            continue;
        }
        QToolButton* button =
            e.large ? group->addLargeButton(e.action) : group->addSmallButton(e.action);
        // F1 on the button opens its command's topic.
        showHelpOf(e.action, button);
    }
}

void MainWindow::connectViews() {
    // Each view follows the schedule's signals itself (the board's totals, headers and footer,
    // its ribbon controls, the employee list); what is left here are the employee list's own
    // states that the board shows.
    // The list's position filter hides the shifts of other positions.
    connect(m_employees, &EmployeesFeature::layerValueChanged, m_board,
            &BoardFeature::setLayerValue);
    // Availability: a click on an employee colours the template items.
    BoardPlacing* placing = &m_board->placing();
    connect(m_employees, &EmployeesFeature::employeeClicked, placing,
            &BoardPlacing::checkAvailableItems);
    // The employee id is wrapped in a DragSource so that placing can tell employee drags from tag
    // drags.
    connect(m_employees, &EmployeesFeature::dragStarted, placing,
            [placing](int id) { placing->dragStarted(DragSource::employee(id)); });
    connect(m_tags, &TagsFeature::dragStarted, placing, [placing](int id, int image) {
        placing->dragStarted(DragSource::tagEntry(id, image));
    });
}

// The header follows the window title: a document "Week A" prints "Week A - Rotabeam", and no name
// prints "Rotabeam". The footer is the current time in the locale's short format. A false result
// from printBoard is reported as an error.
void MainWindow::printBoardOn(QPrinter& printer) {
    const QString& name = m_workspace.documentName();
    const QString header =
        name.isEmpty() ? QStringLiteral("Rotabeam") : name + QStringLiteral(" - Rotabeam");
    const QString footer = QLocale().toString(Clock::now(), QLocale::ShortFormat);
    if (!printBoard(printer, m_board->controller(), *m_board->planner(), header, footer))
        showError(QStringLiteral("The board could not be printed: the printer did not start."));
}

// The menu is built in this order: New, Open, Print, the "Recent Schedules" section, a separator,
// then Exit. buildUndoActions later inserts its Edit section before Exit, and rebuildRecentList
// inserts names just after the section.
void MainWindow::buildApplicationMenu() {
    QMenu* menu = m_ribbon->applicationMenu();
    // The menu's entries (and the print dialog) share its topic.
    setHelpTopic(m_ribbon->applicationButton(), kApplicationMenuHelp);
    setHelpTopic(menu, kApplicationMenuHelp);
    m_recentMenu = menu;
    auto* create = new QAction(QStringLiteral("&New"), this);
    create->setObjectName(QStringLiteral("ActNew"));
    create->setToolTip(QStringLiteral("Create a new Schedule."));
    create->setProperty(kHelpContext, kApplicationMenuHelp);
    create->setIcon(commandIcon(QStringLiteral("new")));
    connect(create, &QAction::triggered, this, &MainWindow::newSchedule);
    menu->addAction(create);
    auto* open = new QAction(QStringLiteral("&Open"), this);
    open->setObjectName(QStringLiteral("ActOpen"));
    open->setToolTip(QStringLiteral("Open an existing Schedule."));
    open->setProperty(kHelpContext, kApplicationMenuHelp);
    open->setIcon(commandIcon(QStringLiteral("open")));
    connect(open, &QAction::triggered, this, &MainWindow::openSchedule);
    menu->addAction(open);
    // One dialog is made here and reused by every newSchedule call; its name check is done by the
    // workspace.
    m_newDialog = new NewScheduleDialog(
        [this](const QString& name) { return m_workspace.checkNewScheduleName(name); }, this);
    auto* print = new QAction(QStringLiteral("&Print..."), this);
    print->setObjectName(QStringLiteral("DialogPrintDlg1"));
    print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    print->setToolTip(QStringLiteral("Print the board as it is shown."));
    print->setIcon(commandIcon(QStringLiteral("print")));
    connect(print, &QAction::triggered, this, [this] {
        QPrinter printer; // the system's default printer
        printer.setPageOrientation(QPageLayout::Landscape);
        QPrintDialog dialog(&printer, this);
        setHelpTopic(&dialog, kApplicationMenuHelp);
        if (dialog.exec() == QDialog::Accepted)
            printBoardOn(printer);
    });
    menu->addAction(print);
    // Added to the window as well, so Ctrl+P works while the menu is closed; Exit gets the same
    // treatment below.
    addAction(print);
    // The section action marks where the recent names are inserted.
    m_recentSeparator = menu->addSection(QStringLiteral("Recent Schedules"));
    menu->addSeparator();
    auto* exit = new QAction(QStringLiteral("E&xit"), this);
    exit->setObjectName(QStringLiteral("FileExit1"));
    exit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    exit->setIcon(commandIcon(QStringLiteral("exit")));
    connect(exit, &QAction::triggered, this, &QWidget::close);
    menu->addAction(exit);
    addAction(exit);
}

// The undo and redo actions come from the schedule history's stack. They appear in the application
// menu, in the Planner Edit group and on the window itself.
void MainWindow::buildUndoActions() {
    Schedule& schedule = m_workspace.schedule();
    const UndoActions actions = createUndoActions(schedule.history().stack(), this);
    QMenu* menu = m_ribbon->applicationMenu();
    // After the recent schedules, before Exit.
    QAction* exit = findChild<QAction*>(QStringLiteral("FileExit1"));
    menu->insertSection(exit, QStringLiteral("Edit"));
    menu->insertAction(exit, actions.undo);
    menu->insertAction(exit, actions.redo);
    menu->insertSeparator(exit);
    // The keys work wherever the focus is in the window, a text field's own undo excepted.
    addAction(actions.undo);
    addAction(actions.redo);
    for (QAction* action : {actions.undo, actions.redo}) {
        action->setProperty(kHelpContext, kApplicationMenuHelp);
        QToolButton* button =
            m_ribbon->group(QStringLiteral("RGPlannerEdit"))->addSmallButton(action);
        showHelpOf(action, button);
    }
    connect(&schedule.history(), &ScheduleHistory::failed, this, &MainWindow::showError);
    // The position filter entries are made from the position list, which a step may change.
    connect(&schedule, &Schedule::restored, this, [this] {
        QStringList shown;
        for (const PositionFilters::Entry& e : m_employees->filters()->entries())
            shown << e.name;
        if (shown != m_workspace.schedule().positions())
            m_employees->positionsReloaded();
    });
}

// Deletes the previous recent actions and inserts fresh ones before the action that follows the
// section marker (the separator). If nothing follows the marker, insertAction with nullptr appends
// them.
void MainWindow::rebuildRecentList() {
    for (QAction* a : m_recentActions)
        delete a;
    m_recentActions.clear();
    QMenu* menu = m_ribbon->applicationMenu();
    const QList<QAction*> all = menu->actions();
    const int at = all.indexOf(m_recentSeparator);
    QAction* before = at + 1 < all.size() ? all.at(at + 1) : nullptr;
    const QStringList names = m_workspace.recentList();
    for (int i = 0; i < names.size(); ++i) {
        // The text gets an "&n" mnemonic, and '&' in the name is doubled so it shows literally.
        // For example, "R&D" at index 0 becomes "&1 R&&D" and shows as "1 R&D". The data and the
        // lambda keep the raw name.
        auto* action = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(
                                       QString(names.at(i)).replace(u'&', QLatin1String("&&"))),
                                   menu);
        action->setObjectName(QStringLiteral("RecentItem%1").arg(i));
        action->setData(names.at(i));
        connect(action, &QAction::triggered, this,
                [this, name = names.at(i)] { switchSchedule(name); });
        menu->insertAction(before, action);
        m_recentActions << action;
    }
}

// Must run after the constructor. initApp may open the wizard, and while it is open a termination
// signal can arrive; that close waits for m_started and is replayed on the event loop at the end.
void MainWindow::startUp() {
    runHandler(this, [this] {
        m_workspace.initApp(runWizard);
        m_workspace.loadPositions();
    });
    m_board->startUp();
    m_employees->startUp();
    applyWindowPlacement();
    applySidePanels();
    rebuildRecentList();
    m_workspace.activated();
    updateTitle();
    m_started = true;
    if (m_closeRequested)
        QTimer::singleShot(0, this, &QWidget::close);
}

// Before start-up has finished, only the flag is set, and startUp does the closing.
void MainWindow::requestClose() {
    // A dialog open at that moment (the wizard at first start) is ended first, the way its
    // close button would; the window closes once start-up has finished.
    m_closeRequested = true;
    // For the first-run wizard, reject() is overridden to end Accepted, so start-up goes on with
    // its answers before the window closes.
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
        dialog->reject();
    else if (QWidget* modal = QApplication::activeModalWidget())
        modal->close();
    if (m_started)
        QTimer::singleShot(0, this, &QWidget::close);
}

// If runHandler reports that the deletion did not complete, nothing more happens. Outcomes other
// than the two below need no action here.
void MainWindow::deleteEntry(const DragSource& source) {
    EntryDeletion deletion;
    if (!runHandler(this, [&] {
            deletion = deleteDroppedEntry(m_workspace.schedule(), m_board->placing(), source);
        }))
        return;
    if (deletion.outcome == EntryDeletion::Outcome::PositionInUse)
        QMessageBox::information(this, QStringLiteral("Rotabeam"), deletion.message);
    else if (deletion.outcome == EntryDeletion::Outcome::PositionRemoved)
        reopenSchedule();
}

// Unlike showOpenedSchedule, this does not restart the board or the employee list or re-place the
// window. Only the positions, panels, recent list and title are refreshed.
void MainWindow::reopenSchedule() {
    // Saved and read again without the removed position; the board and the list's filter stay
    // as the user left them.
    m_workspace.setWindow(currentPlacement());
    // Stored before the reopen so that the saved schedule keeps the current window and panels.
    m_workspace.setSidePanels(m_sidePanels->state(m_workspace.sidePanels()));
    runHandler(this, [&] { m_workspace.reopenSchedule(runWizard); });
    m_employees->positionsReloaded();
    applySidePanels();
    rebuildRecentList();
    m_workspace.activated();
    updateTitle();
}

// A stale recent entry is handled by dropStaleEntry and never switched to.
void MainWindow::switchSchedule(const QString& name) {
    if (dropStaleEntry(name))
        return;
    m_workspace.setWindow(currentPlacement());
    m_workspace.setSidePanels(m_sidePanels->state(m_workspace.sidePanels()));
    runHandler(this, [&] { m_workspace.switchToSchedule(name, runWizard); });
    showOpenedSchedule();
}

// Three choices: OpenExisting switches to the name typed, Create makes a new schedule, and any
// other choice (such as cancelling) does nothing.
void MainWindow::newSchedule() {
    const NewScheduleDialog::Choice choice = m_newDialog->ask();
    if (choice == NewScheduleDialog::Choice::OpenExisting) {
        switchSchedule(m_newDialog->name());
        return;
    }
    if (choice != NewScheduleDialog::Choice::Create)
        return;
    m_workspace.setWindow(currentPlacement());
    m_workspace.setSidePanels(m_sidePanels->state(m_workspace.sidePanels()));
    runHandler(this, [&] { m_workspace.newSchedule(m_newDialog->name()); });
    showOpenedSchedule();
}

void MainWindow::openSchedule() {
    OpenScheduleDialog dialog(m_workspace.openableSchedules(), this);
    // An accepted dialog with no name chosen is ignored.
    if (dialog.exec() == QDialog::Accepted && !dialog.chosenName().isEmpty())
        switchSchedule(dialog.chosenName());
}

// Returns true whenever the name is neither the open schedule nor an existing one, whether the
// user removes it or not. The caller then does not switch.
bool MainWindow::dropStaleEntry(const QString& name) {
    // The open schedule may not be saved yet; switching to it reads it again after saving.
    if (name == m_workspace.schedule().name() || m_workspace.scheduleExists(name))
        return false;
    const auto answer = QMessageBox::question(
        this, QStringLiteral("Rotabeam"),
        QStringLiteral("The Schedule \"%1\" cannot be opened: its folder or its settings file "
                       "is gone.\n\nDo you want to remove it from the list of recent Schedules?")
            .arg(name),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer == QMessageBox::Yes) {
        runHandler(this, [&] { m_workspace.removeFromRecentList(name); });
        rebuildRecentList();
    }
    return true;
}

void MainWindow::showOpenedSchedule() {
    // As at start-up: the board's view, shift length and date come from the schedule, and the
    // employee list shows all of its employees.
    m_board->startUp();
    m_employees->startUp();
    applyWindowPlacement();
    applySidePanels();
    rebuildRecentList();
    m_workspace.activated();
    updateTitle();
}

void MainWindow::updateTitle() {
    const QString name = m_workspace.documentName();
    setWindowTitle(name.isEmpty() ? QStringLiteral("Rotabeam")
                                  : name + QStringLiteral(" - Rotabeam"));
}

// The normal frame is placed before any maximized or minimized state is set, so restoring returns
// to it. While the frame margins are still unknown (all zero), a Normal window is fitted again in
// moveEvent.
void MainWindow::applyWindowPlacement() {
    // Maximized and minimized windows get the design size to go back to.
    const QMargins frame = frameMargins();
    placeFrame(fittedFrame(frame));
    const WindowPlacement& w = m_workspace.window();
    m_placeWhenFramed = frame.isNull() && w.state == WindowPlacement::Normal;
    if (w.state == WindowPlacement::Maximized)
        setWindowState(Qt::WindowMaximized);
    else if (w.state == WindowPlacement::Minimized)
        setWindowState(Qt::WindowMinimized);
}

// Non-normal windows and placements without stored bounds get the design size plus frame, centred
// on the primary screen. Otherwise the stored size is grown to the layout's minimum: a stored
// 300x200 with a 640x480 minimumSizeHint becomes 640x480 plus the frame margins. The result is
// then fitted to all screens.
QRect MainWindow::fittedFrame(QMargins frame) const {
    const WindowPlacement& w = m_workspace.window();
    const QRect primary = QGuiApplication::primaryScreen()->availableGeometry();
    if (w.state != WindowPlacement::Normal || !w.boundsRead)
        return centredFrame(kDesignClientSize.grownBy(frame), primary);
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens << screen->availableGeometry();
    // No smaller than the layout allows, or the window would outgrow what was fitted.
    const QSize size = QSize(w.width, w.height).expandedTo(minimumSizeHint());
    const QRect stored(QPoint(w.left, w.top), size.grownBy(frame));
    return frameOnScreens(stored, screens, primary);
}

// Before the window manager has framed the window, frameGeometry equals geometry and all four
// margins are zero.
QMargins MainWindow::frameMargins() const {
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// The target is a frame rectangle, so its margins are taken off before resizing the client area.
void MainWindow::placeFrame(const QRect& frame) {
    // A window's move() places its frame; resize() sizes the client area.
    resize(frame.size().shrunkBy(frameMargins()));
    move(frame.topLeft());
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // The window manager framed the window: the frame, now known, must fit the screen too
    // (and a new window is centred with it).
    const QMargins frame = frameMargins();
    // The fit is redone only once, only after the frame is known, and only for a window in no
    // maximized, minimized or full-screen state.
    if (!m_placeWhenFramed || frame.isNull() || windowState() != Qt::WindowNoState)
        return;
    m_placeWhenFramed = false;
    const QRect fitted = fittedFrame(frame);
    if (fitted != frameGeometry())
        placeFrame(fitted);
}

// Starts from the stored placement, so a maximized or minimized window keeps its last normal
// bounds and only its state changes.
WindowPlacement MainWindow::currentPlacement() const {
    WindowPlacement w = m_workspace.window();
    if (isMaximized())
        w.state = WindowPlacement::Maximized;
    else if (isMinimized())
        w.state = WindowPlacement::Minimized;
    else
        w.state = WindowPlacement::Normal;
    if (w.state == WindowPlacement::Normal) {
        // The frame's position and the client area's size: see WindowPlacement.
        w.left = pos().x();
        w.top = pos().y();
        w.width = width();
        w.height = height();
    }
    return w;
}

// The panel widths are clamped to the primary screen's available width, stored back into the
// workspace, and then applied.
void MainWindow::applySidePanels() {
    // Widths come from a file: kept to the screen, so that a damaged one cannot make the
    // window wider than any screen (and be saved back so).
    const int screenWidth = QGuiApplication::primaryScreen()->availableGeometry().width();
    m_workspace.setSidePanels(panelsFittedTo(m_workspace.sidePanels(), screenWidth));
    m_sidePanels->applyState(m_workspace.sidePanels());
}

void MainWindow::changeEvent(QEvent* event) {
    // Each time the window becomes active, the workspace is told and the title is refreshed.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        m_workspace.activated();
        updateTitle();
    }
    QMainWindow::changeEvent(event);
}

// Returns true when closing may go on. Window and panel state are stored first so that they are
// saved with the schedule. SettingsNotSavedError is checked before the general DataError, and both
// questions default to No, which keeps the window open.
bool MainWindow::saveBeforeClose() {
    if (!m_workspace.hasUnsavedSchedule())
        return true;
    m_workspace.setWindow(currentPlacement());
    m_workspace.setSidePanels(m_sidePanels->state(m_workspace.sidePanels()));
    try {
        m_workspace.saveSchedule();
        return true;
    } catch (const SettingsNotSavedError& e) {
        const auto answer = QMessageBox::warning(
            this, QStringLiteral("Rotabeam"),
            e.message() + QStringLiteral("\n\nClose anyway and lose the changes to these "
                                         "settings?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        return answer == QMessageBox::Yes;
    } catch (const DataError& e) {
        const auto answer = QMessageBox::warning(
            this, QStringLiteral("Rotabeam"),
            e.message() + QStringLiteral("\n\nThe schedule could not be saved. Close anyway and "
                                         "lose the changes that were not saved?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        return answer == QMessageBox::Yes;
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Once a close has been accepted, later close events are accepted without saving or asking
    // again.
    if (m_closing || saveBeforeClose()) {
        m_closing = true;
        m_workspace.closeAppSettings();
        event->accept();
    } else {
        event->ignore();
    }
}

// Used for failed undo or redo steps and for a printer that did not start.
void MainWindow::showError(const QString& message) {
    QMessageBox::critical(this, QStringLiteral("Rotabeam"), message);
}

} // namespace rtb
