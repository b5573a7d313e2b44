/*
 * Builds the Tag Edit dialog and moves one TagRecord in and out of it. showTag copies the record
 * into the editors and keeps it in m_shown. tag() starts from that copy and overwrites each edited
 * field, so ID and Deleted pass through unchanged. The name, description and icon editors feed the
 * TagEntryPreview through signals. The type radio buttons enable or disable the adjustment group
 * without clearing it. edit builds a fresh dialog for each call, shows the record on it and
 * returns tag() only when the dialog is accepted.
 */
#include "TagDialog.h"

#include "TagEntryPreview.h"
#include "shell/ui/HelpContext.h"
#include "templates/TagIcons.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace rtb {

namespace {

// The widths of the Name and Description columns.
constexpr int kNameSize = 30;
constexpr int kDescriptionSize = 60;

// Starts with no item selected, so a tag without a stored word shows a blank box and tag() reads
// an empty text from it.
QComboBox* wordList(const QString& objectName, const QStringList& words, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(objectName);
    box->addItems(words);
    box->setCurrentIndex(-1);
    return box;
}

} // namespace

TagDialog::TagDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmTagEdit"));
    setHelpTopic(this, kTagsHelp);
    setWindowTitle(QStringLiteral("Tag Edit"));
    setModal(true);

    auto* typeGroup = new QGroupBox(QStringLiteral("Tag Type"), this);
    typeGroup->setObjectName(QStringLiteral("TagTypeGroup"));
    // Both radio buttons have typeGroup as their parent, so Qt's auto-exclusivity makes them a
    // single choice.
    m_noteType = new QRadioButton(QStringLiteral("Note / Informational"), typeGroup);
    m_noteType->setObjectName(QStringLiteral("RadioButton1"));
    m_adjustmentType = new QRadioButton(QStringLiteral("Time / Pay Adjustment"), typeGroup);
    m_adjustmentType->setObjectName(QStringLiteral("RadioButton2"));
    auto* typeRow = new QHBoxLayout(typeGroup);
    typeRow->addWidget(m_noteType);
    typeRow->addWidget(m_adjustmentType);
    typeRow->addStretch(1);

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("DBEdit1"));
    m_name->setMaxLength(kNameSize);
    m_description = new QLineEdit(this);
    m_description->setObjectName(QStringLiteral("DBEdit2"));
    m_description->setMaxLength(kDescriptionSize);
    m_icon = new QComboBox(this);
    m_icon->setObjectName(QStringLiteral("DBAdvImagePickerDropDown1"));
    m_icon->setIconSize(QSize(16, 16));
    // Item i holds icon number kFirstTagImage + i as its data: item 0 is 22 and item 10 is 32. The
    // code below maps between them by this offset, not by the stored data.
    for (int image = kFirstTagImage; image <= kLastTagImage; ++image)
        m_icon->addItem(QIcon(tagIcon(image, 16)), tagIconName(image), image);
    m_preview = new TagEntryPreview(this);
    auto* fields = new QFormLayout;
    auto* nameLabel = new QLabel(QStringLiteral("Tag &Name"), this);
    nameLabel->setBuddy(m_name);
    fields->addRow(nameLabel, m_name);
    auto* descriptionLabel = new QLabel(QStringLiteral("&Description"), this);
    descriptionLabel->setBuddy(m_description);
    fields->addRow(descriptionLabel, m_description);
    auto* iconLabel = new QLabel(QStringLiteral("&Icon"), this);
    iconLabel->setBuddy(m_icon);
    fields->addRow(iconLabel, m_icon);
    fields->addRow(m_preview);

    m_adjustmentGroup = new QGroupBox(QStringLiteral("Time / Pay Adjustment"), this);
    m_adjustmentGroup->setObjectName(QStringLiteral("GroupBox1"));
    m_operation = wordList(QStringLiteral("DBComboBox1"), TagWords::kOperations, this);
    m_amount = new QLineEdit(m_adjustmentGroup);
    m_amount->setObjectName(QStringLiteral("DBEdit3"));
    // The validator limits typing to integers. Text that still does not parse, such as an empty
    // field, becomes no amount in tag().
    m_amount->setValidator(new QIntValidator(m_amount));
    m_amount->setMaximumWidth(70);
    m_unit = wordList(QStringLiteral("DBComboBox2"), TagWords::kUnits, this);
    auto* adjustmentRow = new QHBoxLayout(m_adjustmentGroup);
    adjustmentRow->addWidget(m_operation);
    adjustmentRow->addWidget(m_amount);
    adjustmentRow->addWidget(m_unit);

    auto* noteGroup = new QGroupBox(QStringLiteral("Note / Informational"), this);
    noteGroup->setObjectName(QStringLiteral("GroupBox2"));
    m_note = new QPlainTextEdit(noteGroup);
    m_note->setObjectName(QStringLiteral("DBMemo1"));
    // Tab moves focus out of the note instead of typing a tab character.
    m_note->setTabChangesFocus(true);
    auto* noteColumn = new QVBoxLayout(noteGroup);
    noteColumn->addWidget(m_note);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BtnOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("BtnCancel"));
    cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* right = new QVBoxLayout;
    right->addWidget(m_adjustmentGroup);
    right->addWidget(noteGroup, 1);
    auto* grid = new QGridLayout(this);
    grid->addWidget(typeGroup, 0, 0, 1, 2);
    grid->addLayout(fields, 1, 0);
    grid->addLayout(right, 1, 1);
    grid->addLayout(buttons, 2, 0, 1, 2);
    grid->setColumnMinimumWidth(0, 260);
    grid->setColumnMinimumWidth(1, 260);
    // The dialog keeps its layout's size and cannot be resized.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    // Connected to clicked, so only user clicks call chooseType here; showTag calls it directly.
    connect(m_noteType, &QRadioButton::clicked, this, [this] { chooseType(false); });
    connect(m_adjustmentType, &QRadioButton::clicked, this, [this] { chooseType(true); });
    connect(m_name, &QLineEdit::textChanged, m_preview, &TagEntryPreview::setCaption);
    connect(m_description, &QLineEdit::textChanged, m_preview, &TagEntryPreview::setDescription);
    connect(m_icon, &QComboBox::currentIndexChanged, this,
            [this](int item) { m_preview->setImage(kFirstTagImage + item); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Starts on a new tag, so the editors hold valid values even if showTag is never called.
    showTag(newTagRecord());
}

void TagDialog::chooseType(bool adjustment) {
    // Both buttons are set explicitly, so the choice also holds when showTag calls this while
    // neither button is checked yet.
    m_noteType->setChecked(!adjustment);
    m_adjustmentType->setChecked(adjustment);
    // The adjustment only counts for an adjustment tag; its values stay either way.
    m_adjustmentGroup->setEnabled(adjustment);
}

void TagDialog::showWord(QComboBox* box, const QString& word) {
    // An empty word clears the selection instead of adding an empty item to the list.
    if (word.isEmpty()) {
        box->setCurrentIndex(-1);
        return;
    }
    // A stored word the list does not offer is shown (and kept) as it is.
    if (box->findText(word) < 0)
        box->addItem(word);
    // The index is looked up again after a possible addItem, since only then does the word have
    // one.
    box->setCurrentIndex(box->findText(word));
}

void TagDialog::showTag(const TagRecord& tag) {
    // Kept so that tag() can carry over the fields the dialog has no editor for.
    m_shown = tag;
    chooseType(tag.adjustment);
    m_name->setText(tag.name);
    m_description->setText(tag.description);
    // A tag stored without one of the eleven icons starts from the first.
    const int item = tag.image - kFirstTagImage;
    // Image 25 gives item 3. Image 40 gives item 18, which is out of range, so item 0 (icon 22) is
    // shown.
    m_icon->setCurrentIndex(item >= 0 && item < kTagImageCount ? item : 0);
    // Set directly, because setCurrentIndex emits no change signal when the index is already the
    // current one.
    m_preview->setImage(kFirstTagImage + m_icon->currentIndex());
    showWord(m_operation, tag.operation);
    // No amount shows as an empty field; an amount of 15 shows as "15".
    m_amount->setText(tag.amount ? QString::number(*tag.amount) : QString());
    showWord(m_unit, tag.unit);
    m_note->setPlainText(tag.note);
}

TagRecord TagDialog::tag() const {
    TagRecord tag = m_shown;
    tag.adjustment = m_adjustmentType->isChecked();
    tag.name = m_name->text();
    tag.description = m_description->text();
    // With no item selected the index is -1, and the max makes that icon 22.
    tag.image = kFirstTagImage + std::max(0, m_icon->currentIndex());
    tag.operation = m_operation->currentText();
    bool isNumber = false;
    // toInt fails on empty or non-numeric text: "" and "-" give no amount, while "30" gives 30.
    const int amount = m_amount->text().toInt(&isNumber);
    tag.amount = isNumber ? std::optional<int>(amount) : std::nullopt;
    tag.unit = m_unit->currentText();
    tag.note = m_note->toPlainText();
    return tag;
}

std::optional<TagRecord> TagDialog::edit(QWidget* parent, const TagRecord& tag) {
    // A new dialog for each call, so nothing typed in an earlier edit carries over.
    TagDialog dialog(parent);
    dialog.showTag(tag);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.tag();
}

} // namespace rtb
