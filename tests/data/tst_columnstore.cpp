// Values kept by column read back exactly as they were set: the same type, the same value,
// nulls of each kind apart, whatever the column's type.
#include "data/ColumnStore.h"

#include <QtTest>
#include <cmath>

using namespace rtb;

namespace {

// Four columns addressed by index in the test rows: 0 is text, 1 takes doubles, 2 takes whole
// numbers and 3 takes yes/no values.
const QList<FieldDef> kFields{
    {QStringLiteral("Text"), FieldType::String, 40, false, {}, {}},
    {QStringLiteral("Number"), FieldType::DateTime, 0, false, {}, {}},
    {QStringLiteral("Whole"), FieldType::Integer, 0, false, {}, {}},
    {QStringLiteral("YesNo"), FieldType::Boolean, 0, false, {}, {}},
};

// Same type and same value; doubles to the bit.
bool identical(const QVariant& a, const QVariant& b) {
    // Validity, nullness and type must agree before any value is compared, so an invalid QVariant,
    // a valid null of some type and an empty value of another type never count as equal.
    if (a.isValid() != b.isValid() || a.isNull() != b.isNull() || a.typeId() != b.typeId())
        return false;
    if (a.typeId() == QMetaType::Double) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        // Bytes are compared rather than using ==, so -0.0 differs from 0.0 because only -0.0 has
        // the sign bit set.
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    // A null QString and an empty one compare equal with ==, so the isNull check is what keeps
    // QString() and QStringLiteral("") apart.
    if (a.typeId() == QMetaType::QString)
        return a.toString() == b.toString() && a.toString().isNull() == b.toString().isNull();
    // The type already matches here, so QVariant's own == compares like with like.
    return a == b;
}

} // namespace

class TestColumnStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row is a column index and a value. Several rows put a value of another type into a
    // column, such as 5 into the text column, to check that the stored type is the one given and
    // not the column's.
    void valuesReadBackExactly_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("value");
        // Key text and its variants in case, digits and braces must all read back character for
        // character, including one with a character outside the hex digits.
        const QString key = QStringLiteral("{9E68301D-5B7D-4481-BCA7-51ED8671FBD1}");
        QTest::newRow("key text") << 0 << QVariant(key);
        QTest::newRow("key text in lower case") << 0 << QVariant(key.toLower());
        QTest::newRow("key text of mixed case")
            << 0 << QVariant(QStringLiteral("{9e68301D-5B7D-4481-BCA7-51ED8671FBD1}"));
        QTest::newRow("key text of digits only")
            << 0 << QVariant(QStringLiteral("{00000000-0000-0000-0000-000000000001}"));
        QTest::newRow("key text without braces") << 0 << QVariant(key.mid(1, 36));
        QTest::newRow("key-like text with a bad digit")
            << 0 << QVariant(QStringLiteral("{9E68301D-5B7D-4481-BCA7-51ED8671FBDG}"));
        QTest::newRow("empty text") << 0 << QVariant(QStringLiteral(""));
        QTest::newRow("null text") << 0 << QVariant(QString());
        QTest::newRow("no value") << 0 << QVariant();
        // This value is valid but null and typed double. Because identical checks isValid and
        // isNull separately, it must not come back as an invalid QVariant or as a non-null 0.0.
        QTest::newRow("valid null of the column's type")
            << 1 << QVariant(QMetaType::fromType<double>(), nullptr);
        QTest::newRow("number in a text column") << 0 << QVariant(5);
        QTest::newRow("text in a number column") << 1 << QVariant(QStringLiteral("2.5"));
        QTest::newRow("minus zero") << 1 << QVariant(-0.0);
        QTest::newRow("infinity") << 1 << QVariant(std::numeric_limits<double>::infinity());
        // Because identical requires the same typeId, a float widened to double on storing would
        // fail this row.
        QTest::newRow("float, not double") << 1 << QVariant(1.5f);
        QTest::newRow("long long in a whole column") << 2 << QVariant(qlonglong(7));
        QTest::newRow("smallest int") << 2 << QVariant(std::numeric_limits<int>::min());
        QTest::newRow("largest int") << 2 << QVariant(std::numeric_limits<int>::max());
        QTest::newRow("yes") << 3 << QVariant(true);
        QTest::newRow("no") << 3 << QVariant(false);
        QTest::newRow("whole number in a yes/no column") << 3 << QVariant(1);
    }
    // Each row gets a fresh store, so cells set by earlier rows cannot leak into this one.
    void valuesReadBackExactly() {
        QFETCH(int, column);
        QFETCH(QVariant, value);
        ColumnStore store(kFields);
        // Three slots give the tested cell a neighbour on each side. The one before holds "x" and
        // the one after is never set, so a write spilling either way shows up.
        const quint32 before = store.addSlot();
        const quint32 slot = store.addSlot();
        const quint32 after = store.addSlot();
        store.setValue(before, column, QVariant(QStringLiteral("x")));
        store.setValue(slot, column, value);
        QVERIFY2(identical(store.value(slot, column), value),
                 qPrintable(store.value(slot, column).toString()));
        // Neighbours and the other columns are untouched.
        QVERIFY(identical(store.value(before, column), QVariant(QStringLiteral("x"))));
        // A cell that was never set reads back as an invalid QVariant.
        QVERIFY(!store.value(after, column).isValid());
        for (int other = 0; other < kFields.size(); ++other)
            if (other != column)
                QVERIFY(!store.value(slot, other).isValid());
        // Overwritten, the cell holds only the new value.
        store.setValue(slot, column, QVariant());
        // Writing an invalid QVariant clears the cell, and isNull then reports it as null.
        QVERIFY(!store.value(slot, column).isValid());
        QVERIFY(store.isNull(slot, column));
    }

    // Texts shared between cells stay right as cells change and cells are handed out again.
    void sharedTextsFollowChanges() {
        // Six cells alternate two texts through i % 2: cells 0, 2 and 4 hold "Name0", and cells 1,
        // 3 and 5 hold "Name1".
        ColumnStore store(kFields);
        std::vector<quint32> cells;
        for (int i = 0; i < 6; ++i) {
            cells.push_back(store.addSlot());
            store.setValue(cells.back(), 0, QStringLiteral("Name%1").arg(i % 2));
        }
        // Moving cell 0 off "Name0" leaves cells 2 and 4 as its only users, so freeing both
        // removes the last use.
        store.setValue(cells[0], 0, QStringLiteral("Other"));
        store.freeSlot(cells[2]);
        store.freeSlot(cells[4]); // the last use of "Name0": its text is dropped
        const quint32 reused = store.addSlot();
        // Either freed slot may be handed out again, so both are accepted.
        QVERIFY(reused == cells[4] || reused == cells[2]);
        // A slot handed out again starts empty and does not show the text it held before it was
        // freed.
        QVERIFY(!store.value(reused, 0).isValid());
        // "Name0" is set again after its last use was dropped, so it must be stored anew and read
        // back correctly.
        store.setValue(reused, 0, QStringLiteral("Name0"));
        QCOMPARE(store.value(cells[0], 0).toString(), QStringLiteral("Other"));
        QCOMPARE(store.value(reused, 0).toString(), QStringLiteral("Name0"));
        // The "Name1" cells were never touched, so their shared text must be unchanged.
        for (int i : {1, 3, 5})
            QCOMPARE(store.value(cells[i], 0).toString(), QStringLiteral("Name1"));
    }
};

QTEST_GUILESS_MAIN(TestColumnStore)
#include "tst_columnstore.moc"
