/*
 * Shows a modal getting-started dialog: a bar of three step buttons over a stack of four pages, an
 * opening page and then one page per step. The first step asks for the workweek's starting day,
 * its starting time and the first schedule's name. Step ids equal page indexes, so clicking a step
 * turns the page, and pageShown checks the matching step when the page changes. The time can be
 * typed, or set on a popup clock whose rings choose minutes, hours 0-11 or hours 12-23. Every way
 * of closing ends as accepted, and done() fills empty answers before the dialog returns.
 */
#include "app/ui/FirstRunWizard.h"

#include "shell/ui/SectionClick.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace rtb {

namespace {

const QString kDefaultName = QStringLiteral("Main Schedule");
// Shared by the day list and by the checks in acceptAnswers, continueToQuestions and
// rememberAnswers, which compare the combo box's text to it.
const QString kFriday = QStringLiteral("Friday");

const QString kDayHint =
    QStringLiteral("For Scheduling purposes, which day does your workweek start?");
const QString kTimeHint = QStringLiteral("00:00:00 is the begining of the day. Click inside the "
                                         "clock for hours, outside for minutes.");

const QString kOpeningThanks = QStringLiteral("Thank you for downloading Rotabeam.");
const QString kOpeningSimple = QStringLiteral(
    "The program is designed to be very simple to use.  In fact, after entering employee "
    "information, the majority of the work is literally drag and drop.  You have enough on your "
    "plate as it is.  There is no need to learn a complicated program to get the job done.");
const QString kOpeningNext =
    QStringLiteral("Just click on Step 1 up top to set up your scheduler.");

const QString kWorkweek = QStringLiteral(
    "Rotabeam works on a Workweek paradigm.  That is, it keeps track of employee hours on a "
    "workweek schedule, or every 7 days.  This Workweek paradigm is for visual scheduling "
    "purposes only, and it allows you to view how many hours each employee is scheduled for, on "
    "a weekly basis, as you work with the scheduler.");
const QString kAutoSave = QStringLiteral(
    "Rotabeam automatically saves your work for you.  If you need separate schedules for "
    "multiple locations or departments, all you need to do is provide a name for each location "
    "/ department.");
const QString kClockTip =
    QStringLiteral("Tip: Click outside the clock for minutes, and inside for hours.");

const QString kTipSettings =
    QStringLiteral("The Settings Tab on the Ribbon will allow you to customize Rotabeam and change "
                   "the workweek settings you answered on the previous page.");
const QString kTipFilter = QStringLiteral("Use the Filter and Sort features on the Home Tab "
                                          "often.  Just a click will organize everything.");
const QString kTipTemplates = QStringLiteral(
    "Templates allow you to create schedules for the day, or week or anytime in between by using "
    "Positions, not employees.  Create a template once and use it anytime.  Just drag a template "
    "onto the scheduler and drag employees to each template item to fill that shift.  Use them "
    "every day you schedule to save time.  Create them for those special days when you know you "
    "need more help (or less) so you don\u2019t have to think about it the next time that day "
    "comes around.");
const QString kTipTerminate = QStringLiteral(
    "The Terminate Employee button doesn\u2019t remove an employee from the program, It just "
    "marks them as terminated so that employee won\u2019t show up in the available employee "
    "list.");

const QString kNextEmployees = QStringLiteral(
    "Fill out the employee information by clicking on the Add Employee button on the Home tab.  "
    "Selecting a color for each employee helps to easily identify them.  Pay special attention "
    "to the employee Position  field.  It\u2019s used for templates and filtering the view of the "
    "planner.");
const QString kNextVideo = QStringLiteral(
    "Rotabeam is a visual program.  Watching a video of its features, and recommended use is the "
    "quickest way to understand it.  Visit our website and view a video, it only takes a few "
    "minutes.");

// Plain char pointers read with fromLatin1, so these texts must stay within Latin-1.
struct StepText {
    const char* caption;
    const char* description;
    const char* header;
};

// Index 0 is the opening page, which has no step of its own.
const StepText kSteps[] = {
    {"", "", "Thank You"},
    {"Step 1", "A Few Quick Questions", "Step 1 - A Few Quick Questions"},
    {"Step 2", "A Few Tips", "Step 2 - A Few Tips"},
    {"Step 3", "What To Do Next", "Step 3 - What To Do Next"},
};

// One step of the step bar: a numbered badge with the caption and description beside it,
// filled in the accent colour while it is the active step.
class StepButton : public QAbstractButton {
public:
    // The number is drawn in the badge. The description is kept as the accessible description, and
    // paintEvent also draws it as the second line.
    StepButton(int number, const QString& caption, const QString& description, QWidget* parent)
        : QAbstractButton(parent), m_number(number) {
        setText(caption);
        setAccessibleDescription(description);
        setCheckable(true);
        // Keyboard users reach the steps with Tab; a mouse click leaves the focus where it was.
        setFocusPolicy(Qt::TabFocus);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    // A fixed height of 64 with the Expanding width policy lets the three steps share the bar's
    // width.
    QSize sizeHint() const override { return {190, 64}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPalette& pal = palette();
        const QColor accent = pal.color(QPalette::Highlight);
        // The 4 by 6 pixel inset leaves a gap between the rounded highlights of neighbouring steps
        // and the bar's edges.
        const QRectF r = QRectF(rect()).adjusted(4, 6, -4, -6);

        if (isChecked()) {
            QColor fill = accent;
            fill.setAlpha(40);
            p.setPen(QPen(accent, 1.5));
            p.setBrush(fill);
            p.drawRoundedRect(r, 8, 8);
        } else if (underMouse()) {
            QColor fill = pal.color(QPalette::Mid);
            fill.setAlpha(50);
            p.setPen(Qt::NoPen);
            p.setBrush(fill);
            p.drawRoundedRect(r, 8, 8);
        }

        // The badge is a 30-pixel circle, 10 pixels in from the inset rectangle's left edge and
        // centred vertically.
        const qreal d = 30;
        const QRectF badge(r.left() + 10, r.center().y() - d / 2, d, d);
        p.setPen(isChecked() ? QPen(Qt::NoPen) : QPen(pal.color(QPalette::Mid), 1.5));
        p.setBrush(isChecked() ? accent : pal.color(QPalette::Base));
        p.drawEllipse(badge);
        QFont bold = font();
        bold.setBold(true);
        p.setFont(bold);
        p.setPen(pal.color(isChecked() ? QPalette::HighlightedText : QPalette::Text));
        p.drawText(badge, Qt::AlignCenter, QString::number(m_number));

        QFont small = font();
        small.setPointSizeF(font().pointSizeF() * 0.92);
        const QFontMetricsF boldMetrics(bold);
        const QFontMetricsF smallMetrics(small);
        const qreal left = badge.right() + 10;
        const qreal width = r.right() - left - 6;
        // Centres the two text lines as one block: the caption's height, a 2-pixel gap, then the
        // description's height, with half of that total placed above the button's middle.
        const qreal top = r.center().y() - (boldMetrics.height() + 2 + smallMetrics.height()) / 2;
        p.setPen(pal.color(QPalette::WindowText));
        p.drawText(QRectF(left, top, width, boldMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   boldMetrics.elidedText(text(), Qt::ElideRight, width));
        p.setFont(small);
        QColor dim = pal.color(QPalette::WindowText);
        // The description is dimmed less on the active step than on the others.
        dim.setAlpha(isChecked() ? 230 : 160);
        p.setPen(dim);
        p.drawText(QRectF(left, top + boldMetrics.height() + 2, width, smallMetrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   smallMetrics.elidedText(accessibleDescription(), Qt::ElideRight, width));

        // Because the focus policy is Tab-only, this frame marks keyboard navigation. It is drawn
        // 3 pixels inside the highlight.
        if (hasFocus()) {
            QStyleOptionFocusRect option;
            option.initFrom(this);
            option.rect = r.toRect().adjusted(3, 3, -3, -3);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
        }
    }

private:
    int m_number;
};

// The clock of the time picker. Its face has three rings: the outer band sets the minutes,
// the middle ring the hours 0-11 and the inner ring the hours 12-23. Distances are fractions
// of the face's radius.
constexpr qreal kMinuteZone = 0.72;
constexpr qreal kLateHourZone = 0.45;
constexpr qreal kDeadCentre = 0.12;
constexpr qreal kMinuteLabels = 0.86;
constexpr qreal kHourLabels = 0.59;
constexpr qreal kLateHourLabels = 0.31;

enum class ClockZone { None, Minutes, Hours, LateHours };

// With the 248-pixel face the radius is 122. A press 100 pixels from the centre is 0.82 of the
// radius and sets minutes; 60 pixels (0.49) sets hours 0-11; 40 pixels (0.33) sets hours 12-23; 10
// pixels (0.08) sets nothing.
ClockZone zoneAt(QPointF offset, qreal radius) {
    const qreal d = std::hypot(offset.x(), offset.y()) / radius;
    if (d < kDeadCentre)
        return ClockZone::None; // no direction to read so close to the hands' pivot
    if (d >= kMinuteZone)
        return ClockZone::Minutes;
    return d >= kLateHourZone ? ClockZone::Hours : ClockZone::LateHours;
}

// Clockwise from twelve o'clock, in degrees [0, 360).
qreal clockAngle(QPointF offset) {
    // Screen y grows downward, so -y points to twelve and atan2(x, -y) measures clockwise. An
    // offset straight right, (10, 0), gives 90 degrees; straight left gives -90, which is returned
    // as 270.
    const qreal degrees = qRadiansToDegrees(std::atan2(offset.x(), -offset.y()));
    return degrees < 0 ? degrees + 360 : degrees;
}

// The inverse of clockAngle: the point at `radius` from the centre in the direction of `angle`.
// The hands, ticks and labels are placed with it.
QPointF onClock(qreal angle, qreal radius) {
    const qreal a = qDegreesToRadians(angle);
    return {radius * std::sin(a), -radius * std::cos(a)};
}

// Rounds the angle to the nearest step and keeps the other fields of `current`. In the minute
// band, 95 degrees is 15.83 steps of 6 and gives minute 16, and 357 degrees rounds to 60, which
// wraps to 0. In the hour ring, 350 degrees is 11.67 steps of 30, which rounds to 12 and becomes
// hour 0 after % 12; the inner ring gives 12 for the same angle.
QTime timeAt(ClockZone zone, qreal angle, QTime current) {
    const int hourStep = qRound(angle / 30) % 12;
    switch (zone) {
    case ClockZone::Minutes:
        return QTime(current.hour(), qRound(angle / 6) % 60, current.second());
    case ClockZone::Hours:
        return QTime(hourStep, current.minute(), current.second());
    case ClockZone::LateHours:
        return QTime(hourStep + 12, current.minute(), current.second());
    case ClockZone::None:
        break;
    }
    return current;
}

class ClockFace : public QWidget {
public:
    // Does not own the edit. It reads the time from the edit when painting and writes the picked
    // time back into it, and the edit's timeChanged then repaints the face.
    ClockFace(QTimeEdit* edit, QWidget* parent) : QWidget(parent), m_edit(edit) {
        setFixedSize(248, 248);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton)
            return;
        // The ring is fixed at the press. A press in the dead centre leaves m_zone as None, so
        // pick and any later drag do nothing until the next press.
        m_zone = zoneAt(event->position() - centre(), radius());
        pick(event->position());
    }
    // Dragging keeps to the ring the press started in, so a sweep of the hand stays on hours
    // or on minutes.
    void mouseMoveEvent(QMouseEvent* event) override {
        if (event->buttons() & Qt::LeftButton)
            pick(event->position());
    }
    void mouseReleaseEvent(QMouseEvent*) override { m_zone = ClockZone::None; }

    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPalette& pal = palette();
        const QColor accent = pal.color(QPalette::Highlight);
        const QPointF c = centre();
        const qreal r = radius();
        const QTime t = m_edit->time();

        p.setPen(QPen(pal.color(QPalette::Mid), 1));
        p.setBrush(pal.color(QPalette::Base));
        p.drawEllipse(c, r, r);
        p.setBrush(pal.color(QPalette::AlternateBase));
        // This inner disc covers both hour rings in the alternate colour, leaving the outer band
        // for minutes.
        p.drawEllipse(c, r * kMinuteZone, r * kMinuteZone);

        // Sixty ticks, 6 degrees apart; every fifth one is twice as long to mark the labelled
        // minutes.
        for (int i = 0; i < 60; ++i) {
            const qreal length = i % 5 == 0 ? 7 : 3.5;
            p.drawLine(c + onClock(i * 6, r - 1.5), c + onClock(i * 6, r - 1.5 - length));
        }

        // The hour hand reaches the ring its hour is labelled in, so it is shorter for hours
        // 12-23: 3 and 15 share a direction but not a length.
        const qreal hourRadius = r * (t.hour() < 12 ? kHourLabels : kLateHourLabels);
        p.setPen(QPen(accent, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c, c + onClock((t.hour() % 12) * 30, hourRadius));
        p.drawLine(c, c + onClock(t.minute() * 6, r * kMinuteLabels));
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        p.drawEllipse(c, 3.5, 3.5);

        QFont small = font();
        small.setPointSizeF(font().pointSizeF() * 0.85);
        const auto label = [&](int value, qreal angle, qreal at, bool chosen, const QFont& f) {
            const QPointF middle = c + onClock(angle, at);
            const qreal size = QFontMetricsF(f).height() * 0.8;
            if (chosen) {
                p.setPen(Qt::NoPen);
                p.setBrush(accent);
                p.drawEllipse(middle, size, size);
            }
            p.setFont(f);
            p.setPen(pal.color(chosen ? QPalette::HighlightedText : QPalette::Text));
            p.drawText(QRectF(middle.x() - 2 * size, middle.y() - size, 4 * size, 2 * size),
                       Qt::AlignCenter, QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')));
        };
        // Minutes are labelled only every 5, so a minute such as 17 moves the hand but highlights
        // no label.
        for (int m = 0; m < 60; m += 5)
            label(m, m * 6, r * kMinuteLabels, t.minute() == m, font());
        for (int h = 0; h < 12; ++h)
            label(h, h * 30, r * kHourLabels, t.hour() == h, font());
        for (int h = 12; h < 24; ++h)
            label(h, (h - 12) * 30, r * kLateHourLabels, t.hour() == h, small);
    }

private:
    QPointF centre() const { return QRectF(rect()).center(); }
    // Leaves a 2-pixel margin inside the widget; at the fixed 248-pixel size the radius is 122.
    qreal radius() const { return std::min(width(), height()) / 2.0 - 2; }

    void pick(QPointF position) {
        if (m_zone == ClockZone::None)
            return;
        m_edit->setTime(timeAt(m_zone, clockAngle(position - centre()), m_edit->time()));
    }

    QTimeEdit* m_edit;
    ClockZone m_zone = ClockZone::None;
};

// Drawn once, in the colour passed in; the icon does not follow later palette changes.
QIcon clockIcon(const QColor& colour) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawEllipse(QPointF(16, 16), 12.5, 12.5);
    p.drawLine(QPointF(16, 16), QPointF(16, 8));
    p.drawLine(QPointF(16, 16), QPointF(22, 16));
    return QIcon(pixmap);
}

// Texts are shown read-only, wrapped to the width they get, exactly as written.
QLabel* textBox(const QString& text) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QFrame* rule() {
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// A page: its header, the body, and the footer every page shares.
QWidget* makePage(const QString& objectName, const QString& header, QLayout* body) {
    auto* page = new QWidget;
    page->setObjectName(objectName);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(28, 18, 28, 10);
    layout->setSpacing(10);

    auto* title = new QLabel(header);
    title->setObjectName(QStringLiteral("pageHeader"));
    title->setTextFormat(Qt::PlainText);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    title->setFont(big);
    layout->addWidget(title);
    layout->addWidget(rule());
    // The body takes all the stretch, which keeps the header and footer at their natural heights.
    layout->addLayout(body, 1);
    layout->addWidget(rule());

    auto* footer = new QLabel(QStringLiteral("Rotabeam"));
    footer->setObjectName(QStringLiteral("pageFooter"));
    footer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    footer->setEnabled(false); // drawn in the quieter disabled colour
    layout->addWidget(footer);
    return page;
}

} // namespace

// CustomizeWindowHint with only the title and close hints leaves the frame without minimise or
// maximise buttons, and the dialog stays above other windows.
FirstRunWizard::FirstRunWizard(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("FrmFirstRun"));
    setWindowTitle(QStringLiteral("Getting Started"));
    setModal(true);

    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("AdvSmoothStepControl1"));
    bar->setFrameShape(QFrame::StyledPanel);
    bar->setAutoFillBackground(true);
    bar->setBackgroundRole(QPalette::Base);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(14, 4, 14, 4);
    barLayout->setSpacing(8);
    m_steps = new QButtonGroup(bar);
    m_steps->setExclusive(true);
    // Button ids 1-3 equal the page indexes of the three step pages, because the opening page is
    // added first as index 0. goToStep and pageShown rely on this match.
    for (int step = 1; step <= 3; ++step) {
        auto* button = new StepButton(step, QString::fromLatin1(kSteps[step].caption),
                                      QString::fromLatin1(kSteps[step].description), bar);
        button->setObjectName(QStringLiteral("step%1Button").arg(step));
        m_steps->addButton(button, step);
        barLayout->addWidget(button);
    }

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("AdvSmoothPageSlider1"));
    m_pages->addWidget(makeOpeningPage());
    m_pages->addWidget(makeQuestionsPage());
    m_pages->addWidget(makeTipsPage());
    m_pages->addWidget(makeNextStepsPage());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_pages, 1);

    // The tab order can only be set here, after the page builders have created m_day, m_time,
    // m_name, m_accept and m_continue.
    setTabOrder(m_steps->button(1), m_steps->button(2));
    setTabOrder(m_steps->button(2), m_steps->button(3));
    setTabOrder(m_steps->button(3), m_day);
    setTabOrder(m_day, m_time);
    setTabOrder(m_time, m_name);
    setTabOrder(m_name, m_accept);
    setTabOrder(m_accept, m_continue);

    // Wizard created: the opening page, no step active, and the name start-up falls back on.
    m_pages->setCurrentIndex(0);
    m_firstRunName = kDefaultName;

    // These are connected only after the pages exist and after Friday and 00:00:00 were set as
    // starting values, so those values never reach chooseDay or chooseTime. The answer handlers
    // copy them directly instead.
    connect(m_steps, &QButtonGroup::idClicked, this, &FirstRunWizard::goToStep);
    connect(m_pages, &QStackedWidget::currentChanged, this, &FirstRunWizard::pageShown);
    connect(m_day, &QComboBox::currentTextChanged, this, &FirstRunWizard::chooseDay);
    connect(m_time, &QTimeEdit::timeChanged, this, &FirstRunWizard::chooseTime);
    connect(m_accept, &QPushButton::clicked, this, &FirstRunWizard::acceptAnswers);
    connect(m_continue, &QPushButton::clicked, this, &FirstRunWizard::continueToQuestions);
    connect(m_clockButton, &QToolButton::clicked, this, &FirstRunWizard::showClock);

    setFixedSize(720, 540);
}

