#include "BoardPrinting.h"

#include "PlannerWidget.h"
#include "board/BoardPrint.h"

#include <QPrinter>

namespace rtb {

bool printBoard(QPrinter& printer, const BoardController& board, const PlannerWidget& shown,
                const QString& header, const QString& footer) {
    printer.setPageOrientation(QPageLayout::Landscape);
    // The board sizes its fonts for the screen; printing at the screen's resolution keeps them
    // in proportion to the board. The output stays vector text and lines.
    printer.setResolution(shown.logicalDpiY());
    return printBoardPages(printer, board, BoardLook{shown.font(), shown.imageFor}, header, footer);
}

} // namespace rtb
