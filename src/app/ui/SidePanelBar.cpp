/*
 * Builds a fixed-width side bar in which a west-facing tab strip switches a stack of panels. Each
 * panel is a titled column around a scroll area whose content widget the features fill. The
 * constructor makes one panel per kPanels row, in order, so a Panel enum value indexes the tabs,
 * the stack, m_areas and m_titles alike. applyState and state carry the stored per-panel settings
 * to and from the screen: which panel is open (the "locked" one), its width and which tabs show.
 */
#include "SidePanelBar.h"

#include "shell/ui/HelpContext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace rtb {

namespace {
// One row per panel: the tab text, which is also the panel's title, and the object names given to
// the panel and to its scroll content.
struct PanelInfo {
    const char* caption;
    const char* objectName;
    const char* contentName;
    int help; // the panel's help topic; 0: the main window's
};
// The row order matches SidePanelBar::Panel (Employees, CreateTemplates, Templates, Tags);
// content(), scrollArea() and addCaptionButton() index the lists built from these rows by enum
// value.
constexpr PanelInfo kPanels[] = {
    {"Employees", "ATPEmployees", "EmployeesContent", 0},
    {"Create Templates", "ATPCreateTemplates", "ScrollBox1", 1000},
    {"Templates", "ATPTemplates", "ScrollBox2", 1000},
    {"Schedule Tags", "ATPTags", "ScrollBox3", 1100},
};
} // namespace

SidePanelBar::SidePanelBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AdvToolPanelTab1"));
    setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_tabs = new QTabBar(this);
    m_tabs->setShape(QTabBar::RoundedWest);
    m_tabs->setObjectName(QStringLiteral("SidePanelTabs"));
    m_tabs->setDrawBase(false);
    m_tabs->setUsesScrollButtons(false);
    m_stack = new QStackedWidget(this);
    for (const PanelInfo& info : kPanels) {
        auto* panel = new QWidget(m_stack);
        panel->setObjectName(QString::fromLatin1(info.objectName));
        // Only a nonzero topic is set, so the Employees panel gets none.
        if (info.help)
            setHelpTopic(panel, info.help);
        auto* column = new QVBoxLayout(panel);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto* title = new QLabel(QString::fromLatin1(info.caption), panel);
        title->setProperty("panelTitle", true);
        column->addWidget(title);
        m_titles << title;
        auto* area = new QScrollArea(panel);
        area->setWidgetResizable(true);
        area->setFrameShape(QFrame::NoFrame);
        auto* content = new QWidget(area);
        content->setObjectName(QString::fromLatin1(info.contentName));
        auto* entries = new QVBoxLayout(content);
        entries->setContentsMargins(2, 2, 2, 2);
        entries->setSpacing(2);
        entries->addStretch(1); // entries sit at the top
        area->setWidget(content);
        column->addWidget(area, 1);
        m_areas << area;
        m_stack->addWidget(panel);
        // Tab i and stack page i are added in the same pass, so the currentChanged connection
        // below can hand the tab index straight to the stack.
        m_tabs->addTab(QString::fromLatin1(info.caption));
    }
    row->addWidget(m_tabs, 0, Qt::AlignTop);
    row->addWidget(m_stack, 1);
    connect(m_tabs, &QTabBar::currentChanged, m_stack, &QStackedWidget::setCurrentIndex);
    // The bar is as wide as its tab strip and the open panel; only the board grows.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // Only the stack is fixed; the tab strip adds its own width. applyState replaces this with a
    // stored width when a panel is locked.
    m_stack->setFixedWidth(225);
}

QWidget* SidePanelBar::content(Panel panel) const {
    return m_areas.at(panel)->widget();
}
QScrollArea* SidePanelBar::scrollArea(Panel panel) const {
    return m_areas.at(panel);
}

QToolButton* SidePanelBar::addCaptionButton(Panel panel, QAction* action) {
    QLabel* title = m_titles.at(panel);
    // The first call gives the title label a layout of its own with a leading stretch; later calls
    // find that layout and append, so the buttons line up at the right, in call order.
    auto* row = qobject_cast<QHBoxLayout*>(title->layout());
    if (!row) {
        // The buttons sit on the caption itself, right of its text.
        row = new QHBoxLayout(title);
        row->setContentsMargins(0, 0, 2, 0);
        row->setSpacing(0);
        row->addStretch(1);
    }
    auto* button = new QToolButton(title);
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIconSize(QSize(16, 16));
    // For example, the Templates panel's button is named "ATPTemplatesCaptionBtn".
    button->setObjectName(m_stack->widget(panel)->objectName() + QStringLiteral("CaptionBtn"));
    showHelpOf(action, button);
    row->addWidget(button);
    // The caption is kept tall enough for the button; with several buttons the height follows the
    // last one's size hint.
    title->setMinimumHeight(button->sizeHint().height());
    return button;
}
int SidePanelBar::openPanel() const {
    return m_tabs->currentIndex();
}
void SidePanelBar::setOpenPanel(int panel) {
    m_tabs->setCurrentIndex(panel);
}

// Only entries present both in the list and on the tab bar count; extra entries are ignored, and
// tabs without an entry are left as they are. A tab shows only when it is not hidden and is
// visible. The last locked entry wins: with entries 1 and 3 locked, panel 3 opens at its
// openWidth. With none locked, panel 0 opens and the stack keeps its current width.
void SidePanelBar::applyState(const QList<SidePanelState>& panels) {
    int open = 0;
    int width = m_stack->width();
    for (int i = 0; i < panels.size() && i < m_tabs->count(); ++i) {
        m_tabs->setTabVisible(i, !panels.at(i).hidden && panels.at(i).visible);
        if (panels.at(i).locked) {
            open = i;
            width = panels.at(i).openWidth;
        }
    }
    setOpenPanel(open);
    // The width is the panel's own, apart from the tab strip, whose width changes once the
    // style sheet reaches it: the panel keeps what was stored.
    m_stack->setFixedWidth(width);
}

// The list is taken by value and returned changed, so the fields the bar does not touch survive.
// Every entry gets the same geometry: left 0, the bar's y and height, and the stack's width. Only
// the open panel's entry is marked locked and takes the current width as its openWidth; the others
// keep the openWidth they had.
QList<SidePanelState> SidePanelBar::state(QList<SidePanelState> stored) const {
    const int panelWidth = m_stack->width();
    for (int i = 0; i < stored.size(); ++i) {
        SidePanelState& p = stored[i];
        p.locked = i == openPanel();
        if (p.locked)
            p.openWidth = panelWidth;
        p.left = 0;
        p.top = y();
        p.width = panelWidth;
        p.height = height();
    }
    return stored;
}

} // namespace rtb
