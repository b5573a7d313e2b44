/*
 * One application-wide event filter remembers the last clicked control that only answers to
 * pointing and catches F1. On F1 it picks a topic from an open menu, then the control under the
 * mouse, the last click, and the focus or working window. It then opens the shared viewer over a
 * modal dialog, else over the main window.
 */
#include "HelpKey.h"

#include "HelpViewer.h"
#include "shell/ui/HelpContext.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>

namespace rtb {

HelpKey::HelpKey(QWidget* window) : QObject(window), m_window(window) {
    setObjectName(QStringLiteral("HelpKey"));
    qApp->installEventFilter(this);
}

QWidget* HelpKey::workingWindow() const {
    // Falls back to the main window when no window of the program is active.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return m_window;
}

// The control `under` belongs to that is picked by pointing: the nearest of it and its parents,
// below its window, that carries a topic, as long as none on the way takes the focus on a click
// (a focused control answers for itself).
QWidget* HelpKey::pointedControl(QWidget* under) const {
    if (!under || under->window() != workingWindow())
        return nullptr;
    // Stops below the window, so a window's own topic is left to the focus rule.
    for (QWidget* w = under; w && !w->isWindow(); w = w->parentWidget()) {
        // A control that takes focus on a click, such as an edit field, ends the search with
        // nothing: the focus rule answers for it.
        if (w->focusPolicy() & Qt::ClickFocus)
            return nullptr;
        if (ownHelpTopic(w))
            return w;
    }
    return nullptr;
}

int HelpKey::topicNow() const {
    // With no entry highlighted the menu's own topic is used.
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        return menu->activeAction() ? helpTopicFor(menu->activeAction(), menu) : helpTopicFor(menu);
    if (QWidget* pointed = pointedControl(QApplication::widgetAt(QCursor::pos())))
        return helpTopicFor(pointed);
    // The guarded pointer is null once the clicked control is deleted, so a deleted control is
    // never asked.
    if (m_clicked && m_clicked->window() == workingWindow())
        return helpTopicFor(m_clicked);
    QWidget* focus = QApplication::focusWidget();
    QWidget* window = workingWindow();
    // Focus in another window, or no focus at all, falls to the working window; helpTopicFor walks
    // its parents and ends at the main topic.
    return helpTopicFor(focus && focus->window() == window ? focus : window);
}

bool HelpKey::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Each press replaces the remembered control; a press on a control without a topic clears
        // it.
        if (watched->isWidgetType())
            m_clicked = pointedControl(static_cast<QWidget*>(watched));
        break;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // F1 counts with no modifier or only the keypad one; any other key press clears the
        // remembered click.
        if (key->key() != Qt::Key_F1 ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
            m_clicked = nullptr;
            break;
        }
        // A held F1 does not reopen the viewer on every repeat.
        if (!key->isAutoRepeat()) {
            const int topic = topicNow();
            QWidget* modal = QApplication::activeModalWidget();
            HelpViewer::showTopic(topic, modal ? modal : m_window);
        }
        // F1 is consumed here, so it never reaches the focused widget.
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace rtb
