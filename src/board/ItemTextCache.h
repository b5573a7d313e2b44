#pragma once

#include "GlyphText.h"

#include <QFont>
#include <QHash>
#include <QStringList>

namespace rtb {

// The laid-out texts of the board's items, kept per item: an item keeps its caption while its
// times stay and its body while its notes and the body's width stay, whatever else changes on
// the board. Only a change of font drops everything.
class ItemTextCache {
public:
    // The fonts of the bodies and of the captions; a change drops every layout.
    void setFonts(const QFont& body, const QFont& caption);

    const GlyphText& caption(int itemId, double start, double end);
    const GlyphText& body(int itemId, const QStringList& notes, double width);

    // Called once a paint is done: when far more items are kept than were drawn (other weeks,
    // removed items), those not drawn in that paint are dropped.
    void endPaint(qsizetype drawnItems);
    void clear();

    // How many texts were laid out since the cache was made: what a kept layout saves.
    int layoutsMade() const { return m_layoutsMade; }
    qsizetype size() const { return m_captions.size() + m_bodies.size(); }

private:
    struct Caption {
        double start = 0, end = 0;
        GlyphText text;
        quint32 paint = 0;
        bool laidOut = false;
    };
    struct Body {
        QStringList notes;
        double width = 0;
        GlyphText text;
        quint32 paint = 0;
        bool laidOut = false;
    };

    QFont m_bodyFont;
    QFont m_captionFont;
    QHash<int, Caption> m_captions;
    QHash<int, Body> m_bodies;
    quint32 m_paint = 0;
    int m_layoutsMade = 0;
};

} // namespace rtb
