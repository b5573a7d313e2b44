#include "reports/BandBuilder.h"

#include <algorithm>

namespace rtb {

namespace {

constexpr double kEpsilon = 1e-6;

QString sanitize(QString text) {
    if (text.contains(kPagePlaceholder) || text.contains(kTotalPagesPlaceholder)) {
        text.remove(kPagePlaceholder);
        text.remove(kTotalPagesPlaceholder);
    }
    return text;
}

} // namespace

QString expandText(const TextTemplate& text, const DisplayFormat& format,
                   const EvalContext& context) {
    QString result;
    for (const TextTemplate::Segment& segment : text.segments) {
        if (!segment.expression) {
            result.append(segment.literal);
            continue;
        }
        const Expression& expression = *segment.expression;
        switch (expression.kind) {
        case Expression::Kind::Field: {
            const auto& row = context.rows.at(size_t(expression.pipeIndex));
            const FieldKind kind =
                context.kinds.at(size_t(expression.pipeIndex)).at(expression.columnIndex);
            result.append(sanitize(format.format(row->at(expression.columnIndex), kind)));
            break;
        }
        case Expression::Kind::Sum: {
            const FieldKind kind =
                context.kinds.at(size_t(expression.pipeIndex)).at(expression.columnIndex);
            const double sum = context.sums ? context.sums->at(expression.columnIndex) : 0.0;
            result.append(format.format(sum, kind == FieldKind::Integer ? kind : FieldKind::Float));
            break;
        }
        case Expression::Kind::AppDir:
            result.append(context.appDir);
            break;
        case Expression::Kind::Page:
            if (context.pageKnown)
                result.append(QString::number(context.page));
            else
                result.append(kPagePlaceholder);
            break;
        case Expression::Kind::TotalPages:
            if (context.pageKnown)
                result.append(QString::number(context.totalPages));
            else
                result.append(kTotalPagesPlaceholder);
            break;
        case Expression::Kind::Date:
            result.append(format.kind() == DisplayFormat::Kind::Default
                              ? format.format(context.now.date(), FieldKind::Date)
                              : format.format(context.now, FieldKind::Date));
            break;
        case Expression::Kind::Time:
            result.append(format.kind() == DisplayFormat::Kind::Default
                              ? format.format(context.now.time(), FieldKind::Time)
                              : format.format(context.now, FieldKind::Time));
            break;
        }
    }
    return result;
}

BandInstance BandBuilder::build(const Band& band, const EvalContext& context) {
    struct Work {
        const ReportObject* object;
        QRectF rect;
        double growth = 0;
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
            if (!context.pageKnown && object.textTemplate.usesPageNumbers()) {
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

    // Objects below a grown one move down by its growth, in order from the top.
    std::vector<size_t> order(work.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (work[a].rect.top() != work[b].rect.top())
            return work[a].rect.top() < work[b].rect.top();
        return work[a].rect.bottom() < work[b].rect.bottom();
    });
    double bandGrowth = 0;
    for (size_t n = 0; n < order.size(); ++n) {
        Work& item = work[order[n]];
        double shift = 0;
        for (size_t m = 0; m < n; ++m) {
            const Work& above = work[order[m]];
            const bool under = above.rect.left() < item.rect.right() - kEpsilon &&
                               item.rect.left() < above.rect.right() - kEpsilon;
            if (under && above.rect.bottom() <= item.rect.top() + kEpsilon)
                shift = std::max(shift, above.newBottom - above.rect.bottom());
        }
        item.newTop = item.rect.top() + shift;
        item.newBottom = item.rect.bottom() + shift + item.growth;
        bandGrowth = std::max(bandGrowth, item.newBottom - item.rect.bottom());
    }

    BandInstance instance;
    instance.height = band.height + bandGrowth;
    instance.items.reserve(work.size());
    for (Work& item : work) {
        const ReportObject& object = *item.object;
        if (object.stretch)
            item.newBottom = std::max(item.newBottom, item.rect.bottom() + bandGrowth);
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
                instance.deferred.push_back({instance.items.size(), item.deferredText, &object});
            } else {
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
            if (object.stretch && bandGrowth > 0 && line.y1() != line.y2()) {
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
            const auto found = m_pictures.constFind(&object);
            if (found != m_pictures.constEnd())
                instance.items.emplace_back(Picture{rect, *found, object.keepAspect});
            break;
        }
        }
    }
    return instance;
}

void BandBuilder::finishDeferred(TextBox& box, const ReportObject& object, const QString& text) {
    TextMeasure::Result result = m_measure.layout(text, object.font, box.rect.size(),
                                                  object.alignment, object.wordWrap, false);
    box.lines = std::move(result.lines);
    box.ascent = result.ascent;
    box.lineHeight = result.lineHeight;
    box.clip = result.clip;
}

} // namespace rtb
