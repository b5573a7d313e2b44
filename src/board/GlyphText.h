#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

namespace rtb {

// A plain text laid out once into placed glyphs, the way QStaticText lays out plain text, and
// drawn with only the glyphs that can reach the painter's clip: a narrow item box shows a few
// glyphs of each line, and the hidden ones cost as much to draw as the seen.
class GlyphText {
public:
    GlyphText() = default;
    // Lines break at line separators and wrap at words within `width`; a negative width does
    // not wrap.
    GlyphText(const QString& text, const QFont& font, double width = -1);

    const QString& text() const { return m_text; }
    double textWidth() const { return m_width; }
    // The laid-out size, as QStaticText::size() gives it.
    QSizeF size() const { return m_size; }

    // Draws with the painter's pen at `topLeft`. Glyphs wholly outside `clip` (the painter's
    // coordinates; a null rect clips nothing) are left out. A printer, a PDF or a scaled
    // painter gets the text laid out for it instead, as QStaticText does.
    void draw(QPainter& p, QPointF topLeft, const QRectF& clip) const;

private:
    struct Run {
        QGlyphRun run; // the glyphs of one line in one font
        std::vector<quint32> glyphs;
        std::vector<QPointF> positions;
        // Each glyph's ink across the line, with a margin, from the text's left.
        std::vector<std::pair<double, double>> inks;
        QRectF bounds; // the ink of all of them
        // The drawn glyphs, pointing into `glyphs` and `positions`; unshared once made, so
        // that pointing it elsewhere allocates nothing.
        mutable QGlyphRun part;
        mutable bool partMade = false;
    };

    QString m_text;
    QFont m_font;
    double m_width = -1;
    QSizeF m_size;
    std::vector<Run> m_runs;
};

} // namespace rtb
