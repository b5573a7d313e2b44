#pragma once

#include <QDialog>
#include <QString>
#include <QTime>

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
class TFrmFirstRun : public QDialog {
    Q_OBJECT

public:
    explicit TFrmFirstRun(QWidget* parent = nullptr);

    QString FirstRunDay() const { return m_firstRunDay; }
    QTime FirstRunTime() const { return m_firstRunTime; }
    QString FirstRunName() const { return m_firstRunName; }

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

    void AdvSmoothStepControl1StepClick(int step);
    void AdvSmoothPageSlider1PageChanged(int page);
    void ComboBox1Change(const QString& text);
    void AdvTimePickerDropDown1Change(QTime time);
    void btnAcceptClick();
    void btnContinueClick();
    void FormClose();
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
