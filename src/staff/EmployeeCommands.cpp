#include "EmployeeCommands.h"

#include "EmployeeDialogLogic.h"
#include "data/DataError.h"
#include "data/DataSet.h"
#include "data/DateTimeUtil.h"
#include "schedule/Schedule.h"

namespace rtb {

EmployeeCommands::EmployeeCommands(DataSet& CDSEmp, EmployeeDialogLogic& dialog,
                                   StaffPrompts& prompts, QObject* parent)
    : QObject(parent), m_emp(CDSEmp), m_dialog(dialog), m_prompts(prompts) {}

void EmployeeCommands::addEmployee() {
    if (!m_emp.active())
        return;
    const auto step = m_dialog.schedule().step(QStringLiteral("Add Employee"));
    // Every employee, terminated ones included, takes part in the ID allocation.
    const bool wasFiltered = m_emp.filtered();
    const QString expression = m_emp.filter();
    if (wasFiltered)
        m_emp.setFiltered(false);

    m_dialog.idReadOnly = false;
    m_dialog.resumePending = false;
    DataSet::Bookmark added = 0;
    for (;;) {
        m_dialog.prepare();
        const bool ok = m_prompts.runEmployeeDialog();
        const bool pending = m_emp.state() != DataSet::State::Browse;
        if (ok && pending && !m_emp.asString(u"FName").isEmpty()) {
            try {
                m_dialog.completeNewRecord();
                m_dialog.storeRecord();
                added = m_emp.bookmark();
                break;
            } catch (const DataError& e) {
                // The record is not lost: the dialog opens again on it to be completed or
                // cancelled, and the list's filter is restored only after that.
                m_prompts.showMessage(e.message());
                m_dialog.resumePending = true;
                continue;
            }
        }
        if (pending)
            m_emp.cancel();
        break;
    }
    m_dialog.resumePending = false;

    if (wasFiltered) {
        m_emp.setFilter(expression);
        m_emp.setFiltered(true);
    }
    if (added && m_emp.bookmarkValid(added))
        m_emp.gotoBookmark(added);
}

void EmployeeCommands::editEmployee() {
    // With an empty list there is no employee to edit: the table would start a blank record
    // whose ID could not be entered.
    if (!m_emp.active() || m_emp.isEmpty())
        return;
    const auto step =
        m_dialog.schedule().step(QStringLiteral("Edit Employee"), m_emp.asString(u"FLName"));
    m_dialog.idReadOnly = true;
    m_dialog.resumePending = false;
    for (;;) {
        m_dialog.prepare();
        const bool ok = m_prompts.runEmployeeDialog();
        if (ok && !m_emp.asString(u"LName").isEmpty()) {
            try {
                if (m_emp.state() == DataSet::State::Browse)
                    m_emp.edit();
                m_emp.post();
                break;
            } catch (const DataError& e) {
                m_prompts.showMessage(e.message());
                continue; // shown again on the changed record
            }
        }
        if (m_emp.state() != DataSet::State::Browse)
            m_emp.cancel();
        break;
    }
    m_dialog.idReadOnly = false;
}

void EmployeeCommands::terminateEmployee() {
    // With an empty list there is nobody to terminate.
    if (!m_emp.active() || m_emp.isEmpty())
        return;
    const std::optional<Termination> answer =
        m_prompts.runTerminationDialog(m_emp.asString(u"FLName"), m_emp.asString(u"TermNotes"));
    if (!answer)
        return;
    const auto step =
        m_dialog.schedule().step(QStringLiteral("Terminate Employee"), m_emp.asString(u"FLName"));
    try {
        m_emp.edit();
        m_emp.setValue(u"Terminated", true);
        m_emp.setValue(u"TermDate", toOleDate(answer->date));
        m_emp.setValue(u"TermNotes", answer->notes);
        m_emp.post();
    } catch (const DataError& e) {
        if (m_emp.state() != DataSet::State::Browse)
            m_emp.cancel();
        m_prompts.showMessage(e.message());
    }
}

} // namespace rtb
