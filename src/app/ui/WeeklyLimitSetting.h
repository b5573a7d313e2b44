#pragma once

#include <QObject>

class QWidget;

namespace rtb {

class BoardFeature;
class EmployeesFeature;
class RibbonSpinEdit;
class ShiftWarnings;
class Workspace;

// The live warnings of the open schedule and the weekly limit they judge against: the
// "Weekly Limit" spin box of the Settings page, stored with the schedule ([ActionBar]
// WeeklyLimit), and the warnings handed to the board and the employee list. The limit is a
// setting, not a change of the schedule's data.
class WeeklyLimitSetting : public QObject {
    Q_OBJECT

public:
    WeeklyLimitSetting(Workspace& workspace, BoardFeature& board, EmployeesFeature& employees,
                       QObject* parent = nullptr);

    // The caption and spin box, for the ribbon.
    QWidget* widget() const { return m_box; }
    RibbonSpinEdit* spin() const { return m_spin; }
    ShiftWarnings& warnings() const { return *m_warnings; }

private:
    void scheduleOpened();
    void limitChosen(int hours);

    Workspace& m_workspace;
    ShiftWarnings* m_warnings;
    QWidget* m_box;
    RibbonSpinEdit* m_spin;
};

} // namespace rtb
