/*
 * Moves the caret back to the mask's first place still without a digit, after the base class has
 * placed it on focus or click, so that typing never starts past that place.
 */
#include "MaskedLineEdit.h"

#include "staff/FieldMask.h"

namespace rtb {

MaskedLineEdit::MaskedLineEdit(const QString& mask, QWidget* parent)
    : QLineEdit(parent), m_mask(mask) {
    setInputMask(FieldMask::inputMask(mask));
}

void MaskedLineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    keepCaretInReach();
}

void MaskedLineEdit::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    keepCaretInReach();
}

void MaskedLineEdit::keepCaretInReach() {
    if (hasSelectedText())
        return; // typing replaces the selection from its start
    // A negative result means there is no such place, and a caret already at or before the place
    // stays, so only a caret past it moves.
    const qsizetype open = FieldMask::firstOpenPlace(m_mask, displayText());
    if (open >= 0 && cursorPosition() > open)
        setCursorPosition(int(open));
}

} // namespace rtb
