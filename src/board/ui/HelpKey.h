#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace rtb {

// F1 anywhere in the program opens the help page of what the user is working with, taken in
// this order:
//  1. an open menu: the entry under the mouse, else the menu itself;
//  2. the control under the mouse, when it cannot take the focus and carries a topic (the
//     ribbon's and the side panels' command buttons, a ribbon group, a panel's caption): such
//     controls are only ever pointed at;
//  3. the last of those clicked, until the next click elsewhere or the next key;
//  4. the control with the focus, or its nearest parent that carries a topic: in a dialog the
//     dialog's own topic; in the end the main window's.
// Rules 2 and 3 count only controls in the window the user works in (a modal dialog when one is
// open), so F1 in a dialog never answers for the ribbon behind it.
class HelpKey : public QObject {
    Q_OBJECT

public:
    // Watches the whole program; `window` is the main window, over which the viewer opens.
    explicit HelpKey(QWidget* window);
    // The topic F1 would open now.
    int topicNow() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* workingWindow() const;
    QWidget* pointedControl(QWidget* under) const;

    QWidget* m_window;
    QPointer<QWidget> m_clicked;
};

} // namespace rtb
