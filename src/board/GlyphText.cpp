#include "GlyphText.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>
#include <QStaticText>
#include <QTextLayout>
#include <climits>
#include <cmath>

namespace rtb {

namespace {

// Antialiasing and hinting may reach a little past a glyph's ink box.
constexpr double kInkMargin = 2;
// The line width QStaticText gives a text that does not wrap.
constexpr double kNoWrap = INT_MAX / 256;

// The resolution a text is laid out for when no device is named, as a plain image has it.
int layoutDpi() {
    static const int dpi = QImage(1, 1, QImage::Format_ARGB32_Premultiplied).logicalDpiY();
    return dpi;
}

// Whether the painter draws on pixels like those the glyphs were placed for: printers, PDF
// and scaled painters get the text laid out for them, as QStaticText does it.
bool drawsPlacedGlyphs(const QPainter& p) {
    return p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster &&
           p.deviceTransform().type() <= QTransform::TxTranslate &&
           p.device()->logicalDpiY() == layoutDpi();
}

} // namespace

GlyphText::GlyphText(const QString& text, const QFont& font, double width)
    : m_text(text), m_font(font), m_width(width) {
    // The same layout as QStaticText's for plain text, so that the glyphs land on the same
    // pixels.
    QTextLayout layout(text, font);
    layout.setCacheEnabled(true);
    double height = 0;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLeadingIncluded(true);
        line.setLineWidth(width >= 0 ? width : kNoWrap);
        line.setPosition(QPointF(0, height));
        height += line.height();
        if (line.leading() < 0)
            height += std::ceil(line.leading());
    }
    layout.endLayout();
    m_size = layout.boundingRect().size();

    for (int i = 0; i < layout.lineCount(); ++i) {
        for (const QGlyphRun& glyphRun : layout.lineAt(i).glyphRuns()) {
            Run run;
            run.run = glyphRun;
            const QList<quint32> glyphs = glyphRun.glyphIndexes();
            const QList<QPointF> positions = glyphRun.positions();
            run.glyphs.assign(glyphs.begin(), glyphs.end());
            run.positions.assign(positions.begin(), positions.end());
            const QRawFont font = glyphRun.rawFont();
            run.inks.reserve(run.glyphs.size());
            for (size_t g = 0; g < run.glyphs.size(); ++g) {
                const QRectF ink = font.boundingRect(run.glyphs[g])
                                       .translated(run.positions[g])
                                       .adjusted(-kInkMargin, -kInkMargin, kInkMargin, kInkMargin);
                run.inks.emplace_back(ink.left(), ink.right());
                run.bounds |= ink;
            }
            if (!run.glyphs.empty())
                m_runs.push_back(std::move(run));
        }
    }
}

void GlyphText::draw(QPainter& p, QPointF topLeft, const QRectF& clip) const {
    if (!drawsPlacedGlyphs(p)) {
        QStaticText text(m_text);
        text.setTextFormat(Qt::PlainText);
        text.setTextWidth(m_width);
        const QFont old = p.font();
        p.setFont(m_font);
        p.drawStaticText(topLeft, text);
        p.setFont(old);
        return;
    }
    // The clip in the text's own coordinates.
    const QRectF seen = clip.isNull() ? QRectF() : clip.translated(-topLeft);
    for (const Run& run : m_runs) {
        if (seen.isNull()) {
            p.drawGlyphRun(topLeft, run.run);
            continue;
        }
        if (!run.bounds.intersects(seen))
            continue;
        // Glyphs run along the line: the seen ones lie between the first and the last seen.
        const double left = seen.left(), right = seen.right();
        size_t first = run.glyphs.size(), last = 0;
        for (size_t g = 0; g < run.inks.size(); ++g) {
            if (run.inks[g].second > left && run.inks[g].first < right) {
                first = std::min(first, g);
                last = g;
            }
        }
        if (first > last)
            continue;
        if (first == 0 && last + 1 == run.glyphs.size()) {
            p.drawGlyphRun(topLeft, run.run);
            continue;
        }
        if (!run.partMade) {
            run.part = run.run;
            run.partMade = true;
        }
        run.part.setRawData(run.glyphs.data() + first, run.positions.data() + first,
                            int(last - first + 1));
        p.drawGlyphRun(topLeft, run.part);
    }
}

} // namespace rtb
