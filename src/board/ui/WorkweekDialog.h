#pragma once

#include <QDialog>
#include <QTime>

class QButtonGroup;
class QTimeEdit;

namespace rtb {

// "Workweek Settings": the weekday and the time at which the workweek starts.
class WorkweekDialog : public QDialog {
    Q_OBJECT

public:
    WorkweekDialog(const QString& day, QTime time, QWidget* parent = nullptr);
    QTime time() const;
    // The chosen day name; empty when no item is selected.
    QString day() const;

private:
    QTimeEdit* m_time;
    QButtonGroup* m_days;
};

} // namespace rtb
