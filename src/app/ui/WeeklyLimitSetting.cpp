/*
 * Owns the one ShiftWarnings object of the open schedule, hands it to the board's planner and to
 * the employee list model, and keeps its limit in step with a ribbon spin box. The warnings ask
 * the board controller for the counting window when they need it and are told when that window
 * changes. The limit travels both ways: opening a schedule loads it from the schedule's settings
 * into the spin box without signals, and a change in the spin box writes it to those settings and
 * to the warnings.
 */
#include "WeeklyLimitSetting.h"

#include "app/SettingsValues.h"
#include "app/StoredSchedule.h"
#include "app/Workspace.h"
#include "board/ui/BoardFeature.h"
#include "board/ui/PlannerWidget.h"
#include "board/ui/RibbonSpinEdit.h"
#include "data/IniFile.h"
#include "shell/ui/HelpContext.h"
#include "staff/EmployeeListModel.h"
#include "staff/ShiftWarnings.h"
#include "staff/ui/EmployeeListView.h"
#include "staff/ui/EmployeesFeature.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace rtb {

namespace {
constexpr int kWorkweekHelp = 740;
}

WeeklyLimitSetting::WeeklyLimitSetting(Workspace& workspace, BoardFeature& board,
                                       EmployeesFeature& employees, QObject* parent)
    : QObject(parent), m_workspace(workspace) {
    BoardController* controller = &board.controller();
    // The lambda holds a raw pointer to the controller, so the board's controller has to outlive
    // the warnings.
    m_warnings = new ShiftWarnings(
        workspace.schedule(), [controller] { return controller->countingWindow(); }, this);
    connect(controller, &BoardController::countingWindowChanged, m_warnings,
            &ShiftWarnings::windowChanged);
    board.planner()->setWarnings(m_warnings);
    employees.list()->listModel()->setWarnings(m_warnings);

    // Made without a parent, so it is not deleted with this object; widget() hands it out for the
    // ribbon.
    m_box = new QWidget;
    m_box->setObjectName(QStringLiteral("spinWeeklyLimitBox"));
    auto* row = new QHBoxLayout(m_box);
    row->setContentsMargins(2, 0, 2, 0);
    auto* label = new QLabel(QStringLiteral("Weekly Limit"), m_box);
    m_spin = new RibbonSpinEdit(0, kMaxWeeklyLimit, m_box);
    m_spin->setObjectName(QStringLiteral("spinWeeklyLimit"));
    m_spin->setProperty(kHelpContext, kWorkweekHelp);
    m_spin->setToolTip(QStringLiteral(
        "Mark the shifts of employees whose hours in the week go over this many hours (0: off)."));
    // Set before the valueChanged connection below, so this starting value writes nothing to any
    // settings.
    m_spin->setValue(kDefaultWeeklyLimit);
    label->setBuddy(m_spin);
    row->addWidget(label);
    row->addWidget(m_spin);

    connect(m_spin, &QSpinBox::valueChanged, this, &WeeklyLimitSetting::limitChosen);
    connect(&workspace.schedule(), &Schedule::opened, this, &WeeklyLimitSetting::scheduleOpened);
}

void WeeklyLimitSetting::scheduleOpened() {
    const IniFile* settings = m_workspace.scheduleSettings();
    // With no schedule settings (null) the default limit is used.
    const int limit = settings ? storedWeeklyLimit(*settings) : kDefaultWeeklyLimit;
    {
        // The blocker keeps limitChosen from running, so loading a schedule does not write the
        // loaded value back into its settings; the warnings get it directly below.
        const QSignalBlocker quiet(m_spin);
        m_spin->setValue(limit);
    }
    m_warnings->setLimit(limit);
}

void WeeklyLimitSetting::limitChosen(int hours) {
    // Kept in the schedule's settings, written when the schedule is saved.
    if (IniFile* settings = m_workspace.scheduleSettings())
        storeWeeklyLimit(*settings, hours);
    // Applied also when no settings exist, so the marks follow the spin box either way.
    m_warnings->setLimit(hours);
}

} // namespace rtb
