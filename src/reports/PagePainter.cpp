/*
 * Draws a prepared page's primitives onto any QPainter, mapping millimetres to device units with
 * one scale factor and an origin. Text is drawn in the design font under a scaling transform, so
 * glyphs keep the widths the lines were measured with. Fonts are built once per ReportFont and
 * cached across pages. Painter state is saved around the whole page and again around each block of
 * text, so the clip and transform set for text do not carry over to other primitives.
 */
#include "reports/PagePainter.h"

#include "reports/TextMeasure.h"

#include <QLinearGradient>

namespace rtb {

namespace {

QPen penFor(const QColor& color, double widthMm, double pixelsPerMm) {
    QPen pen(color);
    pen.setWidthF(widthMm * pixelsPerMm); // 0 stays a hairline
    // Flat caps end each stroke exactly at its endpoints, so frame sides meet at the box corners
    // instead of reaching half a pen width past them.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

} // namespace

// Linear search of the cache: each distinct ReportFont becomes a QFont once and is reused on later
// boxes and pages.
const QFont& PagePainter::fontFor(const ReportFont& font) {
    for (const auto& [key, qfont] : m_fonts) {
        if (key == font)
            return qfont;
    }
    m_fonts.append({font, designFont(font)});
    return m_fonts.last().second;
}

void PagePainter::paint(QPainter& painter, const ReportPage& page, QPointF origin,
                        double pixelsPerMm) {
    // Example: origin (0, 0) at 10 pixels per mm maps the rect (5, 5, 20, 10) to (50, 50, 200,
    // 100).
    const auto toDevice = [&](const QRectF& rect) {
        return QRectF(origin.x() + rect.x() * pixelsPerMm, origin.y() + rect.y() * pixelsPerMm,
                      rect.width() * pixelsPerMm, rect.height() * pixelsPerMm);
    };
    const auto pointToDevice = [&](QPointF point) { return origin + point * pixelsPerMm; };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const Primitive& primitive : page.items) {
        if (const auto* box = std::get_if<TextBox>(&primitive)) {
            const QRectF rect = toDevice(box->rect);
            if (box->fill.isValid())
                painter.fillRect(rect, box->fill);
            // Text comes after the fill and before the frame, so it lies over the fill and under
            // the frame lines.
            if (!box->lines.isEmpty()) {
                // The design font, scaled down to the output: the lines keep the widths they
                // were measured with at any resolution.
                const double pixelsPerDesignPixel = designMmPerPixel(box->font) * pixelsPerMm;
                painter.save();
                if (box->clip)
                    painter.setClipRect(rect, Qt::IntersectClip);
                painter.translate(rect.topLeft());
                painter.scale(pixelsPerDesignPixel, pixelsPerDesignPixel);
                painter.setFont(fontFor(box->font));
                painter.setPen(box->color);
                for (const TextLine& line : box->lines)
                    painter.drawText(line.origin * (pixelsPerMm / pixelsPerDesignPixel), line.text);
                painter.restore();
            }
            // Drawn after the inner restore, so the frame uses the plain millimetre-to-device
            // mapping and is not clipped.
            if (box->frame.any()) {
                painter.setPen(penFor(box->frame.color, box->frame.width, pixelsPerMm));
                if (box->frame.top)
                    painter.drawLine(rect.topLeft(), rect.topRight());
                if (box->frame.bottom)
                    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
                if (box->frame.left)
                    painter.drawLine(rect.topLeft(), rect.bottomLeft());
                if (box->frame.right)
                    painter.drawLine(rect.topRight(), rect.bottomRight());
            }
        } else if (const auto* line = std::get_if<LineShape>(&primitive)) {
            painter.setPen(penFor(line->color, line->width, pixelsPerMm));
            painter.drawLine(pointToDevice(line->line.p1()), pointToDevice(line->line.p2()));
        } else if (const auto* shape = std::get_if<RectShape>(&primitive)) {
            const QRectF rect = toDevice(shape->rect);
            if (shape->fill.isValid())
                painter.fillRect(rect, shape->fill);
            if (shape->pen.isValid()) {
                painter.setPen(penFor(shape->pen, shape->penWidth, pixelsPerMm));
                // The fill was already painted by fillRect; without clearing the brush, drawRect
                // would fill with whatever brush the painter holds.
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(rect);
            }
        } else if (const auto* gradient = std::get_if<GradientFill>(&primitive)) {
            const QRectF rect = toDevice(gradient->rect);
            // Vertical runs from the top edge to the bottom; any other direction runs from left to
            // right.
            QLinearGradient fill(rect.topLeft(), gradient->direction == Qt::Vertical
                                                     ? rect.bottomLeft()
                                                     : rect.topRight());
            fill.setColorAt(0, gradient->start);
            fill.setColorAt(1, gradient->end);
            painter.fillRect(rect, fill);
        } else if (const auto* picture = std::get_if<Picture>(&primitive)) {
            // drawRect keeps the image's aspect when asked, anchored at the rectangle's top left.
            painter.drawImage(toDevice(picture->drawRect()), picture->image);
        }
    }
    painter.restore();
}

} // namespace rtb
