#include "TerminationDialog.h"

#include "data/DateTimeUtil.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace rtb {

TerminationDialog::TerminationDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmEmpTerm"));
    setWindowTitle(QStringLiteral("Employee Termination"));
    setModal(true);
    // The caption runs across the whole dialog and wraps, so a long name never reaches into
    // the notes side; calendar and buttons on the left, "Notes" and its box on the right.
    auto* grid = new QGridLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    // Room for the longest name (first and last name of 30 characters each) on two lines.
    Label1->setMinimumHeight(2 * Label1->fontMetrics().lineSpacing());
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(Label1, 0, 0, 1, 2);
    MonthCalendar1 = new QCalendarWidget(this);
    MonthCalendar1->setObjectName(QStringLiteral("MonthCalendar1"));
    MonthCalendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    grid->addWidget(MonthCalendar1, 2, 0);
    // "Notes" right above its box, which starts level with the calendar.
    auto* notes = new QLabel(QStringLiteral("Notes"), this);
    grid->addWidget(notes, 1, 1);
    DBMemo1 = new QPlainTextEdit(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    notes->setBuddy(DBMemo1);
    grid->addWidget(DBMemo1, 2, 1, 2, 1);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BtnOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("BtnCancel"));
    cancel->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    grid->addLayout(buttons, 3, 0);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(std::max(493, sizeHint().width()), std::max(250, sizeHint().height()));
}

std::optional<Termination> TerminationDialog::execute(const QString& FLName, const QString& notes) {
    Label1->setText(QStringLiteral("Select Termination Date for ") + FLName);
    // Always opens on today, whatever was chosen the last time.
    MonthCalendar1->setSelectedDate(Clock::today());
    DBMemo1->setPlainText(notes);
    if (parentWidget())
        move(parentWidget()->window()->frameGeometry().center() - rect().center());
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return Termination{MonthCalendar1->selectedDate(), DBMemo1->toPlainText()};
}

} // namespace rtb
