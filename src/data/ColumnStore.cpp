#include "ColumnStore.h"

namespace rtb {

namespace {

// A hex digit's value and its letter case.
enum class Case { None, Upper, Lower, Mixed };

int hexValue(char16_t c, Case& letters) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    const Case found = c >= u'A' && c <= u'F'   ? Case::Upper
                       : c >= u'a' && c <= u'f' ? Case::Lower
                                                : Case::Mixed;
    if (found == Case::Mixed)
        return -1;
    if (letters == Case::None)
        letters = found;
    else if (letters != found)
        letters = Case::Mixed;
    return (c | 0x20) - u'a' + 10;
}

// Where the hex digits of a key text lie, and where its dashes are.
constexpr int kKeyLength = 38;
constexpr bool isDash(int i) {
    return i == 9 || i == 14 || i == 19 || i == 24;
}

// The letter case of a key in the exact form that is held as bytes: hex digits of one case
// (as the program makes them, or as other tools do in lower case). Mixed letters or another
// layout give Mixed: such a text stays text, so that it comes back as it was.
Case keyBytes(const QString& text, std::array<quint8, 16>& out) {
    if (text.size() != kKeyLength || text.at(0) != u'{' || text.at(kKeyLength - 1) != u'}')
        return Case::Mixed;
    Case letters = Case::None;
    int n = 0;
    for (int i = 1; i < kKeyLength - 1; ++i) {
        const char16_t c = text.at(i).unicode();
        if (isDash(i)) {
            if (c != u'-')
                return Case::Mixed;
            continue;
        }
        const int v = hexValue(c, letters);
        if (v < 0)
            return Case::Mixed;
        if (n % 2 == 0)
            out[n / 2] = quint8(v << 4);
        else
            out[n / 2] |= quint8(v);
        ++n;
    }
    return letters;
}

QString keyText(const std::array<quint8, 16>& bytes, bool lower) {
    const char16_t* kDigits = lower ? u"0123456789abcdef" : u"0123456789ABCDEF";
    QString text(kKeyLength, Qt::Uninitialized);
    QChar* out = text.data();
    out[0] = u'{';
    out[kKeyLength - 1] = u'}';
    int n = 0;
    for (int i = 1; i < kKeyLength - 1; ++i) {
        if (isDash(i)) {
            out[i] = u'-';
            continue;
        }
        const quint8 b = bytes[n / 2];
        out[i] = kDigits[n % 2 == 0 ? b >> 4 : b & 0xf];
        ++n;
    }
    return text;
}

} // namespace

ColumnStore::ColumnStore(const QList<FieldDef>& fields) {
    m_columns.resize(fields.size());
    for (int i = 0; i < fields.size(); ++i) {
        switch (fields.at(i).type) {
        case FieldType::String:
        case FieldType::Memo:
            m_columns[i].kind = Kind::Text;
            break;
        case FieldType::Integer:
        case FieldType::AutoInc:
            m_columns[i].kind = Kind::Integer;
            break;
        case FieldType::Boolean:
            m_columns[i].kind = Kind::Boolean;
            break;
        default:
            m_columns[i].kind = Kind::Number;
            break;
        }
    }
}

quint32 ColumnStore::addSlot() {
    if (!m_freeSlots.empty()) {
        const quint32 slot = m_freeSlots.back();
        m_freeSlots.pop_back();
        return slot;
    }
    for (Column& c : m_columns) {
        c.state.push_back(Null);
        if (c.kind == Kind::Number)
            c.numbers.push_back(0);
        else
            c.words.push_back(0);
        if (!c.keys.empty())
            c.keys.emplace_back();
    }
    return m_slots++;
}

void ColumnStore::freeSlot(quint32 slot) {
    for (Column& c : m_columns)
        release(c, slot);
    m_freeSlots.push_back(slot);
}

void ColumnStore::clear() {
    for (Column& c : m_columns) {
        c.state = {};
        c.numbers = {};
        c.words = {};
        c.keys = {};
        c.others = {};
        c.texts.clear();
    }
    m_freeSlots = {};
    m_slots = 0;
}

