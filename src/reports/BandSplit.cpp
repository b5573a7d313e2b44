/*
 * Breaks a filled band in two at a page end. Every text line, every picture and every whole
 * deferred text becomes a span the break may not cross. breakHeight moves the requested height up
 * until it lies outside all spans. splitBand then puts each item in the upper part or the lower
 * part, or cuts it in two with cut. Lower items are shifted up by the break height so the rest
 * starts at 0, and the placed table lets each deferred text follow its item into whichever part
 * holds its first piece.
 */
#include "reports/BandSplit.h"

#include <algorithm>
#include <cmath>

namespace rtb {

namespace {

// Tolerance for comparing heights, so an item that ends exactly at the break does not count as
// crossing it.
constexpr double kEpsilon = 1e-6;

struct Span {
    double top;
    double bottom;
};

// The heights a break must not cross inside an item.
void addSolidSpans(const Primitive& item, bool deferred, std::vector<Span>& spans) {
    // An ordinary text gives one span per line, so a break can fall between its lines; a deferred
    // text has no final lines yet, so its whole rect is one span.
    if (const auto* box = std::get_if<TextBox>(&item)) {
        if (deferred) {
            spans.push_back({box->rect.top(), box->rect.bottom()});
            return;
        }
        for (const TextLine& line : box->lines) {
            // line.origin.y() is the baseline inside the box; subtracting the ascent gives the
            // line's top in band coordinates.
            const double top = box->rect.top() + line.origin.y() - box->ascent;
            spans.push_back({top, top + box->lineHeight});
        }
    } else if (const auto* picture = std::get_if<Picture>(&item)) {
        const QRectF drawn = picture->drawRect();
        spans.push_back({drawn.top(), drawn.bottom()});
    }
}

// The lowest height at or above `at` that lies inside no span: moving above one span may
// land inside another.
double breakHeight(const std::vector<Span>& spans, double at) {
    double y = at;
    // Repeats until a full pass moves nothing. Example: with spans 10–20 and 18–30 and at 25, the
    // second span lifts y to 18, which lies inside the first span, so the next pass lifts it to 10
    // and the pass after that ends the loop.
    for (bool moved = true; moved;) {
        moved = false;
        for (const Span& span : spans) {
            // A span that only touches y at its top or bottom does not block the break.
            if (span.top < y - kEpsilon && y < span.bottom - kEpsilon) {
                y = span.top;
                moved = true;
            }
        }
    }
    return y;
}

QColor mix(const QColor& from, const QColor& to, double share) {
    // Blends each channel linearly, alpha included: share 0 gives from and share 1 gives to.
    const auto channel = [share](double a, double b) { return a + (b - a) * share; };
    return QColor::fromRgbF(
        float(channel(from.redF(), to.redF())), float(channel(from.greenF(), to.greenF())),
        float(channel(from.blueF(), to.blueF())), float(channel(from.alphaF(), to.alphaF())));
}

// Expects y to lie between the rect's top and bottom; above and below then meet exactly at y.
QRectF above(const QRectF& rect, double y) {
    return QRectF(rect.left(), rect.top(), rect.width(), y - rect.top());
}

QRectF below(const QRectF& rect, double y) {
    return QRectF(rect.left(), y, rect.width(), rect.bottom() - y);
}

struct Pieces {
    std::optional<Primitive> upper;
    std::optional<Primitive> lower; // still in the band's coordinates
};

// An item that crosses the break at y, in its part above and its part below.
Pieces cut(const Primitive& primitive, double y, bool deferred) {
    Pieces pieces;
    if (const auto* box = std::get_if<TextBox>(&primitive)) {
        TextBox upper = *box;
        TextBox lower = *box;
        upper.rect = above(box->rect, y);
        lower.rect = below(box->rect, y);
        upper.lines.clear();
        lower.lines.clear();
        // Lines moved to the lower piece keep their place on the page. Example: with rect top 100,
        // break 130, origin.y 40 and ascent 8, the line's top is 132, below the break, so its
        // origin becomes 10 in a box that now starts at 130.
        const double lift = y - box->rect.top();
        for (const TextLine& line : box->lines) {
            const double top = box->rect.top() + line.origin.y() - box->ascent;
            if (top >= y - kEpsilon) {
                TextLine moved = line;
                moved.origin.ry() -= lift;
                lower.lines.append(moved);
            } else {
                // Lines across the break only when it is forced: cut off at the break.
                upper.clip = upper.clip || top + box->lineHeight > y + kEpsilon;
                upper.lines.append(line);
            }
        }
        // A deferred text gets its lines only once its page numbers are known, so its upper piece
        // is always clipped at the break.
        if (deferred)
            upper.clip = true;
        pieces.upper = std::move(upper);
        pieces.lower = std::move(lower);
    } else if (const auto* shape = std::get_if<RectShape>(&primitive)) {
        RectShape upper = *shape;
        RectShape lower = *shape;
        upper.rect = above(shape->rect, y);
        lower.rect = below(shape->rect, y);
        pieces.upper = upper;
        pieces.lower = lower;
    } else if (const auto* gradient = std::get_if<GradientFill>(&primitive)) {
        GradientFill upper = *gradient;
        GradientFill lower = *gradient;
        upper.rect = above(gradient->rect, y);
        lower.rect = below(gradient->rect, y);
        // A vertical gradient is split at the colour it has at the break: with rect top 0, height
        // 40 and break 10, that colour lies a quarter of the way from start to end. A horizontal
        // gradient keeps both colours in each piece.
        if (gradient->direction == Qt::Vertical) {
            const QColor middle = mix(gradient->start, gradient->end,
                                      (y - gradient->rect.top()) / gradient->rect.height());
            upper.end = middle;
            lower.start = middle;
        }
        pieces.upper = upper;
        pieces.lower = lower;
    } else if (const auto* line = std::get_if<LineShape>(&primitive)) {
        // Orienting the line downward makes share run from its upper end: for (0,0)–(20,40) with
        // the break at 10, share is 0.25 and the pieces meet at (5,10).
        const QLineF down = line->line.y1() <= line->line.y2()
                                ? line->line
                                : QLineF(line->line.p2(), line->line.p1());
        const double share = (y - down.y1()) / (down.y2() - down.y1());
        const QPointF middle(down.x1() + (down.x2() - down.x1()) * share, y);
        LineShape upper = *line;
        LineShape lower = *line;
        upper.line = QLineF(down.p1(), middle);
        lower.line = QLineF(middle, down.p2());
        pieces.upper = upper;
        pieces.lower = lower;
    } else if (const auto* picture = std::get_if<Picture>(&primitive)) {
        // Only a forced break gets here: the picture is cut between rows of its pixels.
        const QRectF drawn = picture->drawRect();
        const QImage& image = picture->image;
        if (y <= drawn.top()) {
            pieces.lower = Picture{drawn, image, false};
        } else if (y >= drawn.bottom()) {
            pieces.upper = Picture{drawn, image, false};
        } else {
            // Pixel rows are taken in proportion to the drawn height: a 300-pixel image drawn 60
            // high and cut 20 below its top keeps 100 rows in the upper piece.
            const int rows =
                std::clamp(int(std::lround(image.height() * (y - drawn.top()) / drawn.height())), 0,
                           image.height());
            pieces.upper = Picture{above(drawn, y), image.copy(0, 0, image.width(), rows), false};
            pieces.lower = Picture{
                below(drawn, y), image.copy(0, rows, image.width(), image.height() - rows), false};
        }
    }
    return pieces;
}

} // namespace

std::optional<BandParts> splitBand(const BandInstance& band, double at, bool force) {
    // Deferred texts are found by item index, so each of their indices is flagged here.
    std::vector<bool> deferred(band.items.size(), false);
    for (const BandInstance::Deferred& text : band.deferred)
        deferred[text.item] = true;
    std::vector<Span> spans;
    for (size_t i = 0; i < band.items.size(); ++i)
        addSolidSpans(band.items[i], deferred[i], spans);
    double y = breakHeight(spans, at);
    // A break at the band's top would leave nothing above it.
    if (y <= kEpsilon) {
        if (!force)
            return std::nullopt;
        y = at;
    }

    BandParts parts;
    parts.first.height = y;
    // A forced break at `at` may lie below the band's own height; the rest then has height 0.
    parts.rest.height = std::max(0.0, band.height - y);
    // Where each item went, to carry the deferred texts along: 0 above, 1 below.
    std::vector<std::pair<int, size_t>> placed(band.items.size(), {-1, 0});
    // Only an item's first piece is recorded, and addUpper runs before addLower, so a deferred
    // text that is cut in two stays with its upper piece.
    const auto addUpper = [&](size_t i, Primitive item) {
        if (placed[i].first < 0)
            placed[i] = {0, parts.first.items.size()};
        parts.first.items.push_back(std::move(item));
    };
    const auto addLower = [&](size_t i, Primitive item) {
        // Lower items are moved up by the break height so that the rest starts at 0.
        translate(item, QPointF(0, -y));
        if (placed[i].first < 0)
            placed[i] = {1, parts.rest.items.size()};
        parts.rest.items.push_back(std::move(item));
    };
    for (size_t i = 0; i < band.items.size(); ++i) {
        const Primitive& item = band.items[i];
        const QRectF bounds = boundsOf(item);
        if (bounds.bottom() <= y + kEpsilon) {
            addUpper(i, item);
        } else if (bounds.top() >= y - kEpsilon) {
            addLower(i, item);
        } else {
            Pieces pieces = cut(item, y, deferred[i]);
            if (pieces.upper)
                addUpper(i, std::move(*pieces.upper));
            if (pieces.lower)
                addLower(i, std::move(*pieces.lower));
        }
    }
    for (const BandInstance::Deferred& text : band.deferred) {
        const auto [part, index] = placed[text.item];
        // An item that yielded no piece carries no deferred text into either part.
        if (part >= 0)
            (part == 0 ? parts.first : parts.rest)
                .deferred.push_back({index, text.text, text.object});
    }
    return parts;
}

} // namespace rtb
