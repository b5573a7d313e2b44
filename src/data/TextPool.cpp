/*
 * Interns a column's strings with reference counts. add() hands back the slot of an equal text
 * while sharing is on; otherwise it takes a slot from the free list before growing the vectors.
 * release() empties a slot whose count reaches zero and puts it on the free list. m_texts and
 * m_uses are parallel vectors indexed by the reference.
 */
#include "TextPool.h"

namespace rtb {

namespace {
constexpr quint32 kSample = 65536;
} // namespace

quint32 TextPool::add(const QString& text) {
    const bool share = m_sharing && !text.isNull();
    if (share) {
        if (const auto it = m_lookup.constFind(text); it != m_lookup.cend()) {
            ++m_uses[it.value()];
            return it.value();
        }
    }
    quint32 ref;
    if (!m_free.empty()) {
        ref = m_free.back();
        m_free.pop_back();
        m_texts[ref] = text;
        m_uses[ref] = 1;
    } else {
        ref = static_cast<quint32>(m_texts.size());
        m_texts.push_back(text);
        m_uses.push_back(1);
    }
    if (share) {
        m_lookup.insert(text, ref);
        // After 65536 shared adds, if over half made new entries (say 40000 distinct texts),
        // lookup is switched off until clear().
        if (++m_added == kSample && quint32(m_lookup.size()) * 2 > m_added) {
            m_sharing = false;
            m_lookup = {};
        }
    }
    return ref;
}

void TextPool::release(quint32 ref) {
    if (--m_uses[ref] != 0)
        return;
    if (m_sharing && !m_texts[ref].isNull()) {
        const auto it = m_lookup.find(m_texts[ref]);
        if (it != m_lookup.end() && it.value() == ref)
            m_lookup.erase(it);
    }
    m_texts[ref] = QString();
    m_free.push_back(ref);
}

void TextPool::clear() {
    m_texts = {};
    m_uses = {};
    m_free = {};
    m_lookup = {};
    m_added = 0;
    m_sharing = true;
}

} // namespace rtb
