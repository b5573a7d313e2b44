#pragma once

namespace rtb {

// How the board looks and how the employee list is ordered, as the schedule's settings file
// stores them.
struct ViewSettings {
    int style = 0;     // 0 Windows, 1 Obsidian, 2 Luna, 3 Silver
    int sort = -1;     // position of the chosen sort command; -1 none chosen yet
    int days = 7;      // 1 to 7
    int timeLine = 30; // minutes per row: 15, 30 or 60
    int topRow = 0;    // hour at the top of the board
    int shadingStarts = 8;
    int shadingEnds = 20;

    bool operator==(const ViewSettings&) const = default;
};

} // namespace rtb
