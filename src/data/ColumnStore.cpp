/*
 * Keeps every column as parallel vectors indexed by slot, with one state byte per cell choosing
 * where its value lives: `numbers`, `words` (integer, yes/no or text pool reference), the 16-byte
 * `keys`, or the `others` hash. Each setter first calls release(), so a pool reference or an
 * `others` entry left by the old value is dropped before the state is overwritten. addSlot() grows
 * all vectors of all columns together, so a slot number indexes each of them. The exception is
 * `keys`, which putKey() creates only at a column's first key and which then grows with the rest.
 * keyBytes() parses key texts and writeKey() rebuilds them, and the letter case kept in the state
 * makes the text read back unchanged.
 */
#include "ColumnStore.h"

#include <type_traits>

namespace rtb {

namespace {

// The letter case of a key's hex digits.
enum class Case { None, Upper, Lower, Mixed };

// Each character's value as a hex digit, and what it is: random digits make branches guess
// wrong, so a key is read through a table.
constexpr quint8 kUpper = 0x10;
// The low four bits hold the digit's value and the flags lie above them, so OR-ing entries
// collects flags without touching values: 'b' gives 0x20 | 11 = 0x2B.
constexpr quint8 kLower = 0x20;
constexpr quint8 kNotHex = 0x40;
constexpr auto kHexTable = [] {
    std::array<quint8, 128> t{};
    for (int c = 0; c < 128; ++c)
        t[c] = c >= '0' && c <= '9'   ? quint8(c - '0')
               : c >= 'A' && c <= 'F' ? quint8(kUpper | (c - 'A' + 10))
               : c >= 'a' && c <= 'f' ? quint8(kLower | (c - 'a' + 10))
                                      : kNotHex;
    return t;
}();

// Where the hex digits of a key text lie.
constexpr int kKeyLength = 38;
// The 32 digit positions of "{8-4-4-4-12}", skipping the braces at 0 and 37 and the dashes at 9,
// 14, 19 and 24. Entries n and n+1 form byte n/2, high nibble first.
constexpr std::array<quint8, 32> kDigitAt = {1,  2,  3,  4,  5,  6,  7,  8,  10, 11, 12,
                                             13, 15, 16, 17, 18, 20, 21, 22, 23, 25, 26,
                                             27, 28, 29, 30, 31, 32, 33, 34, 35, 36};

// The letter case of a key in the exact form that is held as bytes: hex digits of one case
// (as the program makes them, or as other tools do in lower case). Mixed letters or another
// layout give Mixed: such a text stays text, so that it comes back as it was.
template <typename Char>
Case keyBytes(const Char* text, qsizetype size, std::array<quint8, 16>& out) {
    if (size != kKeyLength || text[0] != '{' || text[kKeyLength - 1] != '}' || text[9] != '-' ||
        text[14] != '-' || text[19] != '-' || text[24] != '-')
        return Case::Mixed;
    quint8 seen = 0;
    for (int n = 0; n < 32; n += 2) {
        // Going through the unsigned type makes a Latin-1 char above 127 positive, so it fails the
        // < 128 test and counts as not hex instead of indexing out of range.
        const auto hi = static_cast<char16_t>(std::make_unsigned_t<Char>(text[kDigitAt[n]]));
        const auto lo = static_cast<char16_t>(std::make_unsigned_t<Char>(text[kDigitAt[n + 1]]));
        const quint8 h = hi < 128 ? kHexTable[hi] : kNotHex;
        const quint8 l = lo < 128 ? kHexTable[lo] : kNotHex;
        seen |= h | l;
        // `out` is filled even for non-hex input; every caller ignores it when Mixed is returned.
        out[n / 2] = quint8((h & 0xf) << 4 | (l & 0xf));
    }
    if (seen & kNotHex)
        return Case::Mixed;
    if ((seen & kUpper) && (seen & kLower))
        return Case::Mixed;
    // A key of digits only gives None, which callers store as an upper-case Key; writing it back
    // prints the same digits, so the text round-trips.
    return (seen & kLower) ? Case::Lower : (seen & kUpper) ? Case::Upper : Case::None;
}

// Writes exactly 38 characters and no terminator, so `out` must have room for 38.
template <typename Char> void writeKey(const std::array<quint8, 16>& bytes, bool lower, Char* out) {
    const char* digits = lower ? "0123456789abcdef" : "0123456789ABCDEF";
    out[0] = '{';
    out[kKeyLength - 1] = '}';
    for (int i : {9, 14, 19, 24})
        out[i] = '-';
    for (int n = 0; n < 32; ++n) {
        const quint8 b = bytes[n / 2];
        out[kDigitAt[n]] = Char(digits[n % 2 == 0 ? b >> 4 : b & 0xf]);
    }
}

QString keyText(const std::array<quint8, 16>& bytes, bool lower) {
    QString text(kKeyLength, Qt::Uninitialized);
    writeKey(bytes, lower, reinterpret_cast<char16_t*>(text.data()));
    return text;
}

} // namespace

// Any field type not listed here is kept as a double.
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

// A reused slot is already null in every column, because freeSlot() released each cell. A new slot
// gets one entry in `numbers` or `words` by kind, so its index matches m_slots before the
// increment.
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

// The free list does not check for duplicates, so each slot is to be freed once.
void ColumnStore::freeSlot(quint32 slot) {
    for (Column& c : m_columns)
        release(c, slot);
    m_freeSlots.push_back(slot);
}

// Slot numbering starts again at 0, and `keys` goes back to unallocated until the next key is
// stored.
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

// `keys` is not reserved here; putKey() reserves it to the state vector's capacity when it is
// created.
void ColumnStore::reserve(size_t slots) {
    for (Column& c : m_columns) {
        c.state.reserve(slots);
        if (c.kind == Kind::Number)
            c.numbers.reserve(slots);
        else
            c.words.reserve(slots);
    }
}

// Only a Typed text cell holds a pool reference and only an Other cell an `others` entry. Key
// bytes stay in place and are ignored once the state is Null.
void ColumnStore::release(Column& c, quint32 slot) {
    quint8& state = c.state[slot];
    if (state == Typed && c.kind == Kind::Text)
        c.texts.release(c.words[slot]);
    else if (state == Other)
        c.others.remove(slot);
    state = Null;
}

// The state is checked first; only Typed cells fall through to the column's kind.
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
        // Integers are stored as their 32-bit pattern, so -5 kept as 0xFFFFFFFB reads back as -5.
        return static_cast<qint32>(c.words[slot]);
    case Kind::Boolean:
        return c.words[slot] != 0;
    case Kind::Text:
        return c.texts.at(c.words[slot]);
    }
    return {};
}

