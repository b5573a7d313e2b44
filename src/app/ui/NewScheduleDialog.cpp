/*
 * Builds the "New Schedule" dialog and decides what its OK button means. ask() resets the field,
 * the stored name and the choice before each run, so a reused dialog carries nothing over from the
 * last one. accept() then runs the name check and either keeps the dialog open, turns an existing
 * schedule's name into a request to open it, or records a new name.
 */
#include "NewScheduleDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace rtb {

NewScheduleDialog::NewScheduleDialog(std::function<ScheduleNameCheck(const QString&)> checkName,
                                     QWidget* parent)
    : QDialog(parent), m_checkName(std::move(checkName)) {
    setObjectName(QStringLiteral("TFrmNewSchedule"));
    setWindowTitle(QStringLiteral("New Schedule"));
    auto* column = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Enter a name for your Schedule"), this);
    column->addWidget(label);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("Edit1"));
    label->setBuddy(m_edit);
    column->addWidget(m_edit);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("CancelBtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, &NewScheduleDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}

NewScheduleDialog::Choice NewScheduleDialog::ask() {
    m_edit->clear();
    m_name.clear();
    // With the name cleared as well, a cancelled run leaves name() empty.
    m_choice = Choice::Cancelled;
    m_edit->setFocus();
    return exec() == QDialog::Accepted ? m_choice : Choice::Cancelled;
}

void NewScheduleDialog::accept() {
    const QString typed = m_edit->text();
    // A default-built check stands in when no checker was given.
    const ScheduleNameCheck check = m_checkName ? m_checkName(typed) : ScheduleNameCheck{};
    if (check.problem == ScheduleNameCheck::Problem::ScheduleExists) {
        const auto answer = QMessageBox::question(
            this, QStringLiteral("New Schedule"),
            check.message + QStringLiteral("\n\nDo you want to open it instead?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        // Answering No returns without QDialog::accept, so the dialog stays open for another name.
        if (answer != QMessageBox::Yes) {
            m_edit->setFocus();
            return;
        }
        m_choice = Choice::OpenExisting;
    } else if (!check.ok()) {
        QMessageBox::warning(this, QStringLiteral("New Schedule"), check.message);
        m_edit->setFocus();
        return;
    } else {
        m_choice = Choice::Create;
    }
    // The name is stored only on the paths that close the dialog, so a refused name never reaches
    // name().
    m_name = typed;
    QDialog::accept();
}

} // namespace rtb
