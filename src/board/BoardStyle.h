#pragma once

#include <QColor>
#include <QString>

namespace rtb {

// One of the four looks of the board. Windows and Luna have sky blue completion bars,
// Obsidian and Silver silver ones.
struct BoardStyle {
    QString name;
    QColor background;
    QColor titleTop, titleBottom, titleText;
    QColor headerTop, headerBottom, headerText, headerLine;
    QColor axisBackground, axisText;
    QColor nonWorkingCell, workingCell, gridLine, halfHourLine;
    QColor itemBody, itemBorder, itemText, captionText;
    QColor selection, cellSelection;
    QColor footerBackground, footerCompletion, footerText;
};

// Styles 0 Windows, 1 Obsidian, 2 Luna, 3 Silver (the stored values).
const BoardStyle& boardStyle(int style);

} // namespace rtb
