/*
 * Tests three pieces of report text handling. parseTextTemplate splits a text into literal
 * segments and bracketed expressions. expandText fills those expressions from row values and drops
 * any optional "[( … )]" part whose value is empty. DisplayFormat::parse and format turn a value
 * of a given FieldKind into display text. describe turns a parsed template into one compact
 * string, so each data row can state the expected split in a single column.
 */
#include "reports/BandBuilder.h"
#include "reports/DisplayFormat.h"
#include "reports/TextTemplate.h"

#include <QtTest>

using namespace rtb;

// Expressions inside texts, and display formats.
class TestTextFormatting : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A fixed US English locale makes default dates, times, digit grouping and the currency symbol
    // predictable.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void splitsTexts_data();
    void splitsTexts();
    void expandsOptionalParts_data();
    void expandsOptionalParts();
    void formatsValues_data();
    void formatsValues();
    void rejectsFormats_data();
    void rejectsFormats();
};

// Segments written as literal text and {kind:pipe.column} for expressions.
static QString describe(const TextTemplate& text) {
    // Indexed by the expression kind's integer value, so this order has to follow that
    // enumeration's order.
    static const char* kinds[] = {"field", "sum", "appdir", "page", "total", "date", "time"};
    QString result;
    for (const auto& segment : text.segments) {
        if (!segment.expression) {
            result += segment.literal;
            continue;
        }
        result += QString("{%1").arg(kinds[int(segment.expression->kind)]);
        // Variables such as page, date or appdir have no pipe, so only their kind is printed.
        if (!segment.expression->pipe.isEmpty())
            result += ":" + segment.expression->pipe + "." + segment.expression->column;
        result += "}";
    }
    return result;
}

void TestTextFormatting::splitsTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("segments");
    QTest::newRow("plain") << "Hours report"
                           << "Hours report";
    QTest::newRow("column") << R"(Notes for [frxDBDataset3."Day"])"
                            << "Notes for {field:frxDBDataset3.Day}";
    // Blanks around the pipe, the dot and the quoted name are dropped, but the space inside "First
    // Name" is kept.
    QTest::newRow("column with blanks") << R"([ frxDBDataset1 . "First Name" ])"
                                        << "{field:frxDBDataset1.First Name}";
    QTest::newRow("page numbers") << "Page [Page#] of [TotalPages#]"
                                  << "Page {page} of {total}";
    QTest::newRow("variables any case") << "[appdir]logo [DATE] [time]"
                                        << "{appdir}logo {date} {time}";
    QTest::newRow("sum") << R"(Total: [SUM(frxDBDataset3."Total")])"
                         << "Total: {sum:frxDBDataset3.Total}";
    // Angle brackets around the summed column are accepted and yield the same sum expression as
    // the plain form.
    QTest::newRow("sum with angle brackets") << R"([Sum(<frxDBDataset3."RegPay">)])"
                                             << "{sum:frxDBDataset3.RegPay}";
    // A doubled "[[" stands for one literal "[", and the following "]" is then plain text.
    QTest::newRow("literal bracket") << "[[draft] copy"
                                     << "[draft] copy";
    QTest::newRow("closing bracket alone") << "a ] b"
                                           << "a ] b";
    // A ")]" outside any optional part is kept as literal text and does not raise a parse error.
    QTest::newRow("closing an optional part outside one") << "a )] b"
                                                          << "a )] b";
    QTest::newRow("empty") << ""
                           << "";
}

void TestTextFormatting::splitsTexts() {
    QFETCH(QString, text);
    QFETCH(QString, segments);
    QString error;
    const auto parsed = parseTextTemplate(text, &error);
    QVERIFY2(parsed, qPrintable(error));
    QCOMPARE(describe(*parsed), segments);
}

void TestTextFormatting::expandsOptionalParts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("expanded");
    // The part "[( x… )]" is shown only when the extension is non-empty. The "blank value" row
    // shows that a value of only spaces counts as empty.
    const QString phone = R"([p."Phone"][( x[p."Extension"])])";
    QTest::newRow("part shown") << phone << "555-0100"
                                << "12"
                                << "555-0100 x12";
    QTest::newRow("part left out") << phone << "555-0100"
                                   << ""
                                   << "555-0100";
    QTest::newRow("blank value") << phone << "555-0100"
                                 << "  "
                                 << "555-0100";
    // When the optional part is dropped, its leading line feed goes with it, so "1\nend" has no
    // blank line in the middle.
    const QString lines = "[p.\"Phone\"][(\n[p.\"Extension\"])]\nend";
    QTest::newRow("line kept") << lines << "1"
                               << "2"
                               << "1\n2\nend";
    QTest::newRow("line left out") << lines << "1"
                                   << ""
                                   << "1\nend";
    // One empty expression drops the whole part, even though the phone value in the same part is
    // non-empty.
    QTest::newRow("every expression counts") << R"(<[(call [p."Phone"] x[p."Extension"])]>)"
                                             << "555"
                                             << ""
                                             << "<>";
    // Each optional part is decided on its own: the phone part is dropped, and the extension part
    // is kept with its literal ", E" and "!".
    QTest::newRow("parts apart") << R"([(P [p."Phone"])][(, E [p."Extension"]!)])"
                                 << ""
                                 << "3"
                                 << ", E 3!";
    // Inside an optional part, "[[" still escapes "[", and a lone "]" or ")" stays literal. The
    // part closes only at the final ")]", which gives "([7])!".
    QTest::newRow("literal brackets inside") << R"([(([[[p."Phone"]]))]!)"
                                             << "7"
                                             << ""
                                             << "([7])!";
}

