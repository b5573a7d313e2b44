#pragma once

#include <QHash>
#include <QString>
#include <vector>

namespace rtb {

// The texts of one column, each distinct text held once while the column repeats itself
// (names, subjects, tags), and cells holding a 4-byte reference to theirs. Every reference
// counts as a use; a text without uses is dropped and its place handed out again.
class TextPool {
public:
    quint32 add(const QString& text);        // one more use of the text; its reference
    void use(quint32 ref) { ++m_uses[ref]; } // one more use of a text already held
    void release(quint32 ref);               // one use fewer
    const QString& at(quint32 ref) const { return m_texts[ref]; }
    void clear();

private:
    std::vector<QString> m_texts;
    std::vector<quint32> m_uses;
    std::vector<quint32> m_free;
    // Finds a text's reference while sharing pays; a column of mostly distinct texts (keys)
    // stops looking after a sample. A null text is never shared: an empty one is not it.
    QHash<QString, quint32> m_lookup;
    quint32 m_added = 0;
    bool m_sharing = true;
};

} // namespace rtb
