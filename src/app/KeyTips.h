#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Key tips of the ribbon: the letters shown over its page tabs and commands while Alt or F10 is
// pressed, each running its command when typed.
namespace rtb::KeyTips {

// A command that gets a key tip.
struct Request {
    QString caption;      // as declared, "&" before its letter: "&Add Employee"
    QString declared;     // a key tip the command declares ("R1"), or empty
    bool primary = false; // a large button: its letter goes before the others'
};

// One key tip per request, in the same order, none shared and none the start of another (so
// typing one never stops half way at another). Tried in turn: the declared tip; the caption's
// "&" letter (large buttons first, then in order); another letter of the caption, word starts
// first; two characters.
QStringList assign(const QList<Request>& requests);

// The letter after a single "&" of `caption`, as an upper-case tip; empty when there is none.
QString mnemonic(const QString& caption);
// `caption` as shown: without its marking "&", "&&" as one "&".
QString withoutMnemonic(const QString& caption);

} // namespace rtb::KeyTips
