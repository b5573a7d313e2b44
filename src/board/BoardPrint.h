#pragma once

#include "BoardPrintPlan.h"

#include <QFont>
#include <QPixmap>
#include <QString>
#include <functional>

class QPagedPaintDevice;

namespace rtb {

class BoardController;

// How the board looks on the screen, which the printout keeps.
struct BoardLook {
    QFont font;
    std::function<QPixmap(int index)> imageFor;
};

// The plan of a printout of the board's shown days on pages with room `page` for the board,
// in board pixels: every shown item on some page, its caption readable at `look`'s font.
BoardPrintPlan printPlanFor(const BoardController& board, const BoardLook& look, QSizeF page);

// Prints the board's shown days, all hours that hold items, through the board's own painter
// and without selection marks, over as many pages as the plan needs; each page has the header
// above and the footer below in Tahoma 8 pt with hairlines. The device must have the board's
// resolution (one device unit a board pixel, as text sizes follow it). Printing reads the
// board only; no data changes. False when the device could not start or add a page.
bool printBoardPages(QPagedPaintDevice& device, const BoardController& board, const BoardLook& look,
                     const QString& header, const QString& footer);

} // namespace rtb
