#pragma once

#include "reports/ReportDocument.h"

class QPrinter;

namespace rtb {

// Sets the printer to the report's paper size and orientation, without margins: the layout
// carries its own.
void preparePrinter(QPrinter& printer, const ReportDocument& document);

// Prints the pages the printer asks for (all of them, or its page range) at full resolution.
// False when the printer could not be started.
bool printDocument(QPrinter& printer, const ReportDocument& document);

} // namespace rtb
