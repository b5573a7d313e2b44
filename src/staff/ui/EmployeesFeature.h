#pragma once

#include "staff/PositionTemplates.h"
#include "staff/StaffPrompts.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

class QAction;
class QActionGroup;
class QCheckBox;
class QGridLayout;
class QWidget;

namespace rtb {

class DataSet;
class EmployeeCommands;
class EmployeeDialogLogic;
class EmployeeListView;
class PositionFilters;
class Schedule;
class EmployeeDialog;
class TerminationDialog;

// The employees of the main window: the list in the "Employees" panel, the "Sort Employees",
// "Filter Employees" and "Edit Employee" ribbon groups, and the employee and termination
// dialogs. The window hands it the employee table, the position list and the position
// templates that learn of a new position, and wires its signals to the board and the hours
// totals. It answers the staff logic's prompts with message boxes and the real dialogs.
class EmployeesFeature : public QObject, private StaffPrompts {
    Q_OBJECT

public:
    EmployeesFeature(Schedule& schedule, PositionTemplates& templates, QWidget* window);
    ~EmployeesFeature() override;

    // Stores a sort choice (the workspace's chooseSort); without one only the order changes.
    std::function<void(int)> chooseSort;

    // Puts the list into the Employees panel and the commands into their ribbon groups
    // ("RGSortEmployees", "RGFilterEmployees", "RGEmployee") through `placeInGroup`.
    void install(QWidget* employeesPanel,
                 const std::function<void(const QString& group, QWidget* content)>& placeInGroup);

    // After start-up has read the position list: the filter entries, then "All" checked, so
    // the list shows every current employee.
    void startUp();
    // After another schedule's position list was read: entries rebuilt unchecked; filter,
    // layer value and "All" stay as they are.
    void positionsReloaded();
    // Before New: no positions, no entries.
    void clearPositions();

    PositionFilters* filters() const { return m_filters; }
    int layerValue() const;
    EmployeeListView* list() const;
    QAction* action(const QString& objectName) const { return m_actions.value(objectName); }
    EmployeeDialog* employeeDialog() const { return m_empDialog; }
    TerminationDialog* terminationDialog() const { return m_termDialog; }

    // Set when a drag starts from the list; the board's drop reads and clears it.
    bool CreateNewItem = false;

Q_SIGNALS:
    void layerValueChanged(int value);
    // An employee of the list was clicked (checkAvailableItems).
    void employeeClicked();
    void dragStarted(int employeeId);

private:
    QAction* makeAction(const QString& objectName, const QString& text, const QString& hint,
                        const QString& tipTitle, const QString& tipText);
    QWidget* buildSortGroup();
    QWidget* buildFilterGroup();
    QWidget* buildEditGroup();
    void rebuildFilterEntries();
    void syncChecks();
    void sortBy(int sort);
    // The sort command of the list's order shows checked.
    void showSortChoice();

    // StaffPrompts
    void showMessage(const QString& text) override;
    bool runEmployeeDialog() override;
    std::optional<Termination> runTerminationDialog(const QString& FLName,
                                                    const QString& notes) override;

    Schedule& m_schedule;
    DataSet& m_emp;
    QWidget* m_window;
    PositionFilters* m_filters;
    std::unique_ptr<EmployeeDialogLogic> m_logic;
    EmployeeCommands* m_commands;
    EmployeeDialog* m_empDialog = nullptr;
    TerminationDialog* m_termDialog;
    QPointer<EmployeeListView> m_list; // owned by the panel once installed
    QHash<QString, QAction*> m_actions;
    QActionGroup* m_sortChoices = nullptr;
    QWidget* m_filterGroup = nullptr;
    QGridLayout* m_filterGrid = nullptr;
    QCheckBox* m_allBox = nullptr;
    QList<QCheckBox*> m_entryBoxes;
};

} // namespace rtb
