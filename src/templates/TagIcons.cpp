/*
 * Draws the tag icons on demand. Each one is a rounded square filled with its table colour,
 * holding a white sign painted in a 32-unit space that is scaled to the requested size. tagIcon
 * checks the number, draws through drawIcon and drawSign, and keeps the result in QPixmapCache
 * under a key made of number and size. Each size of an icon is therefore drawn again only after
 * the cache has dropped it. tagIconName reads the same table at the same offset from
 * kFirstTagImage.
 */
#include "TagIcons.h"

#include "TagRecords.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QPolygonF>
#include <cmath>
#include <numbers>

namespace rtb {

namespace {

// One table entry per icon: the name the picker shows and the square's fill colour.
struct IconInfo {
    const char* name;
    QRgb colour;
};

// In icon order, 22 first.
constexpr IconInfo kIcons[kTagImageCount] = {
    {"Note", 0xff2f6fd0},     {"Information", 0xff178f9e}, {"Star", 0xffd89612},
    {"Flag", 0xffcc3b2f},     {"Clock", 0xff2e8a4a},       {"Add", 0xff3d7f2a},
    {"Subtract", 0xffdb6a1c}, {"Equals", 0xff7650b8},      {"Pay", 0xff1f6e46},
    {"Warning", 0xffc9871a},  {"Done", 0xff53698a},
};

// The tag icon numbers form one closed range, and both functions below turn a number into a table
// index by subtracting kFirstTagImage.
bool isTagImage(int image) {
    return image >= kFirstTagImage && image <= kLastTagImage;
}

// Draws the sign of icon `index` (0 to 10) in white on a 32-unit square.
void drawSign(QPainter& p, int index, const QColor& base) {
    const QColor white(Qt::white);
    // A shared round-capped stroke, used for the flag pole and the clock hands.
    QPen line(white, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    switch (index) {
    case 0: { // note: a page with lines
        QPainterPath page;
        page.moveTo(9, 6);
        page.lineTo(19, 6);
        page.lineTo(24, 11);
        page.lineTo(24, 26);
        page.lineTo(9, 26);
        page.closeSubpath();
        p.fillPath(page, white);
        // The note's lines are drawn in the square's colour, so they read as gaps cut into the
        // white page.
        p.setPen(QPen(base, 1.8));
        for (int y : {13, 17, 21})
            p.drawLine(QPointF(12, y), QPointF(21, y));
        break;
    }
    case 1: // information: "i"
        p.setPen(Qt::NoPen);
        p.setBrush(white);
        p.drawEllipse(QPointF(16, 9), 2.6, 2.6);
        p.drawRoundedRect(QRectF(13.6, 13, 4.8, 13), 1.5, 1.5);
        break;
    case 2: { // star
        QPolygonF star;
        // Ten points alternate between an outer radius of 11 and an inner radius of 4.8, stepping
        // by 36 degrees from straight up. Point 0 is at (16, 6), point 1 at about (18.8, 13.1).
        // The star is centred at (16, 17), a little low, to balance its upper tip.
        for (int i = 0; i < 10; ++i) {
            const double r = i % 2 ? 4.8 : 11.0;
            const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
            star << QPointF(16 + r * std::cos(a), 17 + r * std::sin(a));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(white);
        p.drawPolygon(star);
        break;
    }
    case 3: { // flag on a pole
        p.setPen(line);
        p.drawLine(QPointF(10, 6), QPointF(10, 26));
        QPolygonF flag({QPointF(11, 7), QPointF(24, 11.5), QPointF(11, 16)});
        p.setPen(Qt::NoPen);
        p.setBrush(white);
        p.drawPolygon(flag);
        break;
    }
    case 4: // clock
        p.setPen(QPen(white, 2.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(16, 16), 9.5, 9.5);
        p.setPen(line);
        p.drawLine(QPointF(16, 16), QPointF(16, 10));
        p.drawLine(QPointF(16, 16), QPointF(20.5, 18.5));
        break;
    case 5: // add
        p.setPen(QPen(white, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 16), QPointF(24, 16));
        p.drawLine(QPointF(16, 8), QPointF(16, 24));
        break;
    case 6: // subtract
        p.setPen(QPen(white, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 16), QPointF(24, 16));
        break;
    case 7: // equals
        p.setPen(QPen(white, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 12), QPointF(24, 12));
        p.drawLine(QPointF(8, 20), QPointF(24, 20));
        break;
    case 8: { // pay: a dollar sign, drawn as strokes so that it needs no font
        p.setPen(QPen(white, 2.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        QPainterPath s;
        s.moveTo(21, 10.5);
        s.cubicTo(19, 8, 11, 8, 11, 12.5);
        s.cubicTo(11, 17, 21, 15, 21, 19.5);
        s.cubicTo(21, 24, 13, 24, 11, 21.5);
        p.drawPath(s);
        p.drawLine(QPointF(16, 6), QPointF(16, 26));
        break;
    }
    case 9: { // warning: a triangle with "!"
        QPolygonF triangle({QPointF(16, 5), QPointF(27, 25), QPointF(5, 25)});
        p.setPen(QPen(white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(white);
        p.drawPolygon(triangle);
        // The exclamation mark is drawn in the base colour on the filled white triangle, so it
        // shows through as the square's colour.
        p.setPen(QPen(base, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(16, 11.5), QPointF(16, 17.5));
        p.drawPoint(QPointF(16, 21.5));
        break;
    }
    case 10: // done: a check mark
        p.setPen(QPen(white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(8, 16.5), QPointF(13.5, 22), QPointF(24, 10)}));
        break;
    // An index outside 0 to 10 draws no sign and leaves just the coloured square; tagIcon never
    // passes one.
    default:
        break;
    }
}

QPixmap drawIcon(int index, int size) {
    // The image is premultiplied ARGB filled transparent, so the rounded corners stay see-through
    // after conversion to a pixmap.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Every coordinate is given in a 32-unit square. For a 16-pixel icon the scale is 0.5, so the
    // (1, 1, 30, 30) square covers pixels 0.5 to 15.5.
    p.scale(size / 32.0, size / 32.0);
    const QColor base = QColor::fromRgb(kIcons[index].colour);
    // The border is a darker shade of the same colour, keeping the square's edge visible on a
    // light background.
    p.setPen(QPen(base.darker(130), 1));
    p.setBrush(base);
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    drawSign(p, index, base);
    p.end();
    return QPixmap::fromImage(image);
}

} // namespace

QPixmap tagIcon(int image, int size) {
    if (!isTagImage(image) || size <= 0)
        return {};
    // The key holds both number and size, so the same icon at 16 and at 32 pixels is cached as two
    // pixmaps.
    const QString key = QStringLiteral("rtb-tag-icon-%1-%2").arg(image).arg(size);
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = drawIcon(image - kFirstTagImage, size);
        QPixmapCache::insert(key, pixmap);
    }
    return pixmap;
}

QString tagIconName(int image) {
    return isTagImage(image) ? QString::fromLatin1(kIcons[image - kFirstTagImage].name) : QString();
}

} // namespace rtb
