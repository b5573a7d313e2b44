#pragma once

#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;

namespace rtb {

class TemplatePreview;

// The texts of a new template set as typed in the save dialog.
struct TemplateSetText {
    QString name;
    QString description;
};

// "Save Template": the name and description of a new template set, with a preview of its entry
// in the Templates panel that follows the typing. Made once and shown again for every set; each
// showing starts empty, the preview showing "Template Name" and "Template Description".
class SaveTemplateDialog : public QDialog {
    Q_OBJECT

public:
    // Typed names are kept to this many characters; the stored name keeps fewer.
    static constexpr int kNameTyped = 50;

    explicit SaveTemplateDialog(QWidget* parent = nullptr);

    // Shows the dialog modally, centred on the window; the texts typed when it ends with OK.
    std::optional<TemplateSetText> execute();

    QString previewCaption() const;
    QString previewDescription() const;

private:
    void resetPreview();

    QLineEdit* DBEdit1;
    QLineEdit* DBEdit2;
    TemplatePreview* m_preview;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;
};

} // namespace rtb
