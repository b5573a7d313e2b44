/*
 * Helpers for the page primitives: joining text lines, fitting a picture into its box, and moving
 * or measuring any primitive through std::visit.
 */
#include "reports/ReportDocument.h"

namespace rtb {

QString TextBox::text() const {
    QString result;
    for (const TextLine& line : lines) {
        if (!result.isEmpty())
            result.append(u'\n');
        result.append(line.text);
    }
    return result;
}

QRectF Picture::drawRect() const {
    if (!keepAspect || image.isNull() || image.width() == 0 || image.height() == 0)
        return rect;
    QSizeF size(image.width(), image.height());
    // Example: a 200 × 100 image in a 50 × 50 box scales to 50 × 25, kept at the box's top left.
    size.scale(rect.size(), Qt::KeepAspectRatio);
    return QRectF(rect.topLeft(), size);
}

void translate(Primitive& primitive, QPointF offset) {
    std::visit(
        [offset](auto& item) {
            using T = std::decay_t<decltype(item)>;
            // A line is the only alternative without a rect member.
            if constexpr (std::is_same_v<T, LineShape>)
                item.line.translate(offset);
            else
                item.rect.translate(offset);
        },
        primitive);
}

QRectF boundsOf(const Primitive& primitive) {
    return std::visit(
        [](const auto& item) -> QRectF {
            using T = std::decay_t<decltype(item)>;
            // Normalized, so a line drawn right to left or upward still gives a box of positive
            // size.
            if constexpr (std::is_same_v<T, LineShape>)
                return QRectF(item.line.p1(), item.line.p2()).normalized();
            else
                return item.rect;
        },
        primitive);
}

} // namespace rtb
