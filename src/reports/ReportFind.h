#pragma once

#include "reports/ReportDocument.h"

#include <QRectF>
#include <optional>

namespace rtb {

class TextMeasure;

// Where a found text is: the page, the text box among the page's items, the character in the
// box's text (its lines joined with line feeds), and the area it covers on the page in mm.
struct TextMatch {
    int page = 0;
    int item = 0;
    qsizetype offset = 0;
    QRectF rect;
};

// The next place after `after` (or from the start of the report) where the text occurs,
// without regard to letter case; the search goes round to the start once. nullopt when the
// report does not hold the text at all.
std::optional<TextMatch> findNextText(const ReportDocument& document, const QString& text,
                                      const std::optional<TextMatch>& after, TextMeasure& measure);

} // namespace rtb
