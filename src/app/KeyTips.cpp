/*
 * Gives every ribbon command a key tip that no other tip equals or begins with. assign works
 * through four rounds over the same list of requests, and each round fills only the requests still
 * without a tip. A Taken list records every tip given, so each later round is tested against all
 * earlier ones. mnemonic and withoutMnemonic read the "&" marking of captions, and candidates
 * builds on withoutMnemonic to rank the other characters a caption offers.
 */
#include "KeyTips.h"

#include <QSet>

namespace rtb::KeyTips {

namespace {

// Callers upper-case first, so this sees A–Z, digits, and anything else upper-casing leaves
// behind, such as accented letters; those are refused.
bool usable(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// The whole text upper-cased, or empty as soon as one character is not usable: "r1" gives "R1" and
// "R-1" gives empty. Empty text stays empty, and Taken::free refuses it.
QString tipOf(const QString& text) {
    const QString upper = text.toUpper();
    for (const QChar c : upper)
        if (!usable(c))
            return {};
    return upper;
}

// The caption's characters that may serve as tips: word starts first, then the rest in order;
// letters before digits.
QString candidates(const QString& caption) {
    const QString shown = withoutMnemonic(caption).toUpper();
    QString starts, letters, digits;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QChar c = shown.at(i);
        if (!usable(c))
            continue;
        // A word starts at the first character or after anything that is not a letter or digit, so
        // in "ADD EMPLOYEE" both A and E are starts.
        const bool wordStart = i == 0 || !shown.at(i - 1).isLetterOrNumber();
        QString& into = c.isDigit() ? digits : (wordStart ? starts : letters);
        // Each character is kept once, in the bucket of its first occurrence. For "&Add Employee",
        // starts become "AE" and letters "DMPLOY", so the result is "AEDMPLOY".
        if (!starts.contains(c) && !letters.contains(c) && !digits.contains(c))
            into += c;
    }
    return starts + letters + digits;
}

class Taken {
public:
    // Free when no tip taken equals it or starts with it, and it starts with none of them.
    bool free(const QString& tip) const {
        // An empty tip is never free, so an empty result from tipOf or mnemonic leaves the request
        // for a later round.
        if (tip.isEmpty())
            return false;
        for (const QString& t : m_tips)
            if (t.startsWith(tip) || tip.startsWith(t))
                return false;
        return true;
    }
    void take(const QString& tip) { m_tips << tip; }

private:
    QStringList m_tips;
};

} // namespace

QString mnemonic(const QString& caption) {
    // A "&" in the last place has no letter after it and is ignored.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != u'&')
            continue;
        // A doubled "&" is skipped together with its second half, so "Save && &Close" goes on to
        // yield "C" instead of stopping at the literal "&".
        if (caption.at(i + 1) == u'&') {
            ++i; // a shown "&"
            continue;
        }
        // Only the first marking counts; a letter that tipOf refuses, such as an accented one,
        // gives empty.
        return tipOf(caption.mid(i + 1, 1));
    }
    return {};
}

QString withoutMnemonic(const QString& caption) {
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // The character after "&" takes the place of the "&": "&&" gives "&" and "&Add" gives
        // "Add". A lone trailing "&" stays as it is.
        if (caption.at(i) == u'&' && i + 1 < caption.size())
            ++i;
        shown += caption.at(i);
    }
    return shown;
}

QStringList assign(const QList<Request>& requests) {
    const qsizetype n = requests.size();
    QStringList tips(n);
    Taken taken;
    // settle gives request i the tip only when the request has none yet and the tip clashes with
    // no tip already given. It returns whether it did, which the later rounds use to stop
    // searching.
    const auto settle = [&](qsizetype i, const QString& tip) {
        if (!tips.at(i).isEmpty() || !taken.free(tip))
            return false;
        tips[i] = tip;
        taken.take(tip);
        return true;
    };

    // Declared tips go first, so a command's own choice wins over any caption letter.
    for (qsizetype i = 0; i < n; ++i)
        settle(i, tipOf(requests.at(i).declared));
    // Two passes: the mnemonics of large buttons first, then those of the rest, each pass in
    // request order.
    for (const bool primary : {true, false})
        for (qsizetype i = 0; i < n; ++i)
            if (requests.at(i).primary == primary)
                settle(i, mnemonic(requests.at(i).caption));
    // Each request still without a tip takes the first candidate character that is still free.
    for (qsizetype i = 0; i < n; ++i)
        for (const QChar c : candidates(requests.at(i).caption))
            if (settle(i, QString(c)))
                break;

    // Two characters for the rest: a first one no single tip uses, the caption's own if it can.
    static const QString anyCharacter = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ123456789");
    // Pairs are tried first character by first character, the caption's own characters before the
    // fixed list. A pair whose first character is already a single tip is never free, so no pair
    // shadows a single tip. A request stays empty only when no pair at all is free.
    for (qsizetype i = 0; i < n; ++i) {
        if (!tips.at(i).isEmpty())
            continue;
        const QString own = candidates(requests.at(i).caption);
        const QString characters = own + anyCharacter;
        for (const QChar first : characters) {
            bool done = false;
            for (const QChar second : characters)
                if ((done = settle(i, QString(first) + second)))
                    break;
            if (done)
                break;
        }
    }
    return tips;
}

} // namespace rtb::KeyTips
