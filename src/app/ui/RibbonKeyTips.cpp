/*
 * Gives the ribbon keyboard key tips. An application-wide event filter looks at the keys meant for
 * the ribbon's window. Tapping Alt alone, pressing F10, or pressing Alt with a letter shows badges
 * over the application button and the page tabs; choosing a tab switches to that page and shows
 * badges for its commands. Targets are gathered in layout order, and KeyTips::assign turns their
 * captions, declared "keyTip" properties and primary flags into tip strings. m_targets, m_tips and
 * m_badges run parallel by index, m_typed holds the prefix typed so far, and hide() resets all of
 * them. Chosen commands run from a zero-delay timer.
 */
#include "RibbonKeyTips.h"

#include "Ribbon.h"
#include "app/KeyTips.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

namespace rtb {

namespace {

// A caption shown as it is: its "&" no longer marks a letter.
QString literal(const QString& text) {
    // Qt reads "&&" as a literal ampersand, so a caption passed through here shows no underlined
    // letter.
    return QString(text).replace(u'&', QStringLiteral("&&"));
}

// The letter or digit a key stands for, whatever Alt or Shift did to its text.
QChar tipCharacter(const QKeyEvent* event) {
    // Goes by key code rather than by the event's text, so Alt+Shift+A still yields 'A', and a
    // digit yields '0' to '9'.
    const int key = event->key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return QChar(u'A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return QChar(u'0' + (key - Qt::Key_0));
    return {};
}

Qt::KeyboardModifiers modifiersOf(const QKeyEvent* event) {
    // The keypad flag is dropped so that keypad digits count like the digit row.
    return event->modifiers() & ~Qt::KeypadModifier;
}

bool withAltAlone(const QKeyEvent* event) {
    // Alt, or Alt with Shift; any combination that includes Ctrl or Meta does not count.
    return modifiersOf(event) == Qt::AltModifier ||
           modifiersOf(event) == (Qt::AltModifier | Qt::ShiftModifier);
}

QString plainText(const QString& toolTip) {
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    // Tags become spaces and simplified() collapses the runs, so "<b>Zoom</b> in" becomes "Zoom
    // in".
    return QString(toolTip).replace(tags, QStringLiteral(" ")).simplified();
}

void deferred(QWidget* widget, std::function<void()> run) {
    // After the key has been handled: the command may open a dialog or a menu of its own.
    QTimer::singleShot(0, widget, std::move(run));
}

} // namespace

RibbonKeyTips::RibbonKeyTips(Ribbon* ribbon) : QObject(ribbon), m_ribbon(ribbon) {
    // Filtering at the application sees keys before the focus widget does; the destructor removes
    // the filter.
    qApp->installEventFilter(this);
}

RibbonKeyTips::~RibbonKeyTips() {
    qApp->removeEventFilter(this);
}

// A label with a buddy and a mnemonic, or a button that is not a command button, keeps its full
// text in "keyTipCaption" for collect() and shows the text without the letter. The widget passed
// in is checked as well as its children, and labels without a buddy are left as they are.
void RibbonKeyTips::takeOverMnemonics(QWidget* content) {
    QList<QLabel*> labels = content->findChildren<QLabel*>();
    if (auto* self = qobject_cast<QLabel*>(content))
        labels << self;
    for (QLabel* label : labels) {
        if (!label->buddy() || KeyTips::mnemonic(label->text()).isEmpty())
            continue;
        label->setProperty("keyTipCaption", label->text());
        label->setText(literal(KeyTips::withoutMnemonic(label->text())));
    }
    QList<QAbstractButton*> buttons = content->findChildren<QAbstractButton*>();
    if (auto* self = qobject_cast<QAbstractButton*>(content))
        buttons << self;
    for (QAbstractButton* button : buttons) {
        auto* tool = qobject_cast<QToolButton*>(button);
        if ((tool && tool->defaultAction()) || KeyTips::mnemonic(button->text()).isEmpty())
            continue; // a command's button shows its caption without the letter anyway
        button->setProperty("keyTipCaption", button->text());
        button->setText(literal(KeyTips::withoutMnemonic(button->text())));
    }
}

QStringList RibbonKeyTips::shownTips() const {
    QStringList tips;
    for (const QPointer<QLabel>& badge : m_badges)
        if (badge && badge->isVisible())
            tips << badge->text();
    return tips;
}

QList<QWidget*> RibbonKeyTips::tipWidgets() const {
    QList<QWidget*> widgets;
    for (const Target& t : m_targets)
        widgets << t.widget;
    return widgets;
}

// ---- keys ----------------------------------------------------------------------------------

bool RibbonKeyTips::forThisWindow(QObject* receiver) const {
    auto* widget = qobject_cast<QWidget*>(receiver);
    QWidget* window = m_ribbon->window();
    // Keys are ignored while a modal dialog or a popup, such as an open menu, is active.
    if (!widget || widget->window() != window || QApplication::activeModalWidget() ||
        QApplication::activePopupWidget())
        return false;
    // A key travels up from the focus widget; it is looked at once, where it starts.
    QWidget* focus = window->focusWidget();
    return focus ? widget == focus : widget == window;
}

bool RibbonKeyTips::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        if (!forThisWindow(watched))
            return false;
        return handleKey(static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
        // Any mouse press cancels a pending Alt tap and takes the tips down; deactivating the
        // ribbon's window also hides them.
        m_altAlone = false;
        if (shown())
            hide();
        return false;
    case QEvent::WindowDeactivate:
        if (watched == m_ribbon->window() && shown())
            hide();
        return false;
    default:
        return false;
    }
}

bool RibbonKeyTips::handleKey(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = modifiersOf(event);
    const QChar c = tipCharacter(event);
    // While tips are shown, a letter or digit counts unless Ctrl or Meta is held. Otherwise it
    // needs Alt alone or Alt with Shift.
    const bool tipKey =
        !c.isNull() &&
        (shown() ? !(modifiers & (Qt::ControlModifier | Qt::MetaModifier)) : withAltAlone(event));

    if (event->type() == QEvent::ShortcutOverride) {
        // Alt with a letter belongs to the key tips, not to any shortcut of the window.
        if (tipKey || (shown() && event->key() == Qt::Key_Escape)) {
            // Accepting the override keeps the window's shortcuts from taking the key, so it
            // arrives as an ordinary KeyPress that this filter handles.
            event->accept();
            return true;
        }
        return false;
    }

    if (event->type() == QEvent::KeyRelease) {
        // Alt toggles the tips only when released with no other key or mouse press since it went
        // down, which is what m_altAlone records; auto-repeat releases are ignored.
        if (event->key() != Qt::Key_Alt || !m_altAlone || event->isAutoRepeat())
            return false;
        m_altAlone = false;
        shown() ? hide() : showPages();
        return true;
    }

    if (event->key() == Qt::Key_Alt) {
        if (!event->isAutoRepeat())
            m_altAlone = true;
        // Alt itself is passed on, so widgets still receive it.
        return false;
    }
    m_altAlone = false;
    if (event->key() == Qt::Key_F10 && modifiers == Qt::NoModifier) {
        shown() ? hide() : showPages();
        return true;
    }
    // Alt with a letter while hidden shows the page tips and types that letter into them in one
    // go.
    if (!shown()) {
        if (!tipKey)
            return false;
        showPages();
        type(c);
        return true;
    }
    if (event->key() == Qt::Key_Escape) {
        back();
        return true;
    }
    if (event->key() == Qt::Key_Backspace) {
        m_typed.chop(1);
        updateBadges();
        return true;
    }
    if (tipKey) {
        type(c);
        return true;
    }
    // Shift or Control pressed alone leaves the tips up, since they may begin a combination.
    if (event->key() == Qt::Key_Shift || event->key() == Qt::Key_Control)
        return false;
    hide(); // any other key ends the tips and does its own work
    return false;
}

void RibbonKeyTips::type(QChar c) {
    m_typed += c;
    // Counts the tips that start with what has been typed and notes an exact match. For example,
    // with tips A, B1 and B2, typing B matches two without an exact match and narrows the badges,
    // then 2 chooses B2, while C matches none and is dropped with a beep. An exact match is chosen
    // even if longer tips share that prefix.
    qsizetype found = -1;
    int matching = 0;
    for (qsizetype i = 0; i < m_tips.size(); ++i) {
        if (!m_tips.at(i).startsWith(m_typed))
            continue;
        ++matching;
        if (m_tips.at(i) == m_typed)
            found = i;
    }
    if (matching == 0) {
        m_typed.chop(1); // no such tip: the key is ignored
        QApplication::beep();
        return;
    }
    if (found < 0) {
        updateBadges(); // the tips that go on with what was typed
        return;
    }
    // Copied before hide(), which clears m_targets.
    const Target target = m_targets.at(found);
    hide();
    if (!target.widget->isEnabled()) {
        QApplication::beep();
        return;
    }
    // Only commands on the current page are scrolled into view; the tab bar and the application
    // button lie outside the pages.
    if (m_ribbon->pageWidget(m_ribbon->currentPage())->isAncestorOf(target.widget))
        m_ribbon->ensureVisible(target.widget);
    if (target.run)
        target.run();
}

// Escape first clears a partly typed tip, then goes from the command tips back to the page tips,
// and from the page tips hides everything.
void RibbonKeyTips::back() {
    if (!m_typed.isEmpty()) {
        m_typed.clear();
        updateBadges();
    } else if (m_level == Level::Commands) {
        showPages();
    } else {
        hide();
    }
}

// ---- what gets a tip -----------------------------------------------------------------------

void RibbonKeyTips::showPages() {
    QList<Target> targets;
    QToolButton* menu = m_ribbon->applicationButton();
    // Target 0 is always the application button, which declares "F". The tabs follow, one target
    // per tab anchored on the tab bar itself, with the tab index captured for switching pages.
    targets.append({menu, menu->text(), QStringLiteral("F"), false,
                    [menu] { deferred(menu, [menu] { menu->showMenu(); }); }});
    QTabBar* tabs = m_ribbon->tabBar();
    for (int i = 0; i < tabs->count(); ++i)
        targets.append({tabs, tabs->tabText(i), QString(), false, [this, i] {
                            m_ribbon->setCurrentPage(i);
                            showCommands(i);
                        }});
    show(Level::Pages, targets);
}

void RibbonKeyTips::showCommands(int page) {
    show(Level::Commands, pageTargets(page));
}

QList<RibbonKeyTips::Target> RibbonKeyTips::pageTargets(int page) const {
    QList<Target> targets;
    QWidget* pageWidget = m_ribbon->pageWidget(page);
    if (pageWidget && pageWidget->layout())
        collect(pageWidget->layout(), pageWidget, targets);
    return targets;
}

// Layout items are visited recursively, widgets and nested layouts alike.
void RibbonKeyTips::collect(QLayout* layout, QWidget* page, QList<Target>& targets) const {
    // In layout order, which is the order on the ribbon.
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget())
            collect(item->widget(), page, targets);
        else if (item->layout())
            collect(item->layout(), page, targets);
    }
}

