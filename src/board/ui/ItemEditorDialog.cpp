/*
 * Builds a modal form for one board item: setValues fills it from an ItemEditValues, and values()
 * reads it back after the dialog is accepted. The date and start edits drive a red warning label
 * through updateWarning. The colour button opens a colour picker through showColor. The chosen
 * colour is kept in m_colorValue as a BGR int, with -1 for none, and the button shows only its
 * name.
 */
#include "ItemEditorDialog.h"

#include "data/DateTimeUtil.h"
#include "shell/ui/HelpContext.h"
#include "shell/ui/SectionClick.h"
#include "staff/BgrColor.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace rtb {

ItemEditorDialog::ItemEditorDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SimpleItemEditor1"));
    setHelpTopic(this, kBoardHelp);
    setWindowTitle(QStringLiteral("Edit Item"));
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    column->addLayout(form);

    // Names each field so it can be found by object name, and makes the label its buddy so the
    // label's & mnemonic moves focus to the field.
    auto addRow = [&](const QString& label, QWidget* field, const char* name) {
        field->setObjectName(QString::fromLatin1(name));
        auto* l = new QLabel(label, this);
        l->setBuddy(field);
        form->addRow(l, field);
    };
    m_subject = new QLineEdit(this);
    m_subject->setMaxLength(30);
    addRow(QStringLiteral("&Subject"), m_subject, "EditSubject");
    m_date = new QDateEdit(this);
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    addRow(QStringLiteral("&Date"), m_date, "EditDate");
    m_start = new QTimeEdit(this);
    m_start->setDisplayFormat(QStringLiteral("h:mm AP"));
    addRow(QStringLiteral("&Start"), m_start, "EditStart");
    m_end = new QTimeEdit(this);
    m_end->setDisplayFormat(QStringLiteral("h:mm AP"));
    addRow(QStringLiteral("&End"), m_end, "EditEnd");
    m_color = new QPushButton(this);
    addRow(QStringLiteral("&Color"), m_color, "EditColor");
    m_shape = new QComboBox(this);
    m_shape->addItems({QStringLiteral("Rectangular"), QStringLiteral("Rounded"),
                       QStringLiteral("Hexagon"), QStringLiteral("Custom")});
    addRow(QStringLiteral("S&hape"), m_shape, "EditShape");
    m_notes = new QPlainTextEdit(this);
    addRow(QStringLiteral("&Notes"), m_notes, "EditNotes");

    m_warning = new QLabel(QStringLiteral("Warning: this appointment occurs in the past"), this);
    m_warning->setObjectName(QStringLiteral("PastWarning"));
    m_warning->setStyleSheet(QStringLiteral("color: #b00000;"));
    column->addWidget(m_warning);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("CancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);

    // A click into the date or a time selects the part clicked, so digits typed replace it.
    for (QDateTimeEdit* edit : std::initializer_list<QDateTimeEdit*>{m_date, m_start, m_end})
        selectSectionOnClick(edit);

    // Only the date and the start decide the warning, so the end edit is not connected.
    connect(m_date, &QDateEdit::dateChanged, this, &ItemEditorDialog::updateWarning);
    connect(m_start, &QTimeEdit::timeChanged, this, &ItemEditorDialog::updateWarning);
    connect(m_color, &QPushButton::clicked, this, &ItemEditorDialog::showColor);
}

void ItemEditorDialog::setValues(const ItemEditValues& v) {
    m_subject->setText(v.subject);
    m_date->setDate(v.date);
    m_start->setTime(v.start);
    m_end->setTime(v.end);
    m_colorValue = v.color;
    // A negative colour means none and shows as "Default"; otherwise the button shows the #rrggbb
    // name of the BGR value.
    m_color->setText(v.color >= 0 ? fromBgr(v.color).name() : QStringLiteral("Default"));
    // The enum's number is used as the combo index, so ItemShape must follow the combo order:
    // Rectangular, Rounded, Hexagon, Custom.
    m_shape->setCurrentIndex(int(v.shape));
    m_notes->setPlainText(v.notes);
    // Called directly because the setters emit no change signal when a value is already the same,
    // which would leave the warning stale.
    updateWarning();
}

ItemEditValues ItemEditorDialog::values() const {
    ItemEditValues v;
    v.subject = m_subject->text();
    v.date = m_date->date();
    v.start = m_start->time();
    v.end = m_end->time();
    v.color = m_colorValue;
    v.shape = ItemShape(m_shape->currentIndex());
    v.notes = m_notes->toPlainText();
    return v;
}

void ItemEditorDialog::updateWarning() {
    // In the past: an earlier day, or today with a start before now.
    const QDateTime now = Clock::now();
    const QDate d = m_date->date();
    // At 10:30 today, a start of 9:00 today shows the warning and a start of 11:00 hides it. Any
    // earlier day shows it, whatever the start.
    m_warning->setVisible(d < now.date() || (d == now.date() && m_start->time() < now.time()));
}

bool ItemEditorDialog::pastWarningShown() const {
    // isHidden reports the label's own state even before the dialog is shown, when isVisible is
    // false for every child.
    return !m_warning->isHidden();
}

void ItemEditorDialog::showColor() {
    const QColor chosen =
        QColorDialog::getColor(m_colorValue >= 0 ? fromBgr(m_colorValue) : QColor(Qt::white), this);
    // Cancelling the picker gives an invalid colour and keeps the current one.
    if (!chosen.isValid())
        return;
    m_colorValue = toBgr(chosen);
    m_color->setText(chosen.name());
}

} // namespace rtb
