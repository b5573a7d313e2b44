/*
 * Builds the ribbon: a tab bar picks which page of a stacked widget is shown, inside an area that
 * scrolls sideways, and each page is a row of RibbonGroups. A group holds large buttons, columns
 * of up to three small buttons and widgets laid out by a feature, and rearranges them for each
 * RibbonGroupSize; at Collapsed it moves them into a popup menu behind a drop-down button. The
 * Ribbon measures every group's width at each size, caches those widths per page in m_widths, asks
 * fitRibbonGroups for sizes that fit the viewport, and applies them. A resize fits at once, while
 * showing, switching tabs and content changes go through a zero-delay timer. m_fitPending merges
 * those requests into one fit, and m_fitting keeps the fit from being entered again or from
 * reading its own layout requests as content changes.
 */
#include "Ribbon.h"

#include "RibbonKeyTips.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <algorithm>

namespace rtb {

namespace {

// Icon edge lengths in pixels for the large form (icon above caption) and the small forms.
constexpr int kLargeIcon = 32;
constexpr int kSmallIcon = 16;

void styleButton(QToolButton* button, Qt::ToolButtonStyle style, int icon) {
    button->setToolButtonStyle(style);
    button->setIconSize(QSize(icon, icon));
}

// Command buttons that a feature laid out itself shrink in place: large ones show a small icon
// beside their caption, then every one its icon alone. What each was is kept to go back to.
void shrinkButtonsOf(QWidget* widget, RibbonGroupSize size) {
    // Only command buttons, those with a default action, are touched. The first call stores each
    // button's own style and icon size as dynamic properties so that later calls can restore them.
    // For example, a TextUnderIcon button with a 32 px icon becomes TextBesideIcon at 16 px at
    // Medium, IconOnly at 16 px at Small if it has an icon, and TextUnderIcon at 32 px again at
    // Large.
    for (QToolButton* button : widget->findChildren<QToolButton*>()) {
        if (!button->defaultAction())
            continue;
        if (!button->property("ribbonStyle").isValid()) {
            button->setProperty("ribbonStyle", int(button->toolButtonStyle()));
            button->setProperty("ribbonIcon", button->iconSize().width());
        }
        const auto style = Qt::ToolButtonStyle(button->property("ribbonStyle").toInt());
        const int icon = button->property("ribbonIcon").toInt();
        // Small wins only when there is an icon to show; a button without one falls to the next
        // branch and, unless it was a large button, keeps the style it had.
        if (size == RibbonGroupSize::Small && !button->icon().isNull())
            styleButton(button, Qt::ToolButtonIconOnly, kSmallIcon);
        else if (size != RibbonGroupSize::Large && style == Qt::ToolButtonTextUnderIcon)
            styleButton(button, Qt::ToolButtonTextBesideIcon, kSmallIcon);
        else
            styleButton(button, style, icon);
    }
    // Lets the enclosing layouts pick up the buttons' new size hints.
    widget->updateGeometry();
}

// The widgets under `root` that have a layout, the deepest first.
QList<QWidget*> laidOutWidgets(QWidget* root) {
    QList<std::pair<int, QWidget*>> found;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->layout())
            continue;
        // Counts the parent steps up to root, so a direct child of root has depth 1.
        int depth = 0;
        for (QWidget* p = w; p && p != root; p = p->parentWidget())
            ++depth;
        found.append({depth, w});
    }
    // Sorted deepest first, with stable_sort keeping findChildren order at equal depth, so that
    // fitGroups activates inner layouts before the layouts that contain them.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<QWidget*> result;
    for (const auto& f : found)
        result << f.second;
    // Root has depth 0, so it comes last.
    if (root->layout())
        result << root;
    return result;
}

} // namespace

