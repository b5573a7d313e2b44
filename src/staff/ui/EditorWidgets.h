#pragma once

#include <QTimeEdit>

namespace rtb {

// A 24-hour time spinner whose arrows move by half an hour; a click selects the hour or the
// minutes, so typed digits replace them at once.
class HalfHourTimeEdit : public QTimeEdit {
    Q_OBJECT

public:
    explicit HalfHourTimeEdit(QWidget* parent = nullptr);
    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
};

} // namespace rtb
