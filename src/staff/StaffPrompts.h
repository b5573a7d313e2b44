#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace rtb {

// What the termination dialog answers with OK.
struct Termination {
    QDate date;
    QString notes;
};

// What the staff logic asks of the user: its messages and its dialogs. The logic is handed one
// when it is made, so none of them can go unshown; the window answers with message boxes and
// the real dialogs, tests with a recorder.
class StaffPrompts {
public:
    virtual void showMessage(const QString& text) = 0;
    // Shows the employee dialog modally on the current record, after its opening steps have
    // run; true when it closed with OK.
    virtual bool runEmployeeDialog() = 0;
    // Shows the termination dialog for the employee `FLName` with the notes stored so far;
    // nothing on Cancel.
    virtual std::optional<Termination> runTerminationDialog(const QString& FLName,
                                                            const QString& notes) = 0;

protected:
    ~StaffPrompts() = default;
};

} // namespace rtb