RibbonGroup::RibbonGroup(const QString& caption, QWidget* parent)
    : QFrame(parent), m_caption(caption) {
    setProperty("ribbonGroup", true);
    // The page decides the group's size (see Ribbon::fitGroups); the group never gets narrower
    // than what that size needs.
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    // m_outer stacks, from top to bottom, the command content (stretch 1), the drop-down button
    // (hidden until folded) and the caption label; fold swaps the first two in and out of view.
    m_outer = new QVBoxLayout(this);
    m_outer->setContentsMargins(4, 3, 4, 1);
    m_outer->setSpacing(1);
    m_content = new QWidget(this);
    m_row = new QHBoxLayout(m_content);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(2);
    m_outer->addWidget(m_content, 1);
    // The shown caption drops every '&', so "&Filter" is shown as "Filter" on both the label and
    // the drop-down.
    const QString shown = QString(caption).replace(u'&', QString());
    m_dropDown = new QToolButton(this);
    m_dropDown->setText(shown);
    m_dropDown->setToolTip(shown);
    m_dropDown->setPopupMode(QToolButton::InstantPopup);
    m_dropDown->setAutoRaise(true);
    m_dropDown->setProperty("ribbonDropDown", true);
    styleButton(m_dropDown, Qt::ToolButtonTextUnderIcon, kLargeIcon);
    m_dropDown->hide();
    m_outer->addWidget(m_dropDown, 1);
    m_captionLabel = new QLabel(shown, this);
    m_captionLabel->setAlignment(Qt::AlignHCenter);
    m_captionLabel->setProperty("ribbonCaption", true);
    m_outer->addWidget(m_captionLabel);

    // The popup holds m_popupHost through a QWidgetAction, and fold moves m_content into that
    // host, so a folded group's commands appear in the menu as the same widgets.
    m_popup = new QMenu(m_dropDown);
    m_popup->setProperty("ribbonPopup", true);
    m_popupHost = new QWidget;
    auto* hostLayout = new QVBoxLayout(m_popupHost);
    hostLayout->setContentsMargins(4, 4, 4, 4);
    auto* hold = new QWidgetAction(m_popup);
    hold->setDefaultWidget(m_popupHost); // the menu owns the host from here
    m_popup->addAction(hold);
    m_dropDown->setMenu(m_popup);
}

// Each addition rebuilds the layout at the current size so that the new button takes its place at
// once; the object name is the action's object name plus "Button".
QToolButton* RibbonGroup::addLargeButton(QAction* action) {
    auto* button = new QToolButton(m_content);
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    button->setObjectName(action->objectName() + QStringLiteral("Button"));
    m_items.append({Kind::Large, button});
    arrange(m_size);
    return button;
}

QToolButton* RibbonGroup::addSmallButton(QAction* action) {
    auto* button = new QToolButton(m_content);
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    button->setObjectName(action->objectName() + QStringLiteral("Button"));
    m_items.append({Kind::Small, button});
    arrange(m_size);
    return button;
}

void RibbonGroup::addWidget(QWidget* widget) {
    // The mnemonics are taken over before the widget joins the group, so its labels never show
    // their '&' letters on the ribbon.
    RibbonKeyTips::takeOverMnemonics(widget);
    widget->setParent(m_content);
    m_items.append({Kind::Widget, widget});
    arrange(m_size);
}

void RibbonGroup::arrange(RibbonGroupSize size) {
    // The buttons stay where they are as widgets; only the columns they stand in are made anew.
    while (QLayoutItem* item = m_row->takeAt(0)) {
        if (QLayout* column = item->layout())
            while (QLayoutItem* inner = column->takeAt(0))
                delete inner;
        delete item;
    }
    // The popup of a folded group shows the commands at their full size.
    if (size == RibbonGroupSize::Collapsed)
        size = RibbonGroupSize::Large;
    // The open column of small buttons. A large button or a widget closes it, so small buttons
    // after one of them start a new column. For example, Small, Small, Large, Small gives [S,S],
    // L, [S] at Large size; at Medium the large button joins the first column, giving [S,S,L] and
    // then [S] once that column has three.
    QVBoxLayout* column = nullptr;
    for (const Item& item : std::as_const(m_items)) {
        if (item.kind == Kind::Widget) {
            shrinkButtonsOf(item.widget, size);
            m_row->addWidget(item.widget);
            column = nullptr;
            continue;
        }
        auto* button = static_cast<QToolButton*>(item.widget);
        if (item.kind == Kind::Large && size == RibbonGroupSize::Large) {
            styleButton(button, Qt::ToolButtonTextUnderIcon, kLargeIcon);
            m_row->addWidget(button);
            column = nullptr;
            continue;
        }
        // Icon-only happens only at Small and only for a button with an icon; otherwise the
        // caption stays beside a 16 px icon.
        const bool iconOnly = size == RibbonGroupSize::Small && !button->icon().isNull();
        styleButton(button, iconOnly ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon,
                    kSmallIcon);
        if (!column || column->count() == 3) {
            column = new QVBoxLayout;
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(0);
            column->setAlignment(Qt::AlignTop);
            m_row->addLayout(column);
        }
        column->addWidget(button);
    }
    m_content->updateGeometry();
}