// A key text hashes its 16 bytes with seed 1 when lower case and 0 otherwise, exactly as
// textHash(slot, ...) does for Key and LowerKey cells, so a key hashes alike as a string and as
// stored bytes.
size_t ColumnStore::textHash(QStringView text) {
    std::array<quint8, 16> bytes;
    const Case letters = keyBytes(text.utf16(), text.size(), bytes);
    if (letters == Case::Mixed)
        return qHash(text);
    return qHashBits(bytes.data(), bytes.size(), letters == Case::Lower ? 1 : 0);
}

bool ColumnStore::textHash(quint32 slot, int column, size_t& out) const {
    const Column& c = m_columns[column];
    switch (c.state[slot]) {
    case Key:
    case LowerKey:
        out = qHashBits(c.keys[slot].data(), c.keys[slot].size(), c.state[slot] == LowerKey);
        return true;
    // setText() sends key texts to the byte form, so a Typed text cell holds a non-key text; it
    // still goes through textHash(text) so both overloads agree.
    case Typed:
        if (c.kind != Kind::Text)
            return false;
        out = textHash(c.texts.at(c.words[slot]));
        return true;
    default:
        return false;
    }
}

// Key cells return nullptr here; their text comes from keyLatin1().
const QString* ColumnStore::text(quint32 slot, int column) const {
    const Column& c = m_columns[column];
    return c.kind == Kind::Text && c.state[slot] == Typed ? &c.texts.at(c.words[slot]) : nullptr;
}

bool ColumnStore::keyLatin1(quint32 slot, int column, char* out) const {
    const Column& c = m_columns[column];
    if (c.state[slot] != Key && c.state[slot] != LowerKey)
        return false;
    writeKey(c.keys[slot], c.state[slot] == LowerKey, out);
    return true;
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
    // An invalid QVariant makes the cell null.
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
    // Anything else, such as an Int in a Number column or a null QString, is kept whole, so it
    // reads back with its own type and nullness.
    release(c, slot);
    c.others.insert(slot, value);
    c.state[slot] = Other;
}

void ColumnStore::setNumber(quint32 slot, int column, double value) {
    Column& c = m_columns[column];
    // release() runs first in every setter, so the old value's pool reference or `others` entry is
    // not left behind.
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
    // A key-form text goes to the byte form and never enters the pool.
    if (const Case letters = keyBytes(value.utf16(), value.size(), bytes); letters != Case::Mixed) {
        putKey(c, slot, bytes, letters == Case::Lower);
        return;
    }
    c.words[slot] = c.texts.add(value);
    c.state[slot] = Typed;
}

// Returns before release(), so a non-key text leaves the cell unchanged.
bool ColumnStore::setKeyText(quint32 slot, int column, const char* latin1, int size) {
    std::array<quint8, 16> bytes;
    const Case letters = keyBytes(latin1, size, bytes);
    if (letters == Case::Mixed)
        return false;
    Column& c = m_columns[column];
    release(c, slot);
    putKey(c, slot, bytes, letters == Case::Lower);
    return true;
}

void ColumnStore::putKey(Column& c, quint32 slot, const std::array<quint8, 16>& bytes,
                         bool lowerCase) {
    // Sized to the state vector, so every existing slot has an entry that `state` indexes.
    // Reserving to its capacity lets the later push_backs in addSlot() follow the other vectors.
    if (c.keys.empty()) {
        c.keys.reserve(c.state.capacity());
        c.keys.resize(c.state.size());
    }
    c.keys[slot] = bytes;
    c.state[slot] = lowerCase ? LowerKey : Key;
}

// `ref` must come from textRef() of this same column, since references index the column's own
// pool.
void ColumnStore::shareText(quint32 slot, int column, quint32 ref) {
    Column& c = m_columns[column];
    release(c, slot);
    c.texts.use(ref);
    c.words[slot] = ref;
    c.state[slot] = Typed;
}

bool ColumnStore::textRef(quint32 slot, int column, quint32& ref) const {
    const Column& c = m_columns[column];
    if (c.kind != Kind::Text || c.state[slot] != Typed)
        return false;
    ref = c.words[slot];
    return true;
}

} // namespace rtb
