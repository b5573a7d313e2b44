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

// A stored colour 0x00BBGGRR as a QColor.
inline QColor fromBgr(int bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}
inline int toBgr(const QColor& c) {
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

} // namespace rtb
