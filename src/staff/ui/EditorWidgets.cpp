/*
 * Makes a time spinner shown as HH:mm that wraps past midnight and steps by half an hour, with
 * both arrows always on.
 */
#include "EditorWidgets.h"

#include "shell/ui/SectionClick.h"

namespace rtb {

HalfHourTimeEdit::HalfHourTimeEdit(QWidget* parent) : QTimeEdit(parent) {
    setDisplayFormat(QStringLiteral("HH:mm"));
    setWrapping(true);
    selectSectionOnClick(this);
}

void HalfHourTimeEdit::stepBy(int steps) {
    // Each step adds 30 minutes; addSecs wraps, so 23:45 stepped up once gives 00:15.
    setTime(time().addSecs(steps * 30 * 60));
}

QAbstractSpinBox::StepEnabled HalfHourTimeEdit::stepEnabled() const {
    return StepUpEnabled | StepDownEnabled;
}

} // namespace rtb
