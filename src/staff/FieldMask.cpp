#include "FieldMask.h"

namespace rtb::FieldMask {

namespace {

bool isPlace(QChar c) {
    return c == u'0' || c == u'9';
}

// The digit typed at place i of the mask, or a null QChar.
QChar digitAt(const QString& text, qsizetype i) {
    if (i >= text.size())
        return {};
    const QChar c = text.at(i);
    return c.isDigit() ? c : QChar();
}

} // namespace

QString inputMask(const QString& mask) {
    // QLineEdit reads "9" as a required digit and "0" as an optional one.
    static const QString meta = QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{}");
    QString result;
    for (const QChar c : mask) {
        if (c == u'0')
            result += u'9';
        else if (c == u'9')
            result += u'0';
        else if (meta.contains(c))
            result += u'\\' + QString(c);
        else
            result += c;
    }
    return result + u';' + kBlank;
}

Fill fill(const QString& mask, const QString& text) {
    bool anyDigit = false;
    bool missingRequired = false;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        if (!isPlace(mask.at(i)))
            continue;
        const bool typed = !digitAt(text, i).isNull();
        anyDigit = anyDigit || typed;
        if (mask.at(i) == u'0' && !typed)
            missingRequired = true;
    }
    if (!anyDigit)
        return Fill::Empty;
    return missingRequired ? Fill::Partial : Fill::Complete;
}

// The mask's literals with the text's digits in its places; an unfilled place is a blank.
static QString merged(const QString& mask, const QString& text) {
    QString result;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        if (isPlace(mask.at(i))) {
            const QChar d = digitAt(text, i);
            result += d.isNull() ? QChar(u' ') : d;
        } else {
            result += mask.at(i);
        }
    }
    return result;
}

QVariant storedValue(const QString& mask, const QString& text) {
    if (fill(mask, text) == Fill::Empty)
        return {};
    return merged(mask, text);
}

QString displayText(const QString& mask, const QVariant& stored) {
    return merged(mask, stored.toString());
}

qsizetype firstOpenPlace(const QString& mask, const QString& text) {
    for (qsizetype i = 0; i < mask.size(); ++i)
        if (isPlace(mask.at(i)) && digitAt(text, i).isNull())
            return i;
    return -1;
}

} // namespace rtb::FieldMask
