#include "ItemTextCache.h"

#include "ItemText.h"

namespace rtb {

namespace {

// Beyond this many kept texts per drawn item the ones not drawn are dropped.
constexpr qsizetype kKeptPerDrawn = 2;
constexpr qsizetype kAlwaysKept = 256;

template <typename Hash> void dropNotDrawn(Hash& hash, quint32 paint) {
    hash.removeIf([paint](const auto& entry) { return entry.value().paint != paint; });
}

} // namespace

void ItemTextCache::setFonts(const QFont& body, const QFont& caption) {
    if (body == m_bodyFont && caption == m_captionFont)
        return;
    clear();
    m_bodyFont = body;
    m_captionFont = caption;
}

const GlyphText& ItemTextCache::caption(int itemId, double start, double end) {
    Caption& c = m_captions[itemId];
    if (!c.laidOut || c.start != start || c.end != end) {
        c.start = start;
        c.end = end;
        c.text = GlyphText(timesCaption(start, end), m_captionFont);
        c.laidOut = true;
        ++m_layoutsMade;
    }
    c.paint = m_paint;
    return c.text;
}

const GlyphText& ItemTextCache::body(int itemId, const QStringList& notes, double width) {
    Body& b = m_bodies[itemId];
    if (!b.laidOut || b.width != width || b.notes != notes) {
        b.notes = notes;
        b.width = width;
        b.text = GlyphText(itemBodyText(notes), m_bodyFont, width);
        b.laidOut = true;
        ++m_layoutsMade;
    }
    b.paint = m_paint;
    return b.text;
}

void ItemTextCache::endPaint(qsizetype drawnItems) {
    if (size() > kKeptPerDrawn * 2 * drawnItems + kAlwaysKept) {
        dropNotDrawn(m_captions, m_paint);
        dropNotDrawn(m_bodies, m_paint);
    }
    ++m_paint;
}

void ItemTextCache::clear() {
    m_captions.clear();
    m_bodies.clear();
}

} // namespace rtb
