#pragma once

#include "reports/ReportDocument.h"

#include <QFont>
#include <QHash>
#include <memory>
#include <vector>

namespace rtb {

// Fonts are measured and drawn at one large whole pixel size (about 100 pixels per point) and
// scaled to the output by the painter's transform: font engines load fonts at whole pixel
// sizes, so a font asked for at its output size comes out up to a pixel larger or smaller, and
// its text wider or narrower, depending on the resolution.
int designPixelSize(const ReportFont& font);
QFont designFont(const ReportFont& font);
// Millimetres per pixel of designFont().
double designMmPerPixel(const ReportFont& font);

// The space kept between a text box's edges and its text.
inline constexpr double kTextGapX = 2.0 * 25.4 / 96.0;
inline constexpr double kTextGapY = 1.0 * 25.4 / 96.0;

// Breaks texts into lines and measures them in millimetres, once, so that every output
// draws the same lines at the same places whatever its resolution.
class TextMeasure {
public:
    TextMeasure();
    ~TextMeasure();

    struct Result {
        QList<TextLine> lines;
        double height = 0; // the box height the whole text needs, gaps included
        double ascent = 0;
        double lineHeight = 0;
        bool clip = false;
    };

    // Lays out text in a box of the given width. With wordWrap, lines break at word
    // boundaries (or anywhere when a word is wider than the box). The lines are placed for
    // the box height given; lines below it are left out unless keepAll.
    Result layout(const QString& text, const ReportFont& font, QSizeF box, Qt::Alignment alignment,
                  bool wordWrap, bool keepAll);

    // The width of a single line of text.
    double width(const QString& text, const ReportFont& font);

private:
    struct FontData;
    FontData& fontData(const ReportFont& font);

    std::vector<std::pair<ReportFont, std::unique_ptr<FontData>>> m_fonts;
};

} // namespace rtb
