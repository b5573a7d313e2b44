#pragma once

#include "GlyphText.h"

#include <QFont>
#include <QHash>
#include <QSet>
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

    // Whether far more texts are kept than `shownItems` items need: the texts of other weeks
    // and of removed items are then dropped with keepOnly.
    bool needsSweep(qsizetype shownItems) const;
    void keepOnly(const QSet<int>& itemIds);
    void clear();

    // How many texts were laid out since the cache was made: what a kept layout saves.
    int layoutsMade() const { return m_layoutsMade; }
    qsizetype size() const { return m_captions.size() + m_bodies.size(); }

private:
    struct Caption {
        double start = 0, end = 0;
        GlyphText text;
        bool laidOut = false;
    };
    struct Body {
        QStringList notes;
        double width = 0;
        GlyphText text;
        bool laidOut = false;
    };

    QFont m_bodyFont;
    QFont m_captionFont;
    QHash<int, Caption> m_captions;
    QHash<int, Body> m_bodies;
    int m_layoutsMade = 0;
};

} // namespace rtb
