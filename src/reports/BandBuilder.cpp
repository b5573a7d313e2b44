/*
 * Lays out one report band for an evaluation context. Text objects have their templates expanded
 * and measured; each one then grows, is hidden, or is put off until the page numbers are known.
 * geometry() works out, once per Band address, a top-to-bottom order, each object's nearest
 * objects above, and the band's lowest objects. build() uses that to shift every object by how far
 * the objects above it moved, so growth ripples down the band. It emits a BandInstance of placed
 * boxes and shapes. Page-number text is left as placeholders in the instance's deferred list for
 * finishDeferred() to lay out in its already placed box.
 */
#include "reports/BandBuilder.h"

#include <algorithm>

namespace rtb {

namespace {

constexpr double kEpsilon = 1e-6;

// A field value that contains a placeholder marker loses it, so only Page and TotalPages
// expressions ever produce the markers.
QString sanitize(QString text) {
    if (text.contains(kPagePlaceholder) || text.contains(kTotalPagesPlaceholder)) {
        text.remove(kPagePlaceholder);
        text.remove(kTotalPagesPlaceholder);
    }
    return text;
}

QString expandExpression(const Expression& expression, const DisplayFormat& format,
                         const EvalContext& context) {
    switch (expression.kind) {
    case Expression::Kind::Field: {
        // pipeIndex selects both the row and its column kinds; at() throws when either index is
        // out of range.
        const auto& row = context.rows.at(size_t(expression.pipeIndex));
        const FieldKind kind =
            context.kinds.at(size_t(expression.pipeIndex)).at(expression.columnIndex);
        return sanitize(format.format(row->at(expression.columnIndex), kind));
    }
    case Expression::Kind::Sum: {
        const FieldKind kind =
            context.kinds.at(size_t(expression.pipeIndex)).at(expression.columnIndex);
        // Without sums in the context a Sum prints 0, and any non-Integer column is formatted as
        // Float.
        const double sum = context.sums ? context.sums->at(expression.columnIndex) : 0.0;
        return format.format(sum, kind == FieldKind::Integer ? kind : FieldKind::Float);
    }
    case Expression::Kind::AppDir:
        return context.appDir;
    case Expression::Kind::Page:
        // The placeholder stands in until pages are counted; build() defers such text through
        // usesPageNumbers().
        return context.pageKnown ? QString::number(context.page) : QString(kPagePlaceholder);
    case Expression::Kind::TotalPages:
        return context.pageKnown ? QString::number(context.totalPages)
                                 : QString(kTotalPagesPlaceholder);
    // The default format gets only the date part, while any other format gets the whole date-time
    // and may show time parts too.
    case Expression::Kind::Date:
        return format.kind() == DisplayFormat::Kind::Default
                   ? format.format(context.now.date(), FieldKind::Date)
                   : format.format(context.now, FieldKind::Date);
    case Expression::Kind::Time:
        return format.kind() == DisplayFormat::Kind::Default
                   ? format.format(context.now.time(), FieldKind::Time)
                   : format.format(context.now, FieldKind::Time);
    }
    return QString();
}

bool isBlank(const QString& text) {
    return text.trimmed().isEmpty();
}

// Rectangles that only touch side by side do not share width: a spanning 0 to 10 and b spanning 10
// to 20 fail 10 < 10 - 1e-6.
bool sharesWidth(const QRectF& a, const QRectF& b) {
    return a.left() < b.right() - kEpsilon && b.left() < a.right() - kEpsilon;
}

// Whether a lies above b; touching counts.
bool isAbove(const QRectF& a, const QRectF& b) {
    // a with bottom 10 lies above b with top 10.
    return a.bottom() <= b.top() + kEpsilon;
}

} // namespace

// Literal and expression segments are appended in turn; consecutive segments with the same
// optionalPart number of 0 or more form one group.
QString expandText(const TextTemplate& text, const DisplayFormat& format,
                   const EvalContext& context) {
    QString result;
    const auto& segments = text.segments;
    for (qsizetype i = 0; i < segments.size();) {
        const int part = segments[i].optionalPart;
        if (part < 0) {
            const auto& segment = segments[i++];
            result += segment.expression ? expandExpression(*segment.expression, format, context)
                                         : segment.literal;
            continue;
        }
        // An optional part shows only when every expression in it has a value.
        QString shown;
        bool complete = true;
        // A group ends where the part number changes. For "Ph: " followed by a blank phone field,
        // the whole group, literal included, is dropped.
        for (; i < segments.size() && segments[i].optionalPart == part; ++i) {
            const auto& segment = segments[i];
            if (!segment.expression) {
                shown += segment.literal;
                continue;
            }
            const QString value = expandExpression(*segment.expression, format, context);
            complete = complete && !isBlank(value);
            shown += value;
        }
        if (complete)
            result += shown;
    }
    return result;
}

// The cache is keyed by the Band's address, so a band changed in place after its first build keeps
// its old geometry.
const BandBuilder::Geometry& BandBuilder::geometry(const Band& band) {
    const auto found = m_geometry.find(&band);
    if (found != m_geometry.end())
        return found->second;

    const std::vector<ReportObject>& objects = band.objects;
    Geometry geometry;
    geometry.order.resize(objects.size());
    for (size_t i = 0; i < objects.size(); ++i)
        geometry.order[i] = i;
    // Stable, so objects with equal top and bottom keep their order in the band.
    std::stable_sort(geometry.order.begin(), geometry.order.end(), [&](size_t a, size_t b) {
        if (objects[a].rect.top() != objects[b].rect.top())
            return objects[a].rect.top() < objects[b].rect.top();
        return objects[a].rect.bottom() < objects[b].rect.bottom();
    });

    // An object above another one that is itself above the object (and shares some width with
    // both) is not among the nearest: the one between passes its move on.
    const auto nearest = [&](const std::vector<size_t>& candidates) {
        std::vector<size_t> result;
        // Candidates arrive in top order, so only a later candidate can lie between a and the
        // target; a is dropped when it lies above one of them and shares width with it.
        for (size_t a = 0; a < candidates.size(); ++a) {
            const QRectF& upper = objects[candidates[a]].rect;
            bool shadowed = false;
            for (size_t b = a + 1; b < candidates.size() && !shadowed; ++b) {
                const QRectF& between = objects[candidates[b]].rect;
                shadowed = isAbove(upper, between) && sharesWidth(upper, between);
            }
            if (!shadowed)
                result.push_back(candidates[a]);
        }
        return result;
    };
    geometry.nearestAbove.resize(objects.size());
    for (size_t n = 0; n < geometry.order.size(); ++n) {
        const QRectF& rect = objects[geometry.order[n]].rect;
        std::vector<size_t> candidates;
        // Only objects earlier in the order can end at or above this top.
        for (size_t m = 0; m < n; ++m) {
            const QRectF& above = objects[geometry.order[m]].rect;
            if (sharesWidth(above, rect) && isAbove(above, rect))
                candidates.push_back(geometry.order[m]);
        }
        geometry.nearestAbove[geometry.order[n]] = nearest(candidates);
    }
    // The band's bottom lies below everything, across the whole width.
    geometry.lowest = nearest(geometry.order);
    return m_geometry.emplace(&band, std::move(geometry)).first->second;
}

BandInstance BandBuilder::build(const Band& band, const EvalContext& context) {
    struct Work {
        const ReportObject* object;
        QRectF rect;
        double growth = 0; // below 0 for a hidden text: it gives up its height
        bool hidden = false;
        TextMeasure::Result text;
        QString deferredText;
        bool deferred = false;
        double newTop = 0;
        double newBottom = 0;
    };
    std::vector<Work> work;
    work.reserve(band.objects.size());
    for (const ReportObject& object : band.objects) {
        Work item;
        item.object = &object;
        item.rect = object.rect;
        if (object.type == ReportObject::Type::Text) {
            const QString text = expandText(object.textTemplate, object.format, context);
            if (object.hideIfEmpty && isBlank(text)) {
                item.hidden = true;
                // Negative growth equal to its height lets the objects below move up by that much.
                item.growth = -object.rect.height();
            } else if (!context.pageKnown && object.textTemplate.usesPageNumbers()) {
                // Deferred text is not measured here and keeps growth 0.
                item.deferred = true;
                item.deferredText = text;
            } else {
                item.text = m_measure.layout(text, object.font, object.rect.size(),
                                             object.alignment, object.wordWrap, object.grow);
                if (object.grow)
                    item.growth = std::max(0.0, item.text.height - object.rect.height());
            }
        }
        work.push_back(std::move(item));
    }

    // Every object moves as its nearest objects above moved their bottoms, taking the largest
    // move (a move up counts below 0), in order from the top; the band's bottom moves the same way.
    const Geometry& layout = geometry(band);
    // An empty list moves 0. Otherwise the first entry seeds the move and the largest wins: moves
    // of -12 and 0 give 0, while -12 and -5 give -5.
    const auto moveOf = [&](const std::vector<size_t>& above) {
        double move = 0;
        for (size_t k = 0; k < above.size(); ++k) {
            const Work& item = work[above[k]];
            const double itemMove = item.newBottom - item.rect.bottom();
            move = k == 0 ? itemMove : std::max(move, itemMove);
        }
        return move;
    };
    // The top-to-bottom order means every nearest object above already has its newBottom.
    for (const size_t index : layout.order) {
        Work& item = work[index];
        const double shift = moveOf(layout.nearestAbove[index]);
        item.newTop = item.rect.top() + shift;
        item.newBottom = item.rect.bottom() + shift + item.growth;
    }
    // For a band of 50 whose lowest objects moved up 20, height is 30; a shown object ending at 35
    // raises it to 35, and the result never exceeds 50.
    double height = band.height + moveOf(layout.lowest);
    if (height < band.height) {
        // A band shrinks no further than the bottom of its lowest object still shown.
        double lowestBottom = 0;
        for (const Work& item : work) {
            if (!item.hidden)
                lowestBottom = std::max(lowestBottom, item.newBottom);
        }
        height = std::min(band.height, std::max(height, lowestBottom));
    }
    const double bandMove = height - band.height;

    BandInstance instance;
    instance.height = height;
    instance.items.reserve(work.size());
    for (Work& item : work) {
        const ReportObject& object = *item.object;
        if (item.hidden)
            continue;
        // A stretched object follows the band's bottom. If the band grew, its bottom goes at least
        // as low as the moved original bottom. If the band shrank, its bottom is cut to that point
        // but never above its own top.
        if (object.stretch) {
            const double followed = item.rect.bottom() + bandMove;
            item.newBottom = bandMove >= 0
                                 ? std::max(item.newBottom, followed)
                                 : std::max(item.newTop, std::min(item.newBottom, followed));
        }
        const QRectF rect(item.rect.left(), item.newTop, item.rect.width(),
                          item.newBottom - item.newTop);
        switch (object.type) {
        case ReportObject::Type::Text: {
            TextBox box;
            box.rect = rect;
            box.font = object.font;
            box.color = object.color;
            box.fill = object.fill;
            box.frame = object.frame;
            box.alignment = object.alignment;
            if (item.deferred) {
                // The index recorded is the position this box is about to take in items.
                instance.deferred.push_back({instance.items.size(), item.deferredText, &object});
            } else {
                // When the final height differs from the measured one, for example through
                // stretch, the lines are laid out again in the final box.
                if (std::abs(rect.height() - (object.rect.height() + item.growth)) > kEpsilon) {
                    // Stretched beyond its text: place the lines in the final box.
                    const QString text = expandText(object.textTemplate, object.format, context);
                    item.text = m_measure.layout(text, object.font, rect.size(), object.alignment,
                                                 object.wordWrap, object.grow);
                }
                box.lines = std::move(item.text.lines);
                box.ascent = item.text.ascent;
                box.lineHeight = item.text.lineHeight;
                box.clip = item.text.clip;
            }
            instance.items.emplace_back(std::move(box));
            break;
        }
        case ReportObject::Type::Line: {
            const double shift = item.newTop - item.rect.top();
            QLineF line = object.ends.translated(0, shift);
            // Only a slanted or vertical line stretches; its lower end, the one with the larger y,
            // moves to the new bottom, and a horizontal line only shifts.
            if (object.stretch && bandMove != 0 && line.y1() != line.y2()) {
                const double bottom = item.newBottom;
                if (line.y1() >= line.y2())
                    line.setP1(QPointF(line.x1(), bottom));
                else
                    line.setP2(QPointF(line.x2(), bottom));
            }
            instance.items.emplace_back(LineShape{line, object.penColor, object.penWidth});
            break;
        }
        case ReportObject::Type::Rect:
            instance.items.emplace_back(
                RectShape{rect, object.penColor, object.penWidth, object.fill});
            break;
        case ReportObject::Type::Gradient:
            instance.items.emplace_back(
                GradientFill{rect, object.startColor, object.endColor, object.gradientDirection});
            break;
        case ReportObject::Type::Picture: {
            // A picture with no image in m_pictures is left out of the instance.
            const auto found = m_pictures.constFind(&object);
            if (found != m_pictures.constEnd())
                instance.items.emplace_back(Picture{rect, *found, object.keepAspect});
            break;
        }
        }
    }
    return instance;
}

// The box is already placed, so grow is false: the text fits into the final rectangle and never
// resizes it.
void BandBuilder::finishDeferred(TextBox& box, const ReportObject& object, const QString& text) {
    TextMeasure::Result result = m_measure.layout(text, object.font, box.rect.size(),
                                                  object.alignment, object.wordWrap, false);
    box.lines = std::move(result.lines);
    box.ascent = result.ascent;
    box.lineHeight = result.lineHeight;
    box.clip = result.clip;
}

} // namespace rtb
