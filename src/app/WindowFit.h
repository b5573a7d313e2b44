#pragma once

#include "SettingsValues.h"

#include <QList>
#include <QRect>
#include <QSize>

namespace rtb {

// The main window's client area as designed; a schedule without stored bounds opens so.
inline constexpr QSize kDesignClientSize{937, 645};

// The narrowest side panel: the panel's list needs room for its entries.
inline constexpr int kMinPanelWidth = 120;

// A window frame brought onto the screens, given as their available areas: it goes to the
// screen it overlaps most, or to `primary` when it overlaps none; it is made no larger than
// that screen and moved wholly inside it. A frame already inside a screen stays as it is.
QRect frameOnScreens(QRect frame, const QList<QRect>& screens, QRect primary);

// A frame of `size` centred on `screen`, reduced to the screen first.
QRect centredFrame(QSize size, QRect screen);

// Side panel widths as stored, kept between kMinPanelWidth and half of `screenWidth` so that
// the board keeps room beside them.
QList<SidePanelState> panelsFittedTo(QList<SidePanelState> panels, int screenWidth);

} // namespace rtb
