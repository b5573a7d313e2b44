/*
 * Turns each report font into one large whole-pixel QFont and measures and breaks text in
 * millimetres with it, so every output gets the same lines at the same places. fontData builds a
 * font's metrics once, keeps them in m_fonts and hands out a reference that width and layout both
 * use. layout splits the text into paragraphs and wraps each one with QTextLayout. It then keeps
 * as many lines as fit the box and places each line's baseline by the alignment, inside the gaps
 * kept at the box's edges.
 */
#include "reports/TextMeasure.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <cmath>

namespace rtb {

namespace {

// A 10-point font is measured at 1000 pixels and a 12-point font at 1200.
constexpr double kDesignPixelsPerPoint = 100.0;
// Font engines overflow somewhere above 17000 pixels (their line spacing turns negative and
// nothing is drawn); larger fonts are measured and drawn at this size and scaled up instead.
constexpr int kLargestDesignPixelSize = 8000;
// Millimetre values carry floating-point rounding, so fit and clip tests allow this much slack
// before they drop a line or report clipping.
constexpr double kEpsilon = 1e-6;

} // namespace

int designPixelSize(const ReportFont& font) {
    // Rounds to whole pixels and keeps the result between 1 and the largest size: 12 pt gives
    // 1200, 100 pt gives 10000 clamped to 8000, and 0 pt gives 1.
    return std::clamp(int(std::lround(font.pointSize * kDesignPixelsPerPoint)), 1,
                      kLargestDesignPixelSize);
}

QFont designFont(const ReportFont& font) {
    QFont result(font.family);
    result.setPixelSize(designPixelSize(font));
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    // Kerning and hinting would make widths depend on the output's resolution.
    result.setKerning(false);
    result.setHintingPreference(QFont::PreferNoHinting);
    return result;
}

double designMmPerPixel(const ReportFont& font) {
    // Divides the font's height in millimetres by its design pixels. For 12 pt that is 4.2333 /
    // 1200 ≈ 0.003528 mm per pixel. A clamped 100 pt font gets 35.28 / 8000, so its 8000-pixel
    // glyphs scale up to full size.
    return font.pointSize * 25.4 / 72.0 / designPixelSize(font);
}

// Ascent and line height are kept already converted to millimetres, so layout does not convert
// them again for each line.
struct TextMeasure::FontData {
    QFont font;
    QFontMetricsF metrics;
    double mmPerPixel;
    double ascent;     // mm
    double lineHeight; // mm
};

TextMeasure::TextMeasure() = default;
TextMeasure::~TextMeasure() = default;

// Linear search by ReportFont equality, and entries are never removed. Each FontData lives on the
// heap, so a reference handed out earlier stays valid when a later font makes the vector grow.
TextMeasure::FontData& TextMeasure::fontData(const ReportFont& font) {
    for (auto& [key, data] : m_fonts) {
        if (key == font)
            return *data;
    }
    const QFont qfont = designFont(font);
    const QFontMetricsF metrics(qfont);
    const double mmPerPixel = designMmPerPixel(font);
    auto data = std::make_unique<FontData>(FontData{qfont, metrics, mmPerPixel,
                                                    metrics.ascent() * mmPerPixel,
                                                    metrics.lineSpacing() * mmPerPixel});
    m_fonts.emplace_back(font, std::move(data));
    return *m_fonts.back().second;
}

double TextMeasure::width(const QString& text, const ReportFont& font) {
    const FontData& data = fontData(font);
    // Measures the string as one line: a line break in it does not start a new line.
    return data.metrics.horizontalAdvance(text) * data.mmPerPixel;
}

TextMeasure::Result TextMeasure::layout(const QString& text, const ReportFont& font, QSizeF box,
                                        Qt::Alignment alignment, bool wordWrap, bool keepAll) {
    FontData& data = fontData(font);
    // A box narrower than both gaps wraps at zero width rather than at a negative one.
    const double innerWidth = std::max(0.0, box.width() - 2 * kTextGapX);

    struct Piece {
        QString text;
        double width;
    };
    QList<Piece> pieces;
    QString normalized = text;
    // A line feed and a carriage return together are one break in either order: joined tag
    // notes are separated by "\n\r".
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    // The pairs are joined first, so "a\n\rb" is one break. Any lone carriage return left over
    // then becomes a break of its own.
    normalized.replace(u'\r', u'\n');
    // Empty paragraphs are kept, so blank lines still take a line's height; an empty text gives
    // one empty piece.
    const QStringList paragraphs = normalized.split(u'\n');
    for (const QString& paragraph : paragraphs) {
        // Without wrapping, a paragraph stays one piece at its full width, even when it is wider
        // than the box, and the clip test below catches it.
        if (!wordWrap || paragraph.isEmpty()) {
            pieces.append({paragraph, data.metrics.horizontalAdvance(paragraph) * data.mmPerPixel});
            continue;
        }
        QTextLayout textLayout(paragraph, data.font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        textLayout.setTextOption(option);
        textLayout.beginLayout();
        for (QTextLine line = textLayout.createLine(); line.isValid();
             line = textLayout.createLine()) {
            // QTextLayout works in the design font's pixels, so the width in millimetres is
            // divided by mmPerPixel.
            line.setLineWidth(innerWidth / data.mmPerPixel);
            QString piece = paragraph.mid(line.textStart(), line.textLength());
            // Only the piece's text loses its trailing spaces; its width still comes from
            // naturalTextWidth.
            while (!piece.isEmpty() && piece.back().isSpace())
                piece.chop(1);
            pieces.append({piece, line.naturalTextWidth() * data.mmPerPixel});
        }
        textLayout.endLayout();
    }

    Result result;
    result.ascent = data.ascent;
    result.lineHeight = data.lineHeight;
    // Counts every piece, whether or not it is shown, so callers learn the height the whole text
    // needs.
    result.height = pieces.size() * data.lineHeight + 2 * kTextGapY;
    // With keepAll the box grows to the text's height, so every line is kept and the alignment
    // offset below is never negative.
    const double boxHeight = keepAll ? std::max(box.height(), result.height) : box.height();
    const double innerHeight = boxHeight - 2 * kTextGapY;
    qsizetype shown = pieces.size();
    if (!keepAll) {
        // For example, an inner height of 10 mm and lines of 4.2 mm give floor(2.38) = 2 lines. At
        // least one line is shown even when the box is shorter than a line.
        const auto fit = qsizetype(std::floor((innerHeight + kEpsilon) / data.lineHeight));
        shown = std::clamp<qsizetype>(fit, 1, pieces.size());
    }
    const double textHeight = shown * data.lineHeight;
    double top = kTextGapY;
    if (alignment & Qt::AlignVCenter)
        top += (innerHeight - textHeight) / 2;
    else if (alignment & Qt::AlignBottom)
        top += innerHeight - textHeight;
    // When the text is taller than the box, centring or bottom alignment would push the first line
    // above the top gap; this keeps it at the gap.
    top = std::max(top, kTextGapY);

    result.lines.reserve(shown);
    for (qsizetype i = 0; i < shown; ++i) {
        const Piece& piece = pieces.at(i);
        // Only lines that are shown can set clip.
        if (piece.width > innerWidth + kEpsilon)
            result.clip = true;
        // Empty lines produce no TextLine, but later lines still use their index i, so the gap
        // stays.
        if (piece.text.isEmpty())
            continue;
        double x = kTextGapX;
        if (alignment & Qt::AlignRight)
            x += innerWidth - piece.width;
        else if (alignment & Qt::AlignHCenter)
            x += (innerWidth - piece.width) / 2;
        // The point is the baseline: line i sits i line heights below top, plus the ascent. A
        // right-aligned line wider than the box starts left of the gap.
        result.lines.append(
            {piece.text, QPointF(x, top + i * data.lineHeight + data.ascent), piece.width});
    }
    return result;
}

} // namespace rtb
