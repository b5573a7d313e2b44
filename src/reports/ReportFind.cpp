#include "reports/ReportFind.h"

#include "reports/TextMeasure.h"

namespace rtb {

namespace {

// The area of characters [from, to) of a box's joined text.
QRectF matchRect(const TextBox& box, qsizetype from, qsizetype to, TextMeasure& measure) {
    QRectF result;
    qsizetype lineStart = 0;
    for (const TextLine& line : box.lines) {
        const qsizetype lineEnd = lineStart + line.text.size();
        const qsizetype start = std::max(from, lineStart);
        const qsizetype end = std::min(to, lineEnd);
        if (start < end) {
            const double left = measure.width(line.text.left(start - lineStart), box.font);
            const double right = measure.width(line.text.left(end - lineStart), box.font);
            const QPointF origin = box.rect.topLeft() + line.origin;
            result |=
                QRectF(origin.x() + left, origin.y() - box.ascent, right - left, box.lineHeight);
        }
        lineStart = lineEnd + 1; // the line feed between lines
    }
    return result.isValid() ? result : box.rect;
}

} // namespace

std::optional<TextMatch> findNextText(const ReportDocument& document, const QString& text,
                                      const std::optional<TextMatch>& after, TextMeasure& measure) {
    if (text.isEmpty() || document.pages.empty())
        return std::nullopt;
    const int pageCount = int(document.pages.size());
    const int startPage = after ? std::clamp(after->page, 0, pageCount - 1) : 0;

    // Pages from the start page round to it again; on the start page first the part after the
    // last match, at the end the part before it.
    for (int step = 0; step <= pageCount; ++step) {
        const int pageIndex = (startPage + step) % pageCount;
        const ReportPage& page = document.pages[size_t(pageIndex)];
        for (int item = 0; item < int(page.items.size()); ++item) {
            const auto* box = std::get_if<TextBox>(&page.items[size_t(item)]);
            if (!box)
                continue;
            qsizetype from = 0;
            if (after && step == 0) {
                if (item < after->item)
                    continue;
                if (item == after->item)
                    from = after->offset + 1;
            }
            const QString joined = box->text();
            const qsizetype found = joined.indexOf(text, from, Qt::CaseInsensitive);
            if (found < 0)
                continue;
            if (after && step == pageCount &&
                (item > after->item || (item == after->item && found > after->offset)))
                return std::nullopt; // back where the search began
            return TextMatch{pageIndex, item, found,
                             matchRect(*box, found, found + text.size(), measure)};
        }
    }
    return std::nullopt;
}

} // namespace rtb
