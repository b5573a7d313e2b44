#pragma once

#include <QLineEdit>

namespace rtb {

// A box with one of the dialog's edit masks (FieldMask). Whichever way it gets the focus and
// wherever it is clicked, typing goes on at the first place still without a digit: the caret
// never rests past it, where every typed digit would be dropped.
class MaskedLineEdit : public QLineEdit {
    Q_OBJECT

public:
    MaskedLineEdit(const QString& mask, QWidget* parent = nullptr);
    QString mask() const { return m_mask; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void keepCaretInReach();

    QString m_mask;
};

} // namespace rtb
