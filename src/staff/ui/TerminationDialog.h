#pragma once

#include "staff/StaffPrompts.h"

#include <QDialog>
#include <optional>

class QCalendarWidget;
class QLabel;
class QPlainTextEdit;

namespace rtb {

// "Employee Termination": the date the employee leaves and the notes kept with the record.
class TerminationDialog : public QDialog {
    Q_OBJECT

public:
    explicit TerminationDialog(QWidget* parent = nullptr);

    // prepare and the modal run: the label names the employee, the calendar opens on today
    // and the notes box shows what is stored. Empty when cancelled.
    std::optional<Termination> execute(const QString& FLName, const QString& notes);

private:
    QLabel* Label1;
    QCalendarWidget* MonthCalendar1;
    QPlainTextEdit* DBMemo1;
};

} // namespace rtb