QWidget* FirstRunWizard::makeOpeningPage() {
    auto* body = new QVBoxLayout;
    body->setSpacing(12);
    body->addWidget(textBox(kOpeningThanks));
    body->addWidget(textBox(kOpeningSimple));
    body->addSpacing(8);
    auto* next = textBox(kOpeningNext);
    QFont bold = next->font();
    bold.setBold(true);
    next->setFont(bold);
    body->addWidget(next);
    body->addStretch(1);
    return makePage(QStringLiteral("openingPage"), QString::fromLatin1(kSteps[0].header), body);
}

QWidget* FirstRunWizard::makeQuestionsPage() {
    auto* about = new QVBoxLayout;
    about->setSpacing(12);
    about->addWidget(textBox(kWorkweek));
    about->addWidget(textBox(kAutoSave));
    auto* tip = textBox(kClockTip);
    QFont italic = tip->font();
    italic.setItalic(true);
    tip->setFont(italic);
    about->addWidget(tip);
    about->addStretch(1);

    m_day = new QComboBox;
    m_day->setObjectName(QStringLiteral("ComboBox1"));
    m_day->setEditable(true);
    // A typed day is an answer, not a new entry of the list.
    m_day->setInsertPolicy(QComboBox::NoInsert);
    m_day->addItems({QStringLiteral("Monday"), QStringLiteral("Tuesday"),
                     QStringLiteral("Wednesday"), QStringLiteral("Thursday"), kFriday,
                     QStringLiteral("Saturday"), QStringLiteral("Sunday")});
    // findText finds the entry added just above, so the list opens on Friday.
    m_day->setCurrentIndex(m_day->findText(kFriday));
    m_day->setToolTip(kDayHint);

    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("Edit1"));

    m_accept = new QPushButton(QStringLiteral("Accept"));
    m_accept->setObjectName(QStringLiteral("btnAccept"));
    // Enter anywhere among the questions presses Accept; the button is visible only here.
    m_accept->setDefault(true);

    auto* dayLabel = new QLabel(QStringLiteral("Which day does your workweek start on?"));
    auto* timeLabel = new QLabel(QStringLiteral("What time does your workweek start?"));
    auto* nameLabel = new QLabel(QStringLiteral("What do you want to call your first Schedule?"));
    QWidget* picker = makeTimePicker();
    for (QLabel* label : {dayLabel, timeLabel, nameLabel}) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
    }
    dayLabel->setBuddy(m_day);
    timeLabel->setBuddy(m_time);
    nameLabel->setBuddy(m_name);

    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("questionsPanel"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto* questions = new QVBoxLayout(panel);
    questions->setContentsMargins(14, 14, 14, 14);
    questions->setSpacing(6);
    questions->addWidget(dayLabel);
    questions->addWidget(m_day);
    questions->addSpacing(10);
    questions->addWidget(timeLabel);
    questions->addWidget(picker);
    questions->addSpacing(10);
    questions->addWidget(nameLabel);
    questions->addWidget(m_name);
    questions->addSpacing(14);
    questions->addWidget(m_accept, 0, Qt::AlignRight);
    questions->addStretch(1);

    auto* body = new QHBoxLayout;
    body->setSpacing(20);
    body->addLayout(about, 1);
    body->addWidget(panel, 1, Qt::AlignTop);
    return makePage(QStringLiteral("stepPage1"), QString::fromLatin1(kSteps[1].header), body);
}