void RibbonKeyTips::collect(QWidget* widget, QWidget* page, QList<Target>& targets) const {
    // A command that is off for now keeps its tip, so that no tip moves when it comes on.
    if (!widget->isVisibleTo(page))
        return;
    // For a command button, the caption comes from its action's text or, failing that, its
    // tooltip. The declared tip comes from the action and then from the button, and a large (text
    // under icon) button counts as primary. Other buttons use the caption saved by
    // takeOverMnemonics when there is one.
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        Target t{button};
        auto* tool = qobject_cast<QToolButton*>(button);
        QAction* action = tool ? tool->defaultAction() : nullptr;
        if (action) {
            t.caption = action->text().isEmpty() ? plainText(action->toolTip()) : action->text();
            t.declared = action->property("keyTip").toString();
            t.primary = tool->toolButtonStyle() == Qt::ToolButtonTextUnderIcon;
        } else {
            const QVariant declared = button->property("keyTipCaption");
            t.caption = declared.isValid() ? declared.toString() : button->text();
        }
        if (t.declared.isEmpty())
            t.declared = button->property("keyTip").toString();
        // A button with a menu of its own, or whose action has one, opens the menu instead of
        // being clicked.
        if (tool && (tool->menu() || (action && action->menu())))
            t.run = [tool] { deferred(tool, [tool] { tool->showMenu(); }); };
        else
            t.run = [button] { deferred(button, [button] { button->click(); }); };
        targets.append(t);
        return;
    }
    const bool box = qobject_cast<QAbstractSpinBox*>(widget) || qobject_cast<QComboBox*>(widget) ||
                     qobject_cast<QLineEdit*>(widget);
    if (box) {
        Target t{widget};
        // A text or number box is named by the label whose buddy it is, the last such label found
        // winning, and otherwise by its tooltip.
        for (QLabel* label : page->findChildren<QLabel*>()) {
            if (label->buddy() != widget)
                continue;
            const QVariant declared = label->property("keyTipCaption");
            t.caption = declared.isValid() ? declared.toString() : label->text();
        }
        if (t.caption.isEmpty())
            t.caption = plainText(widget->toolTip());
        t.declared = widget->property("keyTip").toString();
        // Focus is given directly, not deferred, and a spin box's text is selected so that typing
        // replaces it.
        t.run = [widget] {
            widget->setFocus(Qt::ShortcutFocusReason);
            if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
                spin->selectAll();
        };
        targets.append(t);
        return;
    }
    // A widget that is neither a button nor a box yields no target itself, only through the
    // widgets in its layout.
    if (widget->layout())
        collect(widget->layout(), page, targets);
}

