#pragma once

#include <QString>

class QPrinter;

namespace rtb {

class BoardController;
class PlannerWidget;

// Prints the board's shown days on the printer in landscape: every hour that holds items,
// scaled to the page and split over pages where text would get too small to read, drawn as
// `shown` draws it (its font and pictures) but without selection marks; header and footer on
// every page. Printing reads the board only; no data changes. False when the printer could
// not start.
bool printBoard(QPrinter& printer, const BoardController& board, const PlannerWidget& shown,
                const QString& header, const QString& footer);

} // namespace rtb
