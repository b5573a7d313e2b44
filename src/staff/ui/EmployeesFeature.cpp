/*
 * Builds the employee side of the main window and wires it to the schedule: a list view over the
 * employee table, the add, edit and terminate actions, the sort commands, the "All" and
 * per-position filter commands, and the employee and termination dialogs. The constructor creates
 * every action and files it by object name in m_actions. install later builds the ribbon group
 * widgets, which look those actions up by name, and it moves the list into the Employees panel.
 * The filter check boxes are rebuilt whenever PositionFilters reports new entries, and syncChecks
 * keeps their checks in step with the filters. The class is also the StaffPrompts that the
 * filters, dialog logic and commands call back for messages and dialogs.
 */
#include "EmployeesFeature.h"

#include "EmployeeDialog.h"
#include "EmployeeListView.h"
#include "TerminationDialog.h"
#include "data/DataSet.h"
#include "schedule/Schedule.h"
#include "shell/ui/CommandIcons.h"
#include "shell/ui/HelpContext.h"
#include "staff/EmployeeCommands.h"
#include "staff/EmployeeDialogLogic.h"
#include "staff/EmployeeSort.h"
#include "staff/PositionFilters.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QMessageBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace rtb {

namespace {

// Help topics of the three ribbon groups and of the dialogs of Edit Employee.
constexpr int kSortHelp = 510;
constexpr int kFilterHelp = 520;
constexpr int kEditHelp = 530;

// A caption whose "&" is shown rather than taken as the accelerator.
QString shownAsIs(QString text) {
    // Each "&" is doubled so it shows literally; for example "R&D" becomes "R&&D" and reads "R&D".
    return text.replace(u'&', QStringLiteral("&&"));
}

QToolButton* toolButton(QAction* action, QWidget* parent, Qt::ToolButtonStyle style, int icon) {
    auto* button = new QToolButton(parent);
    // As the default action, the action drives the button's text, icon, tooltip, enabled state and
    // check state.
    button->setDefaultAction(action);
    button->setToolButtonStyle(style);
    button->setIconSize(QSize(icon, icon));
    button->setAutoRaise(true);
    // Example: the action "ActAddEmp" gives the button "ActAddEmpButton".
    button->setObjectName(action->objectName() + QStringLiteral("Button"));
    showHelpOf(action, button);
    return button;
}

// A crowded ribbon squeezes other groups, not the commands of this one.
void keepNaturalSize(QWidget* content) {
    // A fixed horizontal policy keeps the group at its size hint, so it neither shrinks nor
    // stretches.
    content->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

} // namespace

EmployeesFeature::EmployeesFeature(Schedule& schedule, PositionTemplates& templates,
                                   QWidget* window)
    : QObject(window), m_schedule(schedule), m_emp(schedule.employees()), m_window(window) {
    setObjectName(QStringLiteral("EmployeesFeature"));
    DataSet& CDSEmp = m_emp;
    // The feature passes itself as the prompts through its private StaffPrompts base, so the
    // objects built below can call showMessage and the dialog runners.
    StaffPrompts& prompts = *this;
    m_filters = new PositionFilters(schedule, prompts, this);
    // The construction order matters: the logic takes *m_filters, and the commands and the dialog
    // both take *m_logic.
    m_logic = std::make_unique<EmployeeDialogLogic>(schedule, *m_filters, prompts, templates);
    m_commands = new EmployeeCommands(CDSEmp, *m_logic, prompts, this);
    m_empDialog = new EmployeeDialog(CDSEmp, *m_logic, schedule.positions(), window);
    m_termDialog = new TerminationDialog(window);
    setHelpTopic(m_empDialog, kEditHelp);
    setHelpTopic(m_termDialog, kEditHelp);
    // The list is made without a parent; install reparents it into the panel, and otherwise the
    // destructor deletes it.
    m_list = new EmployeeListView(CDSEmp);

    connect(m_filters, &PositionFilters::layerValueChanged, this,
            &EmployeesFeature::layerValueChanged);
    // The list shows the schedule's employees in the list's order and filter, whoever changed
    // them.
    connect(&schedule, &Schedule::employeesChanged, m_list, &EmployeeListView::refresh);
    connect(&schedule, &Schedule::employeeViewChanged, m_list, &EmployeeListView::refresh);
    connect(&schedule, &Schedule::opened, m_list, &EmployeeListView::refresh);
    connect(m_filters, &PositionFilters::entriesChanged, this,
            &EmployeesFeature::rebuildFilterEntries);
    connect(m_filters, &PositionFilters::checksChanged, this, &EmployeesFeature::syncChecks);
    connect(m_list, &EmployeeListView::employeeClicked, this, &EmployeesFeature::employeeClicked);
    // CreateNewItem is set before the signal is forwarded, so any receiver of dragStarted already
    // sees it true.
    connect(m_list, &EmployeeListView::dragStarted, this, [this](int id) {
        CreateNewItem = true;
        Q_EMIT dragStarted(id);
    });

    auto* add =
        makeAction(QStringLiteral("ActAddEmp"), QStringLiteral("&Add Employee"),
                   QStringLiteral("Click to add an employee."), QStringLiteral("Add Employee"),
                   QStringLiteral("Click to add an employee."));
    add->setIcon(commandIcon(QStringLiteral("employee-add")));
    connect(add, &QAction::triggered, m_commands, &EmployeeCommands::addEmployee);
    auto* edit = makeAction(
        QStringLiteral("ActEditEmp"), QStringLiteral("&Edit Employee"),
        QStringLiteral("Select a member from the list below and click here to edit."),
        QStringLiteral("Edit Employee"),
        QStringLiteral(
            "Select a member from the Employee list below and click here to edit that employee."));
    edit->setIcon(commandIcon(QStringLiteral("employee-edit")));
    connect(edit, &QAction::triggered, m_commands, &EmployeeCommands::editEmployee);
    // The list emits this on a double click and on Enter, so both open the same edit command as
    // the ribbon button.
    connect(m_list, &EmployeeListView::employeeDoubleClicked, edit, &QAction::trigger);
    auto* terminate = makeAction(
        QStringLiteral("ActDeleteEmp"), QStringLiteral("&Terminate Employee"),
        QStringLiteral("Select a member from the list below and click here to delete."),
        QStringLiteral("Terminate Employee"),
        QStringLiteral("Select an Employee from the list below and click here to terminate that "
                       "employee."));
    terminate->setIcon(commandIcon(QStringLiteral("employee-terminate")));
    connect(terminate, &QAction::triggered, m_commands, &EmployeeCommands::terminateEmployee);
    for (QAction* a : {add, edit, terminate})
        setHelpTopic(a, kEditHelp);

    const auto& sorts = sortCommands();
    // In the order of the sort commands: each key ascending, then descending.
    const char* const icons[] = {"sort-name-up",    "sort-name-down",    "sort-level-up",
                                 "sort-level-down", "sort-seniority-up", "sort-seniority-down"};
    // Being exclusive, checking one sort action unchecks the others.
    m_sortChoices = new QActionGroup(this); // exclusive: the list has one order
    for (int i = 0; i < static_cast<int>(sorts.size()); ++i) {
        const SortCommand& c = sorts[i];
        auto* a = makeAction(QString::fromLatin1(c.objectName), QString::fromLatin1(c.text),
                             QString::fromLatin1(c.hint), QString(), QString());
        a->setIcon(commandIcon(QString::fromLatin1(icons[i])));
        a->setCheckable(true);
        // The stored index is what showSortChoice compares with the schedule view's sort.
        a->setData(i);
        setHelpTopic(a, kSortHelp);
        m_sortChoices->addAction(a);
        connect(a, &QAction::triggered, this, [this, i] { sortBy(i); });
    }
    // The checked command shows the list's order whoever chose it (a sort command, start-up,
    // a report).
    connect(&schedule, &Schedule::employeeViewChanged, this, &EmployeesFeature::showSortChoice);
    connect(&schedule, &Schedule::opened, this, &EmployeesFeature::showSortChoice);
    // The initial check is set from the view the schedule already has.
    showSortChoice();

    auto* all =
        makeAction(QStringLiteral("All"), QStringLiteral("&All"), QString(), QString(), QString());
    all->setIcon(commandIcon(QStringLiteral("filter")));
    connect(all, &QAction::triggered, m_filters, &PositionFilters::clickAll);
    setHelpTopic(all, kFilterHelp);
    // Filter1 to kMaxEntries are created up front without captions; rebuildFilterEntries gives
    // captions to the ones that are in use.
    for (int k = 1; k <= PositionFilters::kMaxEntries; ++k) {
        auto* f = makeAction(QStringLiteral("Filter%1").arg(k), QString(), QString(), QString(),
                             QString());
        connect(f, &QAction::triggered, this, [this, k] { m_filters->clickEntry(k); });
        setHelpTopic(f, kFilterHelp);
    }
}

EmployeesFeature::~EmployeesFeature() {
    // m_list is a QPointer, so it is null if the list is already gone; once install has given it a
    // parent, that parent owns it.
    if (m_list && !m_list->parent())
        delete m_list;
}

EmployeeListView* EmployeesFeature::list() const {
    return m_list;
}

int EmployeesFeature::layerValue() const {
    return m_filters->layerValue();
}

QAction* EmployeesFeature::makeAction(const QString& objectName, const QString& text,
                                      const QString& hint, const QString& tipTitle,
                                      const QString& tipText) {
    auto* action = new QAction(text, this);
    action->setObjectName(objectName);
    action->setStatusTip(hint);
    // Without a tip title the status hint doubles as the tooltip; otherwise the tooltip is a bold
    // title over the tip text.
    action->setToolTip(
        tipTitle.isEmpty() ? hint : QStringLiteral("<b>%1</b><br>%2").arg(tipTitle, tipText));
    // QHash::insert replaces an earlier action of the same name, so a duplicate name would hide
    // that earlier action from lookups.
    m_actions.insert(objectName, action);
    // With no window the actions are still created and looked up, but they are not added to any
    // widget.
    if (m_window)
        m_window->addAction(action);
    return action;
}

void EmployeesFeature::showMessage(const QString& text) {
    // While the employee dialog is open a message belongs over it, not over the window behind.
    QWidget* parent = m_empDialog && m_empDialog->isVisible() ? m_empDialog : m_window;
    QMessageBox::information(parent, QStringLiteral("Rotabeam"), text);
}

bool EmployeesFeature::runEmployeeDialog() {
    return m_empDialog->execute();
}

std::optional<Termination> EmployeesFeature::runTerminationDialog(const QString& FLName,
                                                                  const QString& notes) {
    return m_termDialog->execute(FLName, notes);
}

void EmployeesFeature::sortBy(int sort) {
    // chooseSort gets the first say when it is set; without it the schedule's order is changed
    // directly.
    if (chooseSort)
        chooseSort(sort);
    else
        m_schedule.setSort(sort);
}

void EmployeesFeature::showSortChoice() {
    for (QAction* a : m_sortChoices->actions())
        a->setChecked(a->data().toInt() == m_schedule.view().sort);
}

void EmployeesFeature::install(
    QWidget* employeesPanel,
    const std::function<void(const QString& group, QWidget* content)>& placeInGroup) {
    // Without a panel the list keeps no parent and stays owned by this feature.
    if (employeesPanel) {
        auto* column = qobject_cast<QVBoxLayout*>(employeesPanel->layout());
        if (!column) {
            column = new QVBoxLayout(employeesPanel);
            column->setContentsMargins(0, 0, 0, 0);
        }
        // The list takes the whole panel.
        for (int i = column->count() - 1; i >= 0; --i)
            if (column->itemAt(i)->spacerItem())
                delete column->takeAt(i);
        // The list goes on top with stretch 1, and inserting it reparents it to the panel.
        column->insertWidget(0, m_list, 1);
    }
    if (placeInGroup) {
        // All three groups are built first and then handed over in the order sort, filter, edit.
        const std::pair<QString, QWidget*> groups[] = {
            {QStringLiteral("RGSortEmployees"), buildSortGroup()},
            {QStringLiteral("RGFilterEmployees"), buildFilterGroup()},
            {QStringLiteral("RGEmployee"), buildEditGroup()}};
        for (const auto& [name, content] : groups)
            placeInGroup(name, content);
    }
}

QWidget* EmployeesFeature::buildSortGroup() {
    auto* group = new QWidget;
    group->setObjectName(QStringLiteral("SortEmployeesContent"));
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    const auto& sorts = sortCommands();
    // Two columns per row: example i = 3 goes to row 1, column 1, so each key's ascending command
    // sits left of its descending one.
    for (int i = 0; i < static_cast<int>(sorts.size()); ++i) {
        QAction* a = m_actions.value(QString::fromLatin1(sorts[i].objectName));
        grid->addWidget(
            toolButton(a, group,
                       sorts[i].iconOnly ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon,
                       16),
            i / 2, i % 2);
    }
    keepNaturalSize(group);
    return group;
}

QWidget* EmployeesFeature::buildEditGroup() {
    auto* group = new QWidget;
    group->setObjectName(QStringLiteral("EditEmployeeContent"));
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    // The three edit commands sit in one row as 32 px buttons with their text under the icon.
    for (const char* name : {"ActAddEmp", "ActEditEmp", "ActDeleteEmp"})
        row->addWidget(toolButton(m_actions.value(QString::fromLatin1(name)), group,
                                  Qt::ToolButtonTextUnderIcon, 32));
    keepNaturalSize(group);
    return group;
}

QWidget* EmployeesFeature::buildFilterGroup() {
    // The group, grid and "All" box are kept so that rebuildFilterEntries can refill the grid
    // whenever the entries change.
    m_filterGroup = new QWidget;
    m_filterGroup->setObjectName(QStringLiteral("FilterEmployeesContent"));
    keepNaturalSize(m_filterGroup);
    m_filterGrid = new QGridLayout(m_filterGroup);
    m_filterGrid->setContentsMargins(0, 0, 0, 0);
    m_filterGrid->setHorizontalSpacing(8);
    m_filterGrid->setVerticalSpacing(0);
    m_allBox = new QCheckBox(QStringLiteral("&All"), m_filterGroup);
    m_allBox->setObjectName(QStringLiteral("AllCheck"));
    showHelpOf(m_actions.value(QStringLiteral("All")), m_allBox);
    // A click on the box fires the "All" action; the check it shows is then set by syncChecks from
    // m_filters.
    connect(m_allBox, &QCheckBox::clicked, m_actions.value(QStringLiteral("All")),
            &QAction::trigger);
    m_filterGrid->addWidget(m_allBox, 0, 0, Qt::AlignTop | Qt::AlignLeft);
    rebuildFilterEntries();
    return m_filterGroup;
}

void EmployeesFeature::rebuildFilterEntries() {
    // Before buildFilterGroup there is no grid, so entry changes are ignored until
    // buildFilterGroup calls this once itself.
    if (!m_filterGrid)
        return;
    // Deleting the old boxes also takes them out of the grid.
    qDeleteAll(m_entryBoxes);
    m_entryBoxes.clear();
    const auto& entries = m_filters->entries();
    // Entries of a schedule left behind keep no caption.
    for (int k = 1; k <= PositionFilters::kMaxEntries; ++k)
        if (QAction* unused = m_actions.value(QStringLiteral("Filter%1").arg(k)))
            unused->setText(QString());
    for (int i = 0; i < entries.size(); ++i) {
        const PositionFilters::Entry& e = entries.at(i);
        // e.command must name one of the Filter1 to kMaxEntries actions, because the looked-up
        // pointer is used without a check.
        QAction* action = m_actions.value(QStringLiteral("Filter%1").arg(e.command));
        action->setText(shownAsIs(e.name));
        auto* box = new QCheckBox(shownAsIs(e.name), m_filterGroup);
        box->setObjectName(QStringLiteral("Filter%1Check").arg(e.command));
        showHelpOf(action, box);
        connect(box, &QCheckBox::clicked, action, &QAction::trigger);
        const int place = i + 1; // "All" is place 0; three entries per column
        // Example: entries 0, 1 and 2 take places 1, 2 and 3, so they go to row 1 col 0, row 2 col
        // 0 and row 0 col 1; columns are three boxes tall.
        m_filterGrid->addWidget(box, place % 3, place / 3, Qt::AlignTop | Qt::AlignLeft);
        m_entryBoxes << box;
    }
    // The new boxes take their checks from the current filter state.
    syncChecks();
}

void EmployeesFeature::syncChecks() {
    if (m_allBox)
        m_allBox->setChecked(m_filters->allChecked());
    const auto& entries = m_filters->entries();
    // Boxes and entries are paired by index, up to the shorter of the two lists.
    for (int i = 0; i < m_entryBoxes.size() && i < entries.size(); ++i)
        m_entryBoxes.at(i)->setChecked(entries.at(i).checked);
}

void EmployeesFeature::startUp() {
    // The entries for the positions just read are added before "All" is clicked or the positions
    // are shown.
    m_filters->addFiltersForPositions();
    if (!m_filters->allChecked())
        m_filters->clickAll();
    else
        m_filters->showAllPositions();
}

void EmployeesFeature::positionsReloaded() {
    m_filters->addFiltersForPositions();
}

void EmployeesFeature::clearPositions() {
    m_filters->clearPositions();
}

} // namespace rtb
