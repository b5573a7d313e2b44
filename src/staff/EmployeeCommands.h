#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace rtb {

class DataSet;
class EmployeeDialogLogic;

// What the termination dialog answers with OK.
struct Termination {
    QDate date;
    QString notes;
};

// The commands of the "Edit Employee" group: add, edit and terminate. The dialogs are shown
// through the exec functions, which the window sets (and tests replace).
class EmployeeCommands : public QObject {
    Q_OBJECT

public:
    EmployeeCommands(DataSet& CDSEmp, EmployeeDialogLogic& dialog, QObject* parent = nullptr);

    // Shows EmployeeDialog modally on the current record, after its opening steps have run; true
    // when it closed with OK.
    std::function<bool()> execEmpDialog;
    // Shows TerminationDialog for the employee `FLName` with the notes stored so far.
    std::function<std::optional<Termination>(const QString& FLName, const QString& notes)>
        execTermDialog;
    std::function<void(const QString&)> showMessage;

    void addEmployee();
    void editEmployee();
    void terminateEmployee();

private:
    void message(const QString& text);

    DataSet& m_emp;
    EmployeeDialogLogic& m_dialog;
};

} // namespace rtb
