#pragma once

#include "StaffPrompts.h"

#include <QObject>
#include <QString>

namespace rtb {

class DataSet;
class EmployeeDialogLogic;

// The commands of the "Edit Employee" group: add, edit and terminate. The dialogs and the
// messages are shown through the prompts.
class EmployeeCommands : public QObject {
    Q_OBJECT

public:
    EmployeeCommands(DataSet& CDSEmp, EmployeeDialogLogic& dialog, StaffPrompts& prompts,
                     QObject* parent = nullptr);

    void addEmployee();
    void editEmployee();
    void terminateEmployee();

private:
    DataSet& m_emp;
    EmployeeDialogLogic& m_dialog;
    StaffPrompts& m_prompts;
};

} // namespace rtb