void ColumnStore::reserve(size_t slots) {
    for (Column& c : m_columns) {
        c.state.reserve(slots);
        if (c.kind == Kind::Number)
            c.numbers.reserve(slots);
        else
            c.words.reserve(slots);
    }
}

void ColumnStore::release(Column& c, quint32 slot) {
    quint8& state = c.state[slot];
    if (state == Typed && c.kind == Kind::Text)
        c.texts.release(c.words[slot]);
    else if (state == Other)
        c.others.remove(slot);
    state = Null;
}

QVariant ColumnStore::value(quint32 slot, int column) const {
    const Column& c = m_columns[column];
    switch (c.state[slot]) {
    case Null:
        return {};
    case Key:
        return keyText(c.keys[slot], false);
    case LowerKey:
        return keyText(c.keys[slot], true);
    case Other:
        return c.others.value(slot);
    default:
        break;
    }
    switch (c.kind) {
    case Kind::Number:
        return c.numbers[slot];
    case Kind::Integer:
        return static_cast<qint32>(c.words[slot]);
    case Kind::Boolean:
        return c.words[slot] != 0;
    case Kind::Text:
        return c.texts.at(c.words[slot]);
    }
    return {};
}

bool ColumnStore::number(quint32 slot, int column, double& out) const {
    const Column& c = m_columns[column];
    if (c.state[slot] != Typed)
        return false;
    if (c.kind == Kind::Number)
        out = c.numbers[slot];
    else if (c.kind == Kind::Integer)
        out = static_cast<qint32>(c.words[slot]);
    else
        return false;
    return true;
}

void ColumnStore::setValue(quint32 slot, int column, const QVariant& value) {
    Column& c = m_columns[column];
    if (!value.isValid()) {
        release(c, slot);
        return;
    }
    // Only a value of exactly the column's own type is taken apart; a valid but null value
    // of it is another value and is kept as it is.
    if (!value.isNull()) {
        const int type = value.typeId();
        switch (c.kind) {
        case Kind::Number:
            if (type == QMetaType::Double)
                return setNumber(slot, column, *static_cast<const double*>(value.constData()));
            break;
        case Kind::Integer:
            if (type == QMetaType::Int)
                return setInteger(slot, column, *static_cast<const int*>(value.constData()));
            break;
        case Kind::Boolean:
            if (type == QMetaType::Bool)
                return setBoolean(slot, column, *static_cast<const bool*>(value.constData()));
            break;
        case Kind::Text:
            if (type == QMetaType::QString)
                return setText(slot, column, *static_cast<const QString*>(value.constData()));
            break;
        }
    }
    release(c, slot);
    c.others.insert(slot, value);
    c.state[slot] = Other;
}

void ColumnStore::setNumber(quint32 slot, int column, double value) {
    Column& c = m_columns[column];
    release(c, slot);
    c.numbers[slot] = value;
    c.state[slot] = Typed;
}

void ColumnStore::setInteger(quint32 slot, int column, qint32 value) {
    Column& c = m_columns[column];
    release(c, slot);
    c.words[slot] = static_cast<quint32>(value);
    c.state[slot] = Typed;
}

void ColumnStore::setBoolean(quint32 slot, int column, bool value) {
    Column& c = m_columns[column];
    release(c, slot);
    c.words[slot] = value ? 1 : 0;
    c.state[slot] = Typed;
}

void ColumnStore::setText(quint32 slot, int column, const QString& value) {
    Column& c = m_columns[column];
    release(c, slot);
    std::array<quint8, 16> bytes;
    if (const Case letters = keyBytes(value, bytes); letters != Case::Mixed) {
        if (c.keys.empty()) {
            c.keys.reserve(c.state.capacity());
            c.keys.resize(c.state.size());
        }
        c.keys[slot] = bytes;
        c.state[slot] = letters == Case::Lower ? LowerKey : Key;
        return;
    }
    c.words[slot] = c.texts.add(value);
    c.state[slot] = Typed;
}

} // namespace rtb