void RibbonGroup::setIcon(const QIcon& icon) {
    m_dropDown->setIcon(icon);
}

// Folding or unfolding happens only when the size crosses to or from Collapsed; a change among
// Large, Medium and Small just rearranges. m_size is set before arrange, and arrange itself lays a
// collapsed group out at Large for its popup.
void RibbonGroup::setGroupSize(RibbonGroupSize size) {
    if (size == m_size)
        return;
    const bool folded = size == RibbonGroupSize::Collapsed;
    if (folded != (m_size == RibbonGroupSize::Collapsed))
        fold(folded);
    m_size = size;
    arrange(size);
}

void RibbonGroup::fold(bool folded) {
    if (folded) {
        // UniqueConnection keeps repeated folds from connecting the same button twice; only the
        // buttons in the content at the time of folding are connected.
        m_dropDown->setObjectName(objectName() + QStringLiteral("DropDown"));
        // A command run from the popup closes it, as a menu entry would.
        for (QToolButton* b : m_content->findChildren<QToolButton*>())
            connect(b, &QToolButton::clicked, m_popup, &QWidget::close, Qt::UniqueConnection);
        m_outer->removeWidget(m_content);
        m_popupHost->layout()->addWidget(m_content);
        m_captionLabel->hide();
        m_dropDown->show();
    } else {
        // Unfolding closes the popup first. The content is then taken out of the popup host, given
        // back to the group and put above the drop-down and caption again at index 0.
        m_popup->hide();
        m_popupHost->layout()->removeWidget(m_content);
        m_content->setParent(this);
        m_outer->insertWidget(0, m_content, 1);
        m_dropDown->hide();
        m_captionLabel->show();
    }
    // A widget that changes parent becomes hidden in Qt, so the content must be shown again
    // whichever way it moved.
    m_content->show();
}

// Sums the left and right margins of the outer layout (4 + 4 as set in the constructor) and of the
// frame itself.
int RibbonGroup::edgeWidth() const {
    const QMargins outer = m_outer->contentsMargins();
    const QMargins own = contentsMargins();
    return outer.left() + outer.right() + own.left() + own.right();
}

// The group is unfolded for the measurement because content held in the popup is not laid out on
// the group. Each size's width is the frame edge plus the wider of the row and the caption, so a
// group never measures narrower than its caption. For example, an edge of 8, a row of 120 and a
// caption of 60 give 128.
RibbonGroupWidths RibbonGroup::widths() {
    // Measured on the group itself: the commands must be on show for their layout to count them.
    const RibbonGroupSize was = m_size;
    setGroupSize(RibbonGroupSize::Large);
    const int frame = edgeWidth();
    const int caption = m_captionLabel->sizeHint().width();
    RibbonGroupWidths w{};
    for (const RibbonGroupSize size :
         {RibbonGroupSize::Large, RibbonGroupSize::Medium, RibbonGroupSize::Small}) {
        arrange(size);
        w[int(size)] = frame + std::max(m_row->sizeHint().width(), caption);
    }
    w[int(RibbonGroupSize::Collapsed)] = frame + m_dropDown->sizeHint().width();
    // Needed before restoring: if `was` is Large, setGroupSize returns early because the size is
    // unchanged, and without this call the group would stay laid out at Small from the loop.
    arrange(RibbonGroupSize::Large);
    setGroupSize(was);
    return w;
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

    // widgetResizable makes the page stack follow the viewport's width but not go narrower than it
    // needs, which is when the horizontal scroll bar appears.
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
    // The scroll area's height is the fixed page height plus the scroll bar's height, so a scroll
    // bar that appears takes its own room instead of squeezing the page.
    scroller->setFixedHeight(104 + scroller->horizontalScrollBar()->sizeHint().height());
    layout->addWidget(scroller);
    connect(m_tabs, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int current) {
        // Only the page on show needs room: a wide hidden page must not make the view scroll.
        for (int i = 0; i < m_pages->count(); ++i)
            m_pages->widget(i)->setSizePolicy(i == current ? QSizePolicy::Preferred
                                                           : QSizePolicy::Ignored,
                                              QSizePolicy::Preferred);
        // A page is measured once it is on show.
        scheduleFit();
    });
    m_keyTips = new RibbonKeyTips(this);
}

