#pragma once

#include <QDateEdit>
#include <QTimeEdit>

namespace rtb {

// A 24-hour time spinner whose arrows move by half an hour.
class HalfHourTimeEdit : public QTimeEdit {
    Q_OBJECT

public:
    explicit HalfHourTimeEdit(QWidget* parent = nullptr);
    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
};

// A date picker that can also show no date: its lowest date stands for "empty".
class NullableDateEdit : public QDateEdit {
    Q_OBJECT

public:
    explicit NullableDateEdit(QWidget* parent = nullptr);
    bool isEmpty() const { return date() == minimumDate(); }
    void clear() override { setDate(minimumDate()); }
};

} // namespace rtb
