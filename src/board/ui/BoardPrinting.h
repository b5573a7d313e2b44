#pragma once

#include <QString>

class QPrinter;

namespace rtb {

class PlannerWidget;

// Prints what the board shows now: one landscape page, the board scaled to fit between a
// header and a footer in Tahoma 8 pt, hairlines under the header and over the footer. Printing
// reads the board's drawing only; no data changes. False when the printer could not start.
bool printBoard(QPrinter& printer, PlannerWidget& board, const QString& header,
                const QString& footer);

} // namespace rtb
