#pragma once

#include <QPalette>
#include <QString>

class QWidget;

namespace rtb {

// The four application looks by their stored style value: 0 Windows (the system's own),
// 1 Obsidian (dark), 2 Luna (blue), 3 Silver (grey). Each is a palette and a style sheet from
// the theme resources, laid over the shapes all looks share.
QPalette lookPalette(int style);
QString lookStyleSheet(int style);
// Gives `window` and everything in it the look of `style`.
void applyLook(QWidget* window, int style);

} // namespace rtb