QWidget* FirstRunWizard::makeTimePicker() {
    auto* picker = new QWidget;
    auto* row = new QHBoxLayout(picker);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);

    m_time = new QTimeEdit;
    m_time->setObjectName(QStringLiteral("AdvTimePickerDropDown1"));
    m_time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    selectSectionOnClick(m_time);
    m_time->setTime(QTime(0, 0));
    m_time->setToolTip(kTimeHint);
    row->addWidget(m_time, 1);

    m_clockButton = new QToolButton;
    m_clockButton->setObjectName(QStringLiteral("clockButton"));
    m_clockButton->setIcon(clockIcon(palette().color(QPalette::ButtonText)));
    m_clockButton->setToolTip(kTimeHint);
    m_clockButton->setFocusPolicy(Qt::NoFocus); // the time is typed in the box itself
    row->addWidget(m_clockButton);

    // A Qt::Popup frame is a separate top-level window that closes when the user clicks outside
    // it. Because it is parented to the dialog, it is deleted with the dialog.
    m_clockPopup = new QFrame(this, Qt::Popup);
    m_clockPopup->setObjectName(QStringLiteral("clockPopup"));
    m_clockPopup->setFrameShape(QFrame::StyledPanel);
    auto* popupLayout = new QVBoxLayout(m_clockPopup);
    popupLayout->setContentsMargins(6, 6, 6, 6);
    auto* face = new ClockFace(m_time, m_clockPopup);
    face->setObjectName(QStringLiteral("clockFace"));
    face->setToolTip(kTimeHint);
    popupLayout->addWidget(face);
    // The face repaints whenever the time changes, whether the time was typed in the box or set on
    // the clock.
    connect(m_time, &QTimeEdit::timeChanged, face, [face] { face->update(); });
    return picker;
}

