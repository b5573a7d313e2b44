#pragma once

#include <QList>
#include <QString>

namespace rtb {

// Main window state and bounds as stored in the schedule's settings file. Left and top are
// the position of the window's frame, width and height the size of its client area, so that
// what is written is what the window gets back whatever frame the window manager draws.
struct WindowPlacement {
    enum State { Normal = 0, Minimized = 1, Maximized = 2 };
    int state = Normal;
    int left = 0;
    int top = 0;
    int width = 900;
    int height = 700;
    // The bounds came from a file; otherwise the window opens at its design size, centred.
    bool boundsRead = false;
};

// One panel of the side panel bar as it is stored.
struct SidePanelState {
    QString name;
    int openWidth = 225;
    bool locked = false;
    bool hidden = false;
    bool docked = true;
    bool visible = true;
    QString tab = QStringLiteral("AdvToolPanelTab1");
    int left = 0;
    int top = 0;
    int width = 225;
    int height = 0;
};

// The weekly limit of hours above which an employee's shifts are marked; 0 turns it off.
inline constexpr int kDefaultWeeklyLimit = 40;
inline constexpr int kMaxWeeklyLimit = 168;

// The four panels in their order.
QList<SidePanelState> defaultSidePanels();

} // namespace rtb
