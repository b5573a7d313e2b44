#pragma once

#include "app/ScheduleNames.h"

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;

namespace rtb {

// "New Schedule": asks for the new schedule's name. A name that checkName refuses keeps the
// dialog open with the reason shown; the name of an existing schedule may be opened instead.
class NewScheduleDialog : public QDialog {
    Q_OBJECT

public:
    enum class Choice { Cancelled, Create, OpenExisting };

    NewScheduleDialog(std::function<ScheduleNameCheck(const QString&)> checkName,
                      QWidget* parent = nullptr);

    // Shows the dialog with an empty field; name() is the name to make or to open.
    Choice ask();
    QString name() const { return m_name; }

    void accept() override;

private:
    std::function<ScheduleNameCheck(const QString&)> m_checkName;
    QLineEdit* m_edit = nullptr;
    QString m_name;
    Choice m_choice = Choice::Cancelled;
};

} // namespace rtb
