#pragma once

#include "FieldDef.h"
#include "TextPool.h"

#include <QHash>
#include <QVariant>
#include <array>
#include <vector>

namespace rtb {

// The stored values of a table, column by column in the form each column keeps: doubles,
// 32-bit integers, yes/no, and texts shared through a pool; a key text in the exact form
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (hex digits of one letter case) is held as its 16
// bytes. A row is a
// slot across the columns. A value a column does not keep in its own form (a number in a text
// column, another type) is held as it is, so every value reads back exactly as it was set,
// type included.
class ColumnStore {
public:
    explicit ColumnStore(const QList<FieldDef>& fields);

    // A slot with every cell null; slots of freed rows are handed out again.
    quint32 addSlot();
    void freeSlot(quint32 slot);
    void clear();
    void reserve(size_t slots);

    QVariant value(quint32 slot, int column) const;
    void setValue(quint32 slot, int column, const QVariant& value);
    bool isNull(quint32 slot, int column) const { return m_columns[column].state[slot] == Null; }

    // Values in the column's own form, for readers of table files.
    void setNumber(quint32 slot, int column, double value);
    void setInteger(quint32 slot, int column, qint32 value);
    void setBoolean(quint32 slot, int column, bool value);
    void setText(quint32 slot, int column, const QString& value);
    // A stored text given as Latin-1 bytes when it is a key held as bytes; false, changing
    // nothing, for any other text.
    bool setKeyText(quint32 slot, int column, const char* latin1, int size);
    // The pool reference of a text cell (false for any other cell), and a cell set to the text
    // of such a reference of the same column: a reader sets a repeated text once.
    bool textRef(quint32 slot, int column, quint32& ref) const;
    void shareText(quint32 slot, int column, quint32 ref);

    // The hash of a text as key indexes take it: equal texts hash alike, also when one of
    // them is held as bytes. textHash(slot, ...) is that of a text cell, false for any other.
    static size_t textHash(QStringView text);
    bool textHash(quint32 slot, int column, size_t& out) const;

    // A text cell's text, without a copy: nullptr for any other cell. keyLatin1() writes a
    // key held as bytes as its 38 characters; false for any other cell.
    const QString* text(quint32 slot, int column) const;
    bool keyLatin1(quint32 slot, int column, char* out) const;

    // A number cell as a double, without building a QVariant; false for a null cell or a value
    // not in the column's form.
    bool number(quint32 slot, int column, double& out) const;

private:
    enum State : quint8 { Null, Typed, Key, LowerKey, Other };
    enum class Kind : quint8 { Number, Integer, Boolean, Text };
    struct Column {
        Kind kind;
        std::vector<quint8> state;
        std::vector<double> numbers;              // Number
        std::vector<quint32> words;               // Integer, Boolean, Text (pool reference)
        std::vector<std::array<quint8, 16>> keys; // Text, from its first key on
        QHash<quint32, QVariant> others;          // by slot
        TextPool texts;
    };

    void release(Column& c, quint32 slot);
    static void putKey(Column& c, quint32 slot, const std::array<quint8, 16>& bytes,
                       bool lowerCase);

    std::vector<Column> m_columns;
    std::vector<quint32> m_freeSlots;
    quint32 m_slots = 0;
};

} // namespace rtb
