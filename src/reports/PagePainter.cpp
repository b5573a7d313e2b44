#include "reports/PagePainter.h"

#include "reports/TextMeasure.h"

#include <QLinearGradient>
#include <QPaintDevice>

namespace rtb {

namespace {

QPen penFor(const QColor& color, double widthMm, double pixelsPerMm) {
    QPen pen(color);
    pen.setWidthF(widthMm * pixelsPerMm); // 0 stays a hairline
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

} // namespace

QFont PagePainter::fontFor(const ReportFont& font, double pixelsPerMm, const QPaintDevice* device) {
    // A point is 25.4/72 mm; the device turns point sizes into pixels at its own resolution.
    const double scale = pixelsPerMm * 25.4 / (device ? device->logicalDpiY() : 96);
    if (scale != m_fontScale) {
        m_fonts.clear();
        m_fontScale = scale;
    }
    for (const auto& [key, qfont] : m_fonts) {
        if (key == font)
            return qfont;
    }
    QFont qfont = toQFont(font);
    qfont.setPointSizeF(font.pointSize * scale);
    m_fonts.append({font, qfont});
    return qfont;
}

void PagePainter::paint(QPainter& painter, const ReportPage& page, QPointF origin,
                        double pixelsPerMm) {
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
            if (!box->lines.isEmpty()) {
                painter.setFont(fontFor(box->font, pixelsPerMm, painter.device()));
                painter.setPen(box->color);
                if (box->clip) {
                    painter.save();
                    painter.setClipRect(rect, Qt::IntersectClip);
                }
                for (const TextLine& line : box->lines)
                    painter.drawText(pointToDevice(box->rect.topLeft() + line.origin), line.text);
                if (box->clip)
                    painter.restore();
            }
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
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(rect);
            }
        } else if (const auto* gradient = std::get_if<GradientFill>(&primitive)) {
            const QRectF rect = toDevice(gradient->rect);
            QLinearGradient fill(rect.topLeft(), gradient->direction == Qt::Vertical
                                                     ? rect.bottomLeft()
                                                     : rect.topRight());
            fill.setColorAt(0, gradient->start);
            fill.setColorAt(1, gradient->end);
            painter.fillRect(rect, fill);
        } else if (const auto* picture = std::get_if<Picture>(&primitive)) {
            painter.drawImage(toDevice(picture->drawRect()), picture->image);
        }
    }
    painter.restore();
}

} // namespace rtb
