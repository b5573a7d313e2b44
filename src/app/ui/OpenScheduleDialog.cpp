/*
 * Lists the given schedule names and reports which one the user picked. Activating an item
 * (double-click or Enter) accepts just as OK does. chosenName() is read afterwards and falls back
 * to the first name when no row is selected.
 */
#include "OpenScheduleDialog.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace rtb {

OpenScheduleDialog::OpenScheduleDialog(const QStringList& names, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TFrmOpen"));
    setWindowTitle(QStringLiteral("Open An Existing Schedule"));
    auto* column = new QVBoxLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ListBox1"));
    m_list->addItems(names);
    column->addWidget(m_list);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("CancelBtn"));
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    // With nothing to open there is no first entry to fall back on.
    ok->setEnabled(!names.isEmpty());
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemActivated, this, &QDialog::accept);
    column->addWidget(buttons);
}

QString OpenScheduleDialog::chosenName() const {
    // For an empty list item(0) would give no item to read the text from.
    if (m_list->count() == 0)
        return {};
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    // With names {A, B} and nothing selected this returns A; with B selected, it returns B.
    return (selected.isEmpty() ? m_list->item(0) : selected.first())->text();
}

} // namespace rtb
