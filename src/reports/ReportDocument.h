#pragma once

#include "reports/ReportLayout.h"

#include <QImage>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <variant>
#include <vector>

namespace rtb {

// Prepared pages: what to draw, where, in millimetres from the page's top left corner. The
// same pages go to the preview, the printer, PDF and HTML.

struct TextLine {
    QString text;
    QPointF origin; // baseline start, relative to the box's top left
    double width = 0;
};

struct TextBox {
    QRectF rect;
    ReportFont font;
    QColor color = Qt::black;
    QColor fill;
    FrameSpec frame;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    QList<TextLine> lines;
    double ascent = 0;     // of the font, in millimetres
    double lineHeight = 0; // from one baseline to the next
    bool clip = false;     // a line is wider than the box

    QString text() const; // the lines joined with line feeds
};

struct LineShape {
    QLineF line;
    QColor color = Qt::black;
    double width = 0.2;
};

struct RectShape {
    QRectF rect;
    QColor pen = Qt::black; // invalid: no outline
    double penWidth = 0.2;
    QColor fill;
};

struct GradientFill {
    QRectF rect;
    QColor start;
    QColor end;
    Qt::Orientation direction = Qt::Vertical;
};

struct Picture {
    QRectF rect;
    QImage image;
    bool keepAspect = true;

    QRectF drawRect() const; // rect, or the part of it the image fills keeping its aspect
};

using Primitive = std::variant<TextBox, LineShape, RectShape, GradientFill, Picture>;

// Moves a primitive by an offset (from band to page coordinates).
void translate(Primitive& primitive, QPointF offset);
// The box a primitive covers (a line's: the box of its two ends).
QRectF boundsOf(const Primitive& primitive);

struct ReportPage {
    std::vector<Primitive> items;
    int number = 1;     // [Page#]: restarts where a group resets the numbering
    int totalPages = 1; // [TotalPages#]: pages of its numbering run
};

struct ReportDocument {
    QString title;
    QSizeF pageSize{210.0, 297.0};
    bool landscape = false;
    std::vector<ReportPage> pages;
};

} // namespace rtb
