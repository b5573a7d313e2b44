#pragma once

#include <QList>
#include <QString>

namespace rtb {

// Main window state and bounds as stored in the schedule's settings file.
struct WindowPlacement {
    enum State { Normal = 0, Minimized = 1, Maximized = 2 };
    int state = Normal;
    int left = 0;
    int top = 0;
    int width = 900;
    int height = 700;
};

// How the board looks and how long a new shift is. Until the board's own controls exist
// these values are the one place they live; start-up fills them, saving writes them.
struct ViewSettings {
    int style = 0;     // 0 Windows, 1 Obsidian, 2 Luna, 3 Silver
    int sort = -1;     // position of the chosen sort command; -1 none chosen yet
    int days = 7;      // 1 to 7
    int timeLine = 30; // minutes per row: 15, 30 or 60
    int topRow = 0;    // hour at the top of the board
    int shadingStarts = 8;
    int shadingEnds = 20;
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

// The four panels in their order.
QList<SidePanelState> defaultSidePanels();

} // namespace rtb
