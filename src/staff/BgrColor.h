#pragma once

#include <QColor>

namespace rtb {

// Colours are stored as integers 0x00BBGGRR (red in the low byte), in the tables and on the
// clipboard alike; these two are the only places that know the byte order.
inline QColor fromBgr(int bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}
inline int toBgr(const QColor& color) {
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

} // namespace rtb
