/*
 * Keeps window frames and side panel widths within the screens. frameOnScreens and centredFrame
 * both end in insideOf, which first shrinks a frame to a screen and then slides it inside.
 */
#include "WindowFit.h"

#include <algorithm>

namespace rtb {

namespace {

qint64 overlap(const QRect& a, const QRect& b) {
    const QRect common = a.intersected(b);
    // The area is a 64-bit product, so a large overlap cannot overflow int.
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

QRect insideOf(QRect frame, const QRect& screen) {
    frame.setSize(frame.size().boundedTo(screen.size()));
    // QRect's right is left + width - 1, hence the + 1. On a screen from 0 to 1919, an 800-wide
    // frame at 1500 moves to 1120.
    frame.moveLeft(std::clamp(frame.left(), screen.left(), screen.right() - frame.width() + 1));
    frame.moveTop(std::clamp(frame.top(), screen.top(), screen.bottom() - frame.height() + 1));
    return frame;
}

} // namespace

QRect frameOnScreens(QRect frame, const QList<QRect>& screens, QRect primary) {
    // Sizes come from a file: nothing below one pixel.
    frame.setSize(frame.size().expandedTo(QSize(1, 1)));
    QRect home = primary;
    qint64 best = 0;
    for (const QRect& screen : screens) {
        const qint64 shared = overlap(frame, screen);
        // Strictly greater: ties keep the earlier screen, and a frame with no overlap at all keeps
        // primary.
        if (shared > best) {
            best = shared;
            home = screen;
        }
    }
    return insideOf(frame, home);
}

QRect centredFrame(QSize size, QRect screen) {
    QRect frame(QPoint(), size.boundedTo(screen.size()).expandedTo(QSize(1, 1)));
    frame.moveCenter(screen.center());
    return insideOf(frame, screen);
}

QList<SidePanelState> panelsFittedTo(QList<SidePanelState> panels, int screenWidth) {
    // Never below kMinPanelWidth, so clamp's bounds stay ordered on a narrow screen: 200 pixels
    // gives 120, not 100. A 1366-pixel screen gives 683, so a stored 900 becomes 683 and a stored
    // 50 becomes 120.
    const int widest = std::max(kMinPanelWidth, screenWidth / 2);
    for (SidePanelState& p : panels) {
        p.openWidth = std::clamp(p.openWidth, kMinPanelWidth, widest);
        p.width = std::clamp(p.width, kMinPanelWidth, widest);
    }
    return panels;
}

} // namespace rtb
