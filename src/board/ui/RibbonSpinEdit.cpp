/*
 * Keeps a spin box to whole numbers within its range. A key pressed with Alt but without Control
 * is passed up to the window. validate() refuses any character other than digits and a leading
 * minus. Text that is empty or out of range stays Intermediate until fixup() replaces it with the
 * clamped number that valueFromText() reads.
 */
#include "RibbonSpinEdit.h"

#include <QKeyEvent>

#include <algorithm>

namespace rtb {

RibbonSpinEdit::RibbonSpinEdit(int minimum, int maximum, QWidget* parent) : QSpinBox(parent) {
    setRange(minimum, maximum);
    setKeyboardTracking(false);
}

void RibbonSpinEdit::keyPressEvent(QKeyEvent* event) {
    // Alt with a key is a command for the window, never text for the box.
    if (event->modifiers().testFlag(Qt::AltModifier) &&
        !event->modifiers().testFlag(Qt::ControlModifier)) {
        // Alt together with Control is not caught here and reaches the box as an ordinary key.
        event->ignore();
        return;
    }
    QSpinBox::keyPressEvent(event);
}

QValidator::State RibbonSpinEdit::validate(QString& text, int&) const {
    const QString trimmed = text.trimmed();
    const bool negativeAllowed = minimum() < 0;
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        // A minus is allowed only as the first character and only when the range reaches below
        // zero, so with a minimum of 1 a typed "-" is refused at once.
        if (!c.isDigit() && !(c == u'-' && i == 0 && negativeAllowed))
            return QValidator::Invalid;
    }
    bool ok = false;
    const int v = trimmed.toInt(&ok);
    if (ok && v >= minimum() && v <= maximum())
        return QValidator::Acceptable;
    return QValidator::Intermediate; // finished by fixup: empty or out of range
}

int RibbonSpinEdit::valueFromText(const QString& text) const {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    // With a range of 1 to 99, "150" reads as 99, and an emptied box reads as 1.
    return ok ? std::clamp(v, minimum(), maximum()) : minimum();
}

void RibbonSpinEdit::fixup(QString& input) const {
    input = QString::number(valueFromText(input));
}

} // namespace rtb
