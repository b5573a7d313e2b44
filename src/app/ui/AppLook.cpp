/*
 * Builds the four looks from a stored style number. Each look is a palette made from that look's
 * fixed colour set, plus a style sheet made of a shared base sheet followed by that look's own
 * sheet, both read from the compiled-in theme resources. applyLook sets the sheet and then the
 * palette on one window. Style numbers outside 1-3 fall back to look 0, which uses the system
 * palette and the first sheet.
 */
#include "AppLook.h"

#include <QApplication>
#include <QFile>
#include <QWidget>

// Resources of a static library are registered by hand.
static void initThemeResource() {
    // Q_INIT_RESOURCE cannot be used inside a namespace, so the call sits in this file-level
    // function, which lookStyleSheet calls before reading any sheet.
    Q_INIT_RESOURCE(theme);
}

namespace rtb {

namespace {

// Indexed by style number; each name picks the look's own sheet file under :/theme.
constexpr const char* kSheets[] = {"windows", "obsidian", "luna", "silver"};

// An unreadable resource gives an empty string, so a missing sheet adds no rules instead of
// failing.
QString resourceText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

struct Colours {
    QColor window, text, base, alternate, button, highlight, mid, dark, light;
};

// The two-colour constructor derives every role from the button and window colours; the roles set
// after it replace those derived ones. Disabled text of all three kinds uses the mid colour.
QPalette paletteOf(const Colours& c) {
    QPalette p(c.button, c.window);
    p.setColor(QPalette::WindowText, c.text);
    p.setColor(QPalette::Text, c.text);
    p.setColor(QPalette::ButtonText, c.text);
    p.setColor(QPalette::Base, c.base);
    p.setColor(QPalette::AlternateBase, c.alternate);
    p.setColor(QPalette::Highlight, c.highlight);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Mid, c.mid);
    p.setColor(QPalette::Dark, c.dark);
    p.setColor(QPalette::Light, c.light);
    p.setColor(QPalette::ToolTipBase, QColor(0xff, 0xfb, 0xe6));
    p.setColor(QPalette::ToolTipText, QColor(0x20, 0x20, 0x20));
    p.setColor(QPalette::PlaceholderText, c.mid);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, c.mid);
    return p;
}

} // namespace

QPalette lookPalette(int style) {
    switch (style) {
    case 1: // Obsidian: near-black ribbon and panels, light text
        return paletteOf(
            {QColor(0x2d, 0x30, 0x35), QColor(0xee, 0xee, 0xee), QColor(0x23, 0x26, 0x2a),
             QColor(0x33, 0x37, 0x3d), QColor(0x3d, 0x41, 0x47), QColor(0x5c, 0x8f, 0xd6),
             QColor(0x8a, 0x8f, 0x96), QColor(0x15, 0x17, 0x1a), QColor(0x55, 0x5a, 0x61)});
    case 2: // Luna: pale blue
        return paletteOf(
            {QColor(0xdc, 0xe7, 0xf5), QColor(0x15, 0x2a, 0x4a), QColor(0xff, 0xff, 0xff),
             QColor(0xf4, 0xf8, 0xfd), QColor(0xe3, 0xec, 0xf8), QColor(0x3b, 0x7b, 0xd4),
             QColor(0x8e, 0xa8, 0xc8), QColor(0x5d, 0x7d, 0xa8), QColor(0xf4, 0xf8, 0xfd)});
    case 3: // Silver: light grey
        return paletteOf(
            {QColor(0xe4, 0xe6, 0xe9), QColor(0x26, 0x2a, 0x30), QColor(0xff, 0xff, 0xff),
             QColor(0xf2, 0xf3, 0xf5), QColor(0xea, 0xec, 0xef), QColor(0x6d, 0x7e, 0x95),
             QColor(0x9c, 0xa3, 0xad), QColor(0x6b, 0x72, 0x7c), QColor(0xf7, 0xf8, 0xf9)});
    default: // Windows: whatever the system gives
        return QApplication::palette();
    }
}

QString lookStyleSheet(int style) {
    initThemeResource();
    // Any value outside 1-3, such as -1 or 7, reads the first sheet, which matches lookPalette's
    // default case.
    const int index = style >= 1 && style <= 3 ? style : 0;
    // The look's sheet comes after the shared one, so its rules win where both set the same
    // property with equally specific selectors.
    return resourceText(QStringLiteral(":/theme/rotabeam.qss")) +
           resourceText(QStringLiteral(":/theme/%1.qss").arg(QLatin1String(kSheets[index])));
}

void applyLook(QWidget* window, int style) {
    // The sheet first: setting it polishes the widgets again, which would take back a palette
    // set before it.
    window->setStyleSheet(lookStyleSheet(style));
    if (style >= 1 && style <= 3)
        window->setPalette(lookPalette(style));
    else
        window->setPalette(QPalette()); // back to the application's, the system's own
}

} // namespace rtb