QWidget* FirstRunWizard::makeTipsPage() {
    auto* body = new QGridLayout;
    body->setHorizontalSpacing(10);
    body->setVerticalSpacing(14);
    int row = 0;
    for (const QString& tip : {kTipSettings, kTipFilter, kTipTemplates, kTipTerminate}) {
        auto* bullet = new QLabel(QStringLiteral("\u2022"));
        bullet->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        body->addWidget(bullet, row, 0);
        body->addWidget(textBox(tip), row, 1);
        ++row;
    }
    body->setColumnStretch(1, 1);
    // Stretches the empty row below the last tip, so the tips stay at the top of the page.
    body->setRowStretch(row, 1);
    return makePage(QStringLiteral("stepPage2"), QString::fromLatin1(kSteps[2].header), body);
}

QWidget* FirstRunWizard::makeNextStepsPage() {
    auto* body = new QVBoxLayout;
    body->setSpacing(12);
    body->addWidget(textBox(kNextEmployees));
    body->addWidget(textBox(kNextVideo));
    body->addStretch(1);
    m_continue = new QPushButton(QStringLiteral("Continue"));
    m_continue->setObjectName(QStringLiteral("btnContinue"));
    m_continue->setMinimumWidth(110);
    body->addWidget(m_continue, 0, Qt::AlignRight);
    return makePage(QStringLiteral("stepPage3"), QString::fromLatin1(kSteps[3].header), body);
}

