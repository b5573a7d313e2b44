/*
 * Builds the Save Template dialog: a preview of the new set's Templates panel entry, above name
 * and description fields and OK and Cancel buttons. Each field copies its text into the preview
 * and repaints it. execute resets both fields and the preview's placeholder texts, centres the
 * dialog on the parent's window and runs it modally. It returns the typed texts only when the
 * dialog ends with OK. The same dialog object serves every showing, so the reset runs each time.
 */
#include "SaveTemplateDialog.h"

#include "TemplateEntryDelegate.h"
#include "shell/ui/HelpContext.h"
#include "staff/BgrColor.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace rtb {

// How the new set's entry will look in the Templates panel.
class TemplatePreview : public QWidget {
public:
    explicit TemplatePreview(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("TemplatePreview"));
        setFixedHeight(72);
        setMinimumWidth(200);
    }
    // Plain fields written by the dialog; a change is only seen after update() schedules a
    // repaint.
    QString caption;
    QString description;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The preview's caption is a lighter orange than the entries'.
        TemplateEntryDelegate::paintEntry(p, rect(), font(), caption, description,
                                          fromBgr(0x000297E8), false);
    }
};

SaveTemplateDialog::SaveTemplateDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmSaveTemplate"));
    setHelpTopic(this, kTemplatesHelp);
    setWindowTitle(QStringLiteral("Save Template"));
    setWindowFlag(Qt::Tool);
    setModal(true);

    auto* column = new QVBoxLayout(this);
    m_preview = new TemplatePreview(this);
    column->addWidget(m_preview);

    auto* form = new QFormLayout;
    DBEdit1 = new QLineEdit(this);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setMaxLength(kNameTyped);
    DBEdit2 = new QLineEdit(this);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    auto* nameLabel = new QLabel(QStringLiteral("Template Name"), this);
    // With a buddy, the label's shortcut moves focus to its field.
    nameLabel->setBuddy(DBEdit1);
    auto* descriptionLabel = new QLabel(QStringLiteral("Template Description"), this);
    descriptionLabel->setBuddy(DBEdit2);
    form->addRow(nameLabel, DBEdit1);
    form->addRow(descriptionLabel, DBEdit2);
    column->addLayout(form);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    // OK is the default button, so Enter accepts. Cancel is kept from becoming the default when it
    // has focus.
    BtnOK->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->setAutoDefault(false);
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    column->addLayout(buttons);

    // The preview shows what is typed as it is typed.
    connect(DBEdit1, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_preview->caption = text;
        m_preview->update();
    });
    connect(DBEdit2, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_preview->description = text;
        m_preview->update();
    });
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Sets the placeholder texts before the first showing as well.
    resetPreview();
}

// Returns the preview's text, not the field's: the placeholder until typing starts, then whatever
// the field holds, even an empty text after erasing.
QString SaveTemplateDialog::previewCaption() const {
    return m_preview->caption;
}

QString SaveTemplateDialog::previewDescription() const {
    return m_preview->description;
}

void SaveTemplateDialog::resetPreview() {
    // The fields are cleared before the placeholders are set, because clearing a non-empty field
    // fires textChanged and writes an empty text into the preview; setting the placeholders
    // afterwards makes them stick.
    DBEdit1->clear();
    DBEdit2->clear();
    m_preview->caption = QStringLiteral("Template Name");
    m_preview->description = QStringLiteral("Template Description");
    m_preview->update();
    DBEdit1->setFocus(Qt::OtherFocusReason);
}

std::optional<TemplateSetText> SaveTemplateDialog::execute() {
    resetPreview();
    // The size is settled first, so the rect() used for centring is the final one.
    adjustSize();
    if (parentWidget())
        move(parentWidget()->window()->frameGeometry().center() - rect().center());
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    // The texts are returned as typed, an empty name included; the caller decides what gets
    // stored.
    return TemplateSetText{DBEdit1->text(), DBEdit2->text()};
}

} // namespace rtb
