#pragma once

#include "templates/TagRecords.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace rtb {

class TagEntryPreview;

// The tag dialog TFrmTagEdit ("Tag Edit"): type, name, description, icon, the adjustment and
// the note of one tag, with a preview of its panel entry. It edits a TagRecord, not the table:
// the caller stores what OK gives. A tag is shown as stored, its type included: an adjustment
// tag opens with "Time / Pay Adjustment" checked and its adjustment editable.
class TagDialog : public QDialog {
    Q_OBJECT

public:
    explicit TagDialog(QWidget* parent = nullptr);

    // Fills the editors from `tag` (a new tag: newTagRecord()).
    void showTag(const TagRecord& tag);
    // The tag as the editors hold it now; ID and Deleted as given to showTag.
    TagRecord tag() const;

    // Shows the dialog modally on `tag`; the edited tag on OK, nothing on Cancel.
    static std::optional<TagRecord> edit(QWidget* parent, const TagRecord& tag);

private:
    void chooseType(bool adjustment);
    static void showWord(QComboBox* box, const QString& word);

    TagRecord m_shown;
    QRadioButton* m_noteType;       // RadioButton1
    QRadioButton* m_adjustmentType; // RadioButton2
    QLineEdit* m_name;              // DBEdit1
    QLineEdit* m_description;       // DBEdit2
    QComboBox* m_icon;              // DBAdvImagePickerDropDown1
    TagEntryPreview* m_preview;     // W7TaskItem1
    QGroupBox* m_adjustmentGroup;   // GroupBox1
    QComboBox* m_operation;         // DBComboBox1
    QLineEdit* m_amount;            // DBEdit3
    QComboBox* m_unit;              // DBComboBox2
    QPlainTextEdit* m_note;         // DBMemo1
};

} // namespace rtb