void TestTextFormatting::expandsOptionalParts() {
    QFETCH(QString, text);
    QFETCH(QString, phone);
    QFETCH(QString, extension);
    QFETCH(QString, expanded);
    QString error;
    auto parsed = parseTextTemplate(text, &error);
    QVERIFY2(parsed, qPrintable(error));
    // No pipe registry is involved here, so the test binds each expression by hand. Every
    // expression points at pipe 0, Phone at column 0 and Extension at column 1, matching the order
    // of the RowValues below.
    for (auto& segment : parsed->segments) {
        if (segment.expression) {
            segment.expression->pipeIndex = 0;
            segment.expression->columnIndex = segment.expression->column == "Phone" ? 0 : 1;
        }
    }
    EvalContext context;
    // One row for pipe 0, with the column kinds at the same index in kinds.
    context.rows.push_back(std::make_shared<RowValues>(RowValues{phone, extension}));
    context.kinds.push_back({FieldKind::Text, FieldKind::Text});
    QCOMPARE(expandText(*parsed, DisplayFormat(), context), expanded);
}

void TestTextFormatting::formatsValues_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");

    const int text = int(FieldKind::Text);
    const int integer = int(FieldKind::Integer);
    const int floating = int(FieldKind::Float);
    const int currency = int(FieldKind::Currency);
    const int date = int(FieldKind::Date);
    const int time = int(FieldKind::Time);
    const int dateTime = int(FieldKind::DateTime);
    const int boolean = int(FieldKind::Boolean);
    // 45765 is 2025-04-18, a Friday; .375 is 9:00.
    QTest::newRow("text as is") << "" << QVariant("<b>&\"") << text << "<b>&\"";
    // A null value gives an empty text, even under a currency format.
    QTest::newRow("null is empty") << "currency" << QVariant() << currency << "";
    QTest::newRow("integer") << "" << QVariant(42) << integer << "42";
    QTest::newRow("float") << "" << QVariant(7.25) << floating << "7.25";
    // Without a format, a currency column shows the plain number, with no symbol and no fixed
    // decimals.
    QTest::newRow("currency column unconverted") << "" << QVariant(1234.5) << currency << "1234.5";
    QTest::newRow("boolean") << "" << QVariant(true) << boolean << "True";
    QTest::newRow("date column as days") << "" << QVariant(45765.0) << date << "4/18/25";
    QTest::newRow("time column") << "" << QVariant(0.375) << time << "9:00 AM";
    QTest::newRow("date pattern") << "date:dddd, M/d" << QVariant(45765.0) << date
                                  << "Friday, 4/18";
    QTest::newRow("date from QDate")
        << "date:yyyy-MM-dd" << QVariant(QDate(2025, 4, 18)) << date << "2025-04-18";
    QTest::newRow("time pattern") << "time:h:mm AP" << QVariant(45765.6875) << dateTime
                                  << "4:30 PM";
    QTest::newRow("date-time pattern")
        << "datetime:M/d/yyyy h:mm" << QVariant(45765.6875) << dateTime << "4/18/2025 16:30";
    // The OLE convention: -1.25 counts one whole day back from 1899-12-30, giving 12-29, while the
    // .25 fraction still adds six hours forward, giving 06:00.
    QTest::newRow("before 1899-12-30")
        << "datetime:yyyy-MM-dd hh:mm" << QVariant(-1.25) << dateTime << "1899-12-29 06:00";
    QTest::newRow("number two decimals")
        << "number:0.00" << QVariant(3.14159) << floating << "3.14";
    // ".25" rounds up to one decimal, so 1234567.25 becomes 1,234,567.3. 2.5 with "0" likewise
    // becomes 3.
    QTest::newRow("number grouped")
        << "number:#,##0.0" << QVariant(1234567.25) << floating << "1,234,567.3";
    QTest::newRow("number whole") << "number:0" << QVariant(2.5) << floating << "3";
    QTest::newRow("currency") << "currency" << QVariant(1234.5) << currency << "$1,234.50";
    // 0.125 is rounded to cents upward, to $0.13.
    QTest::newRow("currency rounds to cents")
        << "currency" << QVariant(0.125) << floating << "$0.13";
    // The text after "currency:" replaces the default symbol, including its trailing space.
    QTest::newRow("currency own symbol")
        << "currency:EUR " << QVariant(8.0) << currency << "EUR 8.00";
    // A text value passes through a number format unchanged.
    QTest::newRow("text in a number format") << "number:0.00" << QVariant("n/a") << text << "n/a";
}

void TestTextFormatting::formatsValues() {
    QFETCH(QString, format);
    QFETCH(QVariant, value);
    QFETCH(int, kind);
    QFETCH(QString, text);
    DisplayFormat displayFormat;
    // An empty format leaves the default DisplayFormat and skips parse, which the "text as is" and
    // plain-value rows rely on.
    if (!format.isEmpty()) {
        QString error;
        const auto parsed = DisplayFormat::parse(format, &error);
        QVERIFY2(parsed, qPrintable(error));
        displayFormat = *parsed;
    }
    QCOMPARE(displayFormat.format(value, FieldKind(kind)), text);
}

void TestTextFormatting::rejectsFormats_data() {
    QTest::addColumn<QString>("format");
    QTest::newRow("unknown kind") << "money:2";
    QTest::newRow("letters in a number") << "number:0.00 USD";
    QTest::newRow("two points") << "number:0.0.0";
}

void TestTextFormatting::rejectsFormats() {
    QFETCH(QString, format);
    QString error;
    // Each rejected format must also fill error with a message.
    QVERIFY(!DisplayFormat::parse(format, &error));
    QVERIFY(!error.isEmpty());
}

QTEST_MAIN(TestTextFormatting)
#include "tst_TextFormatting.moc"