void FirstRunWizard::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred on the screen, not over the (still hidden) main window.
    if (QScreen* shown = screen()) {
        // frameGeometry includes the title bar, so the whole window is centred, not just its
        // contents.
        QRect frame = frameGeometry();
        frame.moveCenter(shown->availableGeometry().center());
        move(frame.topLeft());
    }
}

void FirstRunWizard::goToStep(int step) {
    // Step ids are page indexes, so the clicked id is the page to show.
    if (m_pages->currentIndex() != step)
        m_pages->setCurrentIndex(step);
}

void FirstRunWizard::pageShown(int page) {
    // There is no button with id 0, so button(0) is null on the opening page, and the second
    // branch clears the active step instead.
    if (m_steps->checkedId() != page) {
        if (QAbstractButton* step = m_steps->button(page)) {
            step->setChecked(true);
        } else if (QAbstractButton* active = m_steps->checkedButton()) {
            // The opening page has no step: an exclusive group only lets go of its last
            // checked button while it is not exclusive.
            m_steps->setExclusive(false);
            active->setChecked(false);
            m_steps->setExclusive(true);
        }
    }
    // Entering the questions page, by any route, puts the focus on the first question.
    if (page == 1)
        m_day->setFocus(Qt::OtherFocusReason);
}

void FirstRunWizard::chooseDay(const QString& text) {
    m_firstRunDay = text;
}

