#pragma once

#include "app/ScheduleNames.h"

#include <QDialog>
#include <QString>
#include <QTime>
#include <functional>

class QButtonGroup;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTimeEdit;
class QToolButton;

namespace rtb {

// The getting-started wizard, shown once when there is no schedule yet. It asks when the
// workweek starts and what the first schedule is called, shows a few tips, and always ends
// Accepted: start-up reads the three answers afterwards and makes the first schedule from them.
class FirstRunWizard : public QDialog {
    Q_OBJECT

public:
    explicit FirstRunWizard(QWidget* parent = nullptr);

    QString chosenDay() const { return m_firstRunDay; }
    QTime chosenTime() const { return m_firstRunTime; }
    QString chosenName() const { return m_firstRunName; }

    // Checks a name on "Accept"; a refused one is not taken, and an existing schedule's name
    // is taken only if the user chooses to open that schedule.
    std::function<ScheduleNameCheck(const QString&)> checkName;

    // Every way out (Continue, the close button, Esc) passes through here and ends Accepted.
    void done(int result) override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makeOpeningPage();
    QWidget* makeQuestionsPage();
    QWidget* makeTipsPage();
    QWidget* makeNextStepsPage();
    QWidget* makeTimePicker();

    void goToStep(int step);
    void pageShown(int page);
    void chooseDay(const QString& text);
    void chooseTime(QTime time);
    void acceptAnswers();
    void continueToQuestions();
    void rememberAnswers();
    void showClock();

    QButtonGroup* m_steps = nullptr;
    QStackedWidget* m_pages = nullptr;
    QComboBox* m_day = nullptr;
    QTimeEdit* m_time = nullptr;
    QToolButton* m_clockButton = nullptr;
    QFrame* m_clockPopup = nullptr;
    QLineEdit* m_name = nullptr;
    QPushButton* m_accept = nullptr;
    QPushButton* m_continue = nullptr;

    QString m_firstRunDay;
    QTime m_firstRunTime{0, 0};
    QString m_firstRunName;
};

} // namespace rtb
