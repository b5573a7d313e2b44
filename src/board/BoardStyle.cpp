/*
 * Builds the board's four colour looks once and hands one out by its stored style number.
 * makeStyles fills Windows field by field, then derives each other look by copying an earlier one
 * and overriding only some fields. boardStyle keeps the result in a function-local static array
 * and indexes it, so every caller shares the same objects.
 */
#include "BoardStyle.h"

#include "staff/BgrColor.h"

#include <array>

namespace rtb {

namespace {

const QColor kSkyBlue(166, 202, 240); // the footer colour of Windows and Luna
const QColor kSilver(192, 192, 192);  // the footer colour of Obsidian and Silver

// A field a derived style does not set keeps its source's value: Luna and Silver keep Windows'
// item body, item text and caption colours, and Luna also keeps Windows' selection and footer
// colours.
std::array<BoardStyle, 4> makeStyles() {
    BoardStyle windows;
    windows.name = QStringLiteral("Windows");
    windows.background = QColor(255, 255, 255);
    windows.titleTop = QColor(250, 252, 255);
    windows.titleBottom = QColor(218, 229, 243);
    windows.titleText = QColor(30, 57, 91);
    windows.headerTop = QColor(252, 253, 254);
    windows.headerBottom = QColor(226, 234, 243);
    windows.headerText = QColor(30, 57, 91);
    windows.headerLine = QColor(160, 180, 205);
    windows.axisBackground = QColor(238, 243, 250);
    windows.axisText = QColor(30, 57, 91);
    windows.nonWorkingCell = fromBgr(12121599); // red 255, green 245, blue 184
    windows.workingCell = fromBgr(13696253);    // red 253, green 252, blue 208
    windows.gridLine = QColor(222, 214, 160);
    windows.halfHourLine = QColor(238, 232, 190);
    windows.itemBody = QColor(255, 255, 255);
    windows.itemBorder = QColor(120, 140, 170);
    windows.itemText = QColor(20, 20, 20);
    windows.captionText = QColor(20, 40, 70);
    windows.selection = QColor(40, 110, 200);
    windows.cellSelection = QColor(51, 153, 255, 70);
    windows.footerBackground = QColor(240, 244, 250);
    windows.footerCompletion = kSkyBlue;
    windows.footerText = QColor(20, 40, 70);

    // Luna starts as a copy of Windows, so its footer completion stays sky blue.
    BoardStyle luna = windows;
    luna.name = QStringLiteral("Luna");
    luna.background = QColor(227, 239, 255);
    luna.titleTop = QColor(227, 239, 255);
    luna.titleBottom = QColor(175, 210, 255);
    luna.titleText = QColor(21, 66, 139);
    luna.headerTop = QColor(214, 232, 255);
    luna.headerBottom = QColor(178, 209, 248);
    luna.headerText = QColor(21, 66, 139);
    luna.headerLine = QColor(101, 147, 207);
    luna.axisBackground = QColor(214, 232, 255);
    luna.axisText = QColor(21, 66, 139);
    luna.nonWorkingCell = QColor(230, 237, 247);
    luna.workingCell = QColor(255, 255, 255);
    luna.gridLine = QColor(165, 191, 225);
    luna.halfHourLine = QColor(213, 225, 241);
    luna.itemBorder = QColor(101, 147, 207);
    luna.footerBackground = QColor(214, 232, 255);

    // Silver also starts from Windows, not from Luna.
    BoardStyle silver = windows;
    silver.name = QStringLiteral("Silver");
    silver.background = QColor(240, 241, 242);
    silver.titleTop = QColor(248, 248, 249);
    silver.titleBottom = QColor(208, 212, 221);
    silver.titleText = QColor(60, 60, 70);
    silver.headerTop = QColor(243, 244, 246);
    silver.headerBottom = QColor(210, 214, 222);
    silver.headerText = QColor(60, 60, 70);
    silver.headerLine = QColor(150, 155, 165);
    silver.axisBackground = QColor(232, 234, 238);
    silver.axisText = QColor(60, 60, 70);
    silver.nonWorkingCell = QColor(233, 235, 238);
    silver.workingCell = QColor(255, 255, 255);
    silver.gridLine = QColor(190, 195, 203);
    silver.halfHourLine = QColor(222, 225, 230);
    silver.itemBorder = QColor(130, 135, 145);
    silver.selection = QColor(90, 90, 100);
    silver.cellSelection = QColor(120, 130, 150, 70);
    silver.footerBackground = QColor(232, 234, 238);
    silver.footerCompletion = kSilver;
    silver.footerText = QColor(50, 50, 60);

    // Obsidian: the silver board under a dark frame.
    BoardStyle obsidian = silver;
    // Obsidian keeps Silver's headers, cells, grid lines, item colours, selection and footer
    // completion; only the background, title, axis and footer frame change here.
    obsidian.name = QStringLiteral("Obsidian");
    obsidian.background = QColor(83, 83, 83);
    obsidian.titleTop = QColor(95, 95, 98);
    obsidian.titleBottom = QColor(55, 55, 58);
    obsidian.titleText = QColor(240, 240, 240);
    obsidian.axisBackground = QColor(70, 70, 72);
    obsidian.axisText = QColor(235, 235, 235);
    obsidian.footerBackground = QColor(70, 70, 72);
    obsidian.footerText = QColor(30, 30, 30);

    // The array order is the stored style number, not the build order: Windows 0, Obsidian 1, Luna
    // 2, Silver 3. Reordering this list changes which look a stored value selects.
    return {windows, obsidian, luna, silver};
}

} // namespace

const BoardStyle& boardStyle(int style) {
    // Built on the first call only, with thread-safe initialisation of the local static; the
    // returned references stay valid for the rest of the program.
    static const std::array<BoardStyle, 4> styles = makeStyles();
    // Any number outside 0 to 3, such as -1 or 4, falls back to Windows.
    return styles[style >= 0 && style < 4 ? style : 0];
}

} // namespace rtb