void FirstRunWizard::chooseTime(QTime time) {
    m_firstRunTime = time;
}

// Checks and stores the answers on the questions page while the dialog stays open. A name is
// stored only when checkName passes it, or when the user chooses to open the existing schedule of
// that name. A refusal keeps the previous name and returns focus to the field.
void FirstRunWizard::acceptAnswers() {
    if (m_day->currentText() == kFriday)
        m_firstRunDay = kFriday;
    // The time is read from the box here because its starting value was never reported to
    // chooseTime.
    m_firstRunTime = m_time->time();
    const QString typed = m_name->text();
    // Empty stays allowed: closing then names the schedule "Main Schedule".
    const ScheduleNameCheck check =
        typed.isEmpty() || !checkName ? ScheduleNameCheck{} : checkName(typed);
    if (check.problem == ScheduleNameCheck::Problem::ScheduleExists) {
        const auto answer = QMessageBox::question(
            this, windowTitle(),
            check.message + QStringLiteral("\n\nDo you want to open it instead?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes) {
            m_name->setFocus();
            return;
        }
    } else if (!check.ok()) {
        QMessageBox::warning(this, windowTitle(), check.message);
        m_name->setFocus();
        return;
    }
    m_firstRunName = typed;
}

// Continue ends the wizard as accepted, and done() fills any missing answers first.
void FirstRunWizard::continueToQuestions() {
    if (m_day->currentText() == kFriday)
        m_firstRunDay = kFriday;
    accept();
}

void FirstRunWizard::rememberAnswers() {
    if (m_day->currentText() == kFriday)
        m_firstRunDay = kFriday;
    // An Accept with the field empty, followed by typing without a second Accept, would
    // otherwise hand back an empty name, and an empty schedule name is the application
    // folder itself.
    if (m_name->text().isEmpty() || m_firstRunName.isEmpty())
        m_firstRunName = kDefaultName;
}

void FirstRunWizard::showClock() {
    m_clockPopup->adjustSize();
    // By default the popup opens directly below the time box.
    QRect area(m_time->mapToGlobal(QPoint(0, m_time->height())), m_clockPopup->size());
    if (QScreen* shown = m_time->screen()) {
        const QRect screenArea = shown->availableGeometry();
        // If there is no room below, the popup's bottom is placed at the box's top, so it opens
        // above the box.
        if (area.bottom() > screenArea.bottom())
            area.moveBottom(m_time->mapToGlobal(QPoint(0, 0)).y());
        // Keeps the popup on the screen horizontally. The max keeps the upper bound at or above
        // the lower one when the popup is wider than the screen, which std::clamp requires.
        area.moveLeft(std::clamp(area.left(), screenArea.left(),
                                 std::max(screenArea.left(), screenArea.right() - area.width())));
    }
    m_clockPopup->move(area.topLeft());
    m_clockPopup->show();
}

// Escape and the close button end the wizard the same way Continue does, so the dialog never
// reports a rejection.
void FirstRunWizard::reject() {
    accept();
}

// Every ending passes through here. The answers are completed and the result is forced to
// Accepted, whatever code was passed in.
void FirstRunWizard::done(int) {
    rememberAnswers();
    QDialog::done(QDialog::Accepted);
}

} // namespace rtb
