/*
 * Builds a dialog for the weekday and the clock time at which the workweek begins. Each name from
 * workweekDayNames() becomes a radio button in one button group, with the name's index as its id.
 * The time shows as hours, minutes and AM/PM. After the dialog closes, day() maps the checked id
 * back through the same name list, and time() returns the edit's time.
 */
#include "WorkweekDialog.h"

#include "board/PlanningWeek.h"
#include "shell/ui/HelpContext.h"
#include "shell/ui/SectionClick.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace rtb {

WorkweekDialog::WorkweekDialog(const QString& day, QTime time, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmWorkWeekSettings"));
    setHelpTopic(this, 740);
    setWindowTitle(QStringLiteral("Workweek Settings"));
    auto* column = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Workweek Starts On"), this);
    group->setObjectName(QStringLiteral("RadioGroup1"));
    auto* grid = new QGridLayout(group);
    m_days = new QButtonGroup(this);
    const QStringList& names = workweekDayNames();
    for (int i = 0; i < names.size(); ++i) {
        auto* b = new QRadioButton(names.at(i), group);
        b->setObjectName(QStringLiteral("Day%1").arg(i));
        // The id is the index into the name list, so day() must read the same list for the name it
        // returns to match the button that was checked.
        m_days->addButton(b, i);
        // The row is i % 4 and the column is i / 4, so indexes 0 to 3 fill the first column and
        // later ones the second; index 5, for example, lands in row 1, column 1.
        grid->addWidget(b, i % 4, i / 4); // two columns
        // Exactly equal only: a day written otherwise leaves the group without a choice.
        if (names.at(i) == day)
            b->setChecked(true);
    }
    column->addWidget(group);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("  At The Time Of"), this);
    m_time = new QTimeEdit(time, this);
    m_time->setObjectName(QStringLiteral("AdvTimePickerDropDown1"));
    m_time->setDisplayFormat(QStringLiteral("h:mm AP"));
    selectSectionOnClick(m_time);
    label->setBuddy(m_time);
    row->addWidget(label);
    row->addWidget(m_time, 1);
    column->addLayout(row);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("CancelButton"));
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKButton"));
    // As the default button, OK also accepts the dialog when Enter is pressed in the time edit.
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}

QTime WorkweekDialog::time() const {
    return m_time->time();
}

QString WorkweekDialog::day() const {
    const int id = m_days->checkedId();
    // checkedId() gives -1 when no button is checked, for example when the day passed in matched
    // no name exactly; the name list is then not read.
    return id >= 0 ? workweekDayNames().at(id) : QString();
}

} // namespace rtb
