#include "Ribbon.h"

#include "RibbonKeyTips.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace rtb {

RibbonGroup::RibbonGroup(const QString& caption, QWidget* parent)
    : QFrame(parent), m_caption(caption) {
    setProperty("ribbonGroup", true);
    // A group never gets narrower than its commands and caption; a page wider than the window
    // scrolls instead.
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 3, 4, 1);
    outer->setSpacing(1);
    auto* content = new QWidget(this);
    m_content = new QHBoxLayout(content);
    m_content->setContentsMargins(0, 0, 0, 0);
    m_content->setSpacing(2);
    outer->addWidget(content, 1);
    auto* label = new QLabel(QString(caption).replace(u'&', QString()), this);
    label->setAlignment(Qt::AlignHCenter);
    label->setProperty("ribbonCaption", true);
    outer->addWidget(label);
}

QToolButton* RibbonGroup::addLargeButton(QAction* action) {
    auto* button = new QToolButton(this);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(32, 32));
    button->setAutoRaise(true);
    button->setObjectName(action->objectName() + QStringLiteral("Button"));
    m_content->addWidget(button);
    m_smallColumn = nullptr;
    return button;
}

QToolButton* RibbonGroup::addSmallButton(QAction* action) {
    if (!m_smallColumn || m_smallCount == 3) {
        m_smallColumn = new QWidget(this);
        auto* column = new QVBoxLayout(m_smallColumn);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->setAlignment(Qt::AlignTop);
        m_content->addWidget(m_smallColumn);
        m_smallCount = 0;
    }
    auto* button = new QToolButton(m_smallColumn);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIconSize(QSize(16, 16));
    button->setAutoRaise(true);
    button->setObjectName(action->objectName() + QStringLiteral("Button"));
    m_smallColumn->layout()->addWidget(button);
    ++m_smallCount;
    return button;
}

void RibbonGroup::addWidget(QWidget* widget) {
    RibbonKeyTips::takeOverMnemonics(widget);
    widget->setParent(this);
    m_content->addWidget(widget);
    m_smallColumn = nullptr;
}

Ribbon::Ribbon(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Ribbon1"));
    setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(4, 2, 4, 0);
    top->setSpacing(6);
    m_appButton = new QToolButton(this);
    m_appButton->setObjectName(QStringLiteral("RibbonApplicationMenuBar1"));
    m_appButton->setText(QStringLiteral("Rotabeam"));
    m_appButton->setPopupMode(QToolButton::InstantPopup);
    m_appButton->setProperty("applicationButton", true);
    m_appMenu = new QMenu(m_appButton);
    m_appMenu->setObjectName(QStringLiteral("ApplicationMenu"));
    m_appButton->setMenu(m_appMenu);
    top->addWidget(m_appButton);
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("RibbonTabs"));
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    m_tabs->setUsesScrollButtons(false);
    top->addWidget(m_tabs, 1);
    m_helpButton = new QToolButton(this);
    m_helpButton->setObjectName(QStringLiteral("RibbonHelpButton"));
    m_helpButton->setText(QStringLiteral("?"));
    m_helpButton->setToolTip(QStringLiteral("Help"));
    m_helpButton->setAutoRaise(true);
    top->addWidget(m_helpButton);
    layout->addLayout(top);

    m_scroller = new QScrollArea(this);
    QScrollArea* scroller = m_scroller;
    scroller->setObjectName(QStringLiteral("RibbonPages"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroller->viewport()->setAutoFillBackground(false);
    m_pages = new QStackedWidget(scroller);
    m_pages->setFixedHeight(104);
    scroller->setWidget(m_pages);
    scroller->setFixedHeight(104 + scroller->horizontalScrollBar()->sizeHint().height());
    layout->addWidget(scroller);
    connect(m_tabs, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
    m_keyTips = new RibbonKeyTips(this);
}

QWidget* Ribbon::pageWidget(int page) const {
    return m_pages->widget(page);
}

QWidget* Ribbon::pagesViewport() const {
    return m_scroller->viewport();
}

void Ribbon::ensureVisible(QWidget* widget) {
    m_scroller->ensureWidgetVisible(widget);
}

int Ribbon::addPage(const QString& caption) {
    auto* page = new QWidget(m_pages);
    page->setProperty("ribbonPage", true);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(4, 3, 4, 3);
    row->setSpacing(3);
    row->addStretch(1);
    m_pages->addWidget(page);
    m_pageLayouts << row;
    return m_tabs->addTab(caption);
}

RibbonGroup* Ribbon::addGroup(int page, const QString& caption, const QString& objectName) {
    QHBoxLayout* row = m_pageLayouts.at(page);
    auto* group = new RibbonGroup(caption, m_pages->widget(page));
    group->setObjectName(objectName);
    row->insertWidget(row->count() - 1, group); // before the closing stretch
    return group;
}

RibbonGroup* Ribbon::group(const QString& objectName) const {
    return findChild<RibbonGroup*>(objectName);
}

QStringList Ribbon::pageCaptions() const {
    QStringList captions;
    for (int i = 0; i < m_tabs->count(); ++i)
        captions << m_tabs->tabText(i);
    return captions;
}

QList<RibbonGroup*> Ribbon::groups(int page) const {
    QList<RibbonGroup*> result;
    QHBoxLayout* row = m_pageLayouts.at(page);
    for (int i = 0; i < row->count(); ++i)
        if (auto* g = qobject_cast<RibbonGroup*>(row->itemAt(i)->widget()))
            result << g;
    return result;
}

void Ribbon::setCurrentPage(int page) {
    m_tabs->setCurrentIndex(page);
}
int Ribbon::currentPage() const {
    return m_tabs->currentIndex();
}

} // namespace rtb
