#include "EditorWidgets.h"

namespace rtb {

HalfHourTimeEdit::HalfHourTimeEdit(QWidget* parent) : QTimeEdit(parent) {
    setDisplayFormat(QStringLiteral("HH:mm"));
    setWrapping(true);
}

void HalfHourTimeEdit::stepBy(int steps) {
    setTime(time().addSecs(steps * 30 * 60));
}

QAbstractSpinBox::StepEnabled HalfHourTimeEdit::stepEnabled() const {
    return StepUpEnabled | StepDownEnabled;
}

NullableDateEdit::NullableDateEdit(QWidget* parent) : QDateEdit(parent) {
    setDisplayFormat(QStringLiteral("M/d/yyyy"));
    setCalendarPopup(true);
    setMinimumDate(QDate(1899, 12, 30));
    setSpecialValueText(QStringLiteral(" "));
    clear();
}

} // namespace rtb