// ---- the badges ----------------------------------------------------------------------------

void RibbonKeyTips::show(Level level, const QList<Target>& targets) {
    hide();
    m_level = level;
    m_targets = targets;
    QList<KeyTips::Request> requests;
    for (const Target& t : targets)
        requests.append({t.caption, t.declared, t.primary});
    m_tips = KeyTips::assign(requests);

    QTabBar* tabs = m_ribbon->tabBar();
    for (qsizetype i = 0; i < targets.size(); ++i) {
        // Each badge is made at least as wide as it is tall, so a one-letter tip is not narrower
        // than a square.
        auto* badge = new QLabel(m_tips.at(i), m_ribbon);
        badge->setObjectName(QStringLiteral("KeyTip"));
        badge->setProperty("keyTip", true);
        badge->setAlignment(Qt::AlignCenter);
        badge->adjustSize();
        badge->resize(std::max(badge->width(), badge->height()), badge->height());
        QWidget* anchor = targets.at(i).widget;
        QRect r(anchor->mapTo(m_ribbon, QPoint()), anchor->size());
        if (anchor == tabs) {
            // One tab per page target: the tabs follow the application button in order.
            const QRect tab = tabs->tabRect(int(i) - 1);
            r = QRect(tabs->mapTo(m_ribbon, tab.topLeft()), tab.size());
        }
        QPoint at;
        // Page tips and primary commands get their badge centred on the anchor's bottom edge;
        // small commands get theirs at the lower left, 4 px in.
        if (level == Level::Pages || targets.at(i).primary)
            at = QPoint(r.center().x() - badge->width() / 2, r.bottom() - badge->height() / 2);
        else
            at = QPoint(r.left() + 4, r.bottom() - badge->height() + 4);
        badge->move(at);
        // A disabled command's badge is shown greyed but stays choosable; type() then beeps
        // instead of running it.
        badge->setEnabled(anchor->isEnabled());
        badge->setVisible(level == Level::Pages || onShow(anchor));
        badge->raise();
        m_badges << badge;
    }
    updateBadges();
}

bool RibbonKeyTips::onShow(QWidget* anchor) const {
    // A command scrolled out of the ribbon's view keeps its tip but shows no badge.
    QWidget* view = m_ribbon->pagesViewport();
    const QRect r(anchor->mapTo(view, QPoint()), anchor->size());
    // Judged by the anchor's centre, so a command partly scrolled out still gets a badge if its
    // middle is in view.
    return view->rect().contains(r.center());
}

void RibbonKeyTips::updateBadges() {
    for (qsizetype i = 0; i < m_badges.size(); ++i) {
        QLabel* badge = m_badges.at(i);
        if (!badge)
            continue;
        const bool onPage = m_level == Level::Pages || onShow(m_targets.at(i).widget);
        // A badge is shown only if its command is in view and its tip still starts with what has
        // been typed.
        badge->setVisible(onPage && m_tips.at(i).startsWith(m_typed));
    }
}

void RibbonKeyTips::hide() {
    for (const QPointer<QLabel>& badge : m_badges)
        delete badge.data();
    m_badges.clear();
    m_targets.clear();
    m_tips.clear();
    m_typed.clear();
    m_level = Level::Off;
}

} // namespace rtb
