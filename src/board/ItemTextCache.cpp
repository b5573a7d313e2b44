/*
 * Keeps each item's laid-out caption and body as GlyphText, keyed by item id, and lays them out
 * again only when their inputs change. A font change empties the cache. needsSweep and keepOnly
 * let callers trim it to the shown items.
 */
#include "ItemTextCache.h"

#include "ItemText.h"

namespace rtb {

namespace {

// Beyond this many kept texts per shown item (a caption and a body each) the others go.
constexpr qsizetype kKeptPerItem = 4;
// With 10 shown items, a sweep is due once size() exceeds 4 × 10 + 256 = 296.
constexpr qsizetype kAlwaysKept = 256;

} // namespace

void ItemTextCache::setFonts(const QFont& body, const QFont& caption) {
    // The kept layouts were made with the old fonts, so they are cleared before the new fonts are
    // stored.
    if (body == m_bodyFont && caption == m_captionFont)
        return;
    clear();
    m_bodyFont = body;
    m_captionFont = caption;
}

const GlyphText& ItemTextCache::caption(int itemId, double start, double end) {
    // The first use inserts a default entry whose laidOut is false, which forces a layout.
    Caption& c = m_captions[itemId];
    if (!c.laidOut || c.start != start || c.end != end) {
        c.start = start;
        c.end = end;
        c.text = GlyphText(timesCaption(start, end), m_captionFont);
        c.laidOut = true;
        ++m_layoutsMade;
    }
    return c.text;
}

const GlyphText& ItemTextCache::body(int itemId, const QStringList& notes, double width) {
    Body& b = m_bodies[itemId];
    // Any change to the width or to any note line lays the body out again.
    if (!b.laidOut || b.width != width || b.notes != notes) {
        b.notes = notes;
        b.width = width;
        b.text = GlyphText(itemBodyText(notes), m_bodyFont, width);
        b.laidOut = true;
        ++m_layoutsMade;
    }
    return b.text;
}

bool ItemTextCache::needsSweep(qsizetype shownItems) const {
    return size() > kKeptPerItem * shownItems + kAlwaysKept;
}

void ItemTextCache::keepOnly(const QSet<int>& itemIds) {
    m_captions.removeIf([&itemIds](const auto& entry) { return !itemIds.contains(entry.key()); });
    m_bodies.removeIf([&itemIds](const auto& entry) { return !itemIds.contains(entry.key()); });
}

void ItemTextCache::clear() {
    m_captions.clear();
    m_bodies.clear();
}

} // namespace rtb
