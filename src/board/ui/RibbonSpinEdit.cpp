#include "RibbonSpinEdit.h"

#include <algorithm>

namespace rtb {

RibbonSpinEdit::RibbonSpinEdit(int minimum, int maximum, QWidget* parent) : QSpinBox(parent) {
    setRange(minimum, maximum);
    setKeyboardTracking(false);
}

QValidator::State RibbonSpinEdit::validate(QString& text, int&) const {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (ok && v >= minimum() && v <= maximum())
        return QValidator::Acceptable;
    return QValidator::Intermediate; // finished by fixup
}

int RibbonSpinEdit::valueFromText(const QString& text) const {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? std::clamp(v, minimum(), maximum()) : minimum();
}

void RibbonSpinEdit::fixup(QString& input) const {
    input = QString::number(valueFromText(input));
}

} // namespace rtb