// Fits at once rather than through scheduleFit, so the groups follow the width while the window is
// being dragged.
void Ribbon::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    fitGroups();
}

void Ribbon::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    scheduleFit();
}

bool Ribbon::eventFilter(QObject* watched, QEvent* event) {
    // A page whose content changed (a caption, a filter entry) is measured again.
    if (event->type() == QEvent::LayoutRequest && !m_fitting) {
        const qsizetype page = m_pages->indexOf(static_cast<QWidget*>(watched));
        if (page >= 0 && page < m_widths.size())
            m_widths[page].clear();
        scheduleFit();
    }
    return QFrame::eventFilter(watched, event);
}

// Any number of calls before the event loop runs again lead to one fit.
void Ribbon::scheduleFit() {
    if (m_fitPending)
        return;
    m_fitPending = true;
    QTimer::singleShot(0, this, [this] {
        m_fitPending = false;
        fitGroups();
    });
}

void Ribbon::fitGroups() {
    if (m_fitting)
        return;
    m_fitting = true;
    // The margins of the first page stand for all pages; addPage gives every page the same 4/3/4/3
    // margins. For example, an 800 px viewport leaves 792 px for the groups.
    const QMargins margins =
        m_pageLayouts.isEmpty() ? QMargins() : m_pageLayouts.first()->contentsMargins();
    const int available = m_scroller->viewport()->width() - margins.left() - margins.right();
    for (int page = 0; page < m_pageLayouts.size(); ++page) {
        QWidget* pageWidget = m_pages->widget(page);
        const QList<RibbonGroup*> pageGroups = groups(page);
        QList<RibbonGroupWidths>& widths = m_widths[page];
        // A size mismatch means the cache was cleared or a group was added. Only then is a hidden
        // page skipped; a page with cached widths is fitted even while hidden.
        if (widths.size() != pageGroups.size()) {
            if (!pageWidget->isVisible())
                continue; // hidden commands count for nothing in a layout
            widths.clear();
            for (RibbonGroup* g : pageGroups)
                widths << g->widths();
        }
        const QList<RibbonGroupSize> sizes =
            fitRibbonGroups(available, widths, m_pageLayouts.at(page)->spacing());
        // fitRibbonGroups returns one size per group, applied to the groups in row order.
        for (qsizetype g = 0; g < pageGroups.size(); ++g)
            pageGroups.at(g)->setGroupSize(sizes.at(g));
        // Laid out now, from the innermost out, so that the page is right at once and the
        // requests this made do not come back as a change of content.
        for (QWidget* w : laidOutWidgets(pageWidget))
            w->layout()->activate();
        // The layout requests posted by the resizing are dropped here; otherwise the page's filter
        // would receive them after m_fitting is reset, clear the cache and start another fit.
        for (QWidget* w : pageWidget->findChildren<QWidget*>())
            QCoreApplication::removePostedEvents(w, QEvent::LayoutRequest);
        QCoreApplication::removePostedEvents(pageWidget, QEvent::LayoutRequest);
    }
    m_fitting = false;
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
    // The closing stretch keeps the groups packed to the left and gives addGroup its insertion
    // point.
    row->addStretch(1);
    // Every page after the first starts Ignored because only the current tab's page (index 0 at
    // first) may ask for width.
    if (m_pages->count() > 0)
        page->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_pages->addWidget(page);
    m_pageLayouts << row;
    m_widths.append(QList<RibbonGroupWidths>());
    page->installEventFilter(this);
    // Tab and stack indexes stay equal because pages are added to both together.
    return m_tabs->addTab(caption);
}

RibbonGroup* Ribbon::addGroup(int page, const QString& caption, const QString& objectName) {
    QHBoxLayout* row = m_pageLayouts.at(page);
    auto* group = new RibbonGroup(caption, m_pages->widget(page));
    group->setObjectName(objectName);
    // The new group is a child of its page; clearing the page's cached widths makes the next fit
    // measure it.
    row->insertWidget(row->count() - 1, group); // before the closing stretch
    m_widths[page].clear();
    return group;
}

RibbonGroup* Ribbon::group(const QString& objectName) const {
    // Searches every page's descendants by object name and returns the first match, or null if
    // there is none.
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
    // Items of the row that are not groups, such as the closing stretch, are skipped.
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
