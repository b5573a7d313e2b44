/*
 * Turns layout XML into a ReportLayout and rejects anything it cannot use by throwing DataError,
 * with a message built by layoutErrorMessage that names the file and a line. Reader moves one
 * QXmlStreamReader cursor through the text: read() takes the <report> element, then hands each
 * child to readPage or readBand, and readBand hands each of its children to readObject. For each
 * element an Attributes object records every attribute name it is asked about, and finish() then
 * rejects any attribute never asked about. Limits that depend on several elements are checked in
 * checkRoom, only after every band has been read.
 */
#include "reports/LayoutReader.h"

#include "data/DataError.h"

#include <QFile>
#include <QSet>
#include <QXmlStreamReader>
#include <algorithm>
#include <limits>

namespace rtb {

namespace {

// Converts CSS-style pixels to points: 72/96 = 0.75, so a font size of 13px becomes 9.75 points.
constexpr double kPointsPerPixel = 72.0 / 96.0;

// The outputs draw correctly within these bounds: PDF viewers take pages up to 5080 mm, pens
// are at most 32767 device pixels wide (100 mm at 8300 dots per inch), and fonts are measured
// reliably from 1 to 500 points.
constexpr double kLongestLength = 5000.0;
constexpr double kThickestLine = 100.0;
constexpr double kSmallestFontPoints = 1.0;
constexpr double kLargestFontPoints = 500.0;
// Upper bound for the masterData columns attribute; the least is 1.
constexpr int kMostColumns = 50;
// Room the page header and footer must leave for the other bands.
constexpr double kLeastBodyHeight = 10.0;

// Reads the attributes of one element; every name asked for is known, and finish() rejects
// the rest so that a misspelt attribute is reported rather than silently ignored.
class Attributes {
public:
    // The line is taken here, at the element's start tag, so errors raised later through fail()
    // still point at that tag even after the cursor has moved past its text.
    Attributes(const QXmlStreamReader& reader, const QString& fileName)
        : m_attributes(reader.attributes()), m_element(reader.name().toString()),
          m_line(int(reader.lineNumber())), m_fileName(fileName) {}

    int line() const { return m_line; }

    // Marks the name as known even when it is absent, so finish() accepts any attribute that was
    // asked about at least once, whatever the answer was.
    bool has(const QString& name) {
        m_known.insert(name);
        return m_attributes.hasAttribute(name);
    }

    QString text(const QString& name, const QString& fallback = QString()) {
        return has(name) ? m_attributes.value(name).toString() : fallback;
    }

    QString required(const QString& name) {
        if (!has(name))
            fail(QStringLiteral("<%1> needs the attribute %2").arg(m_element, name));
        return m_attributes.value(name).toString();
    }

    // A length in millimetres, from 0 (or -largest where it may be negative) to largest.
    double length(const QString& name, std::optional<double> fallback, bool mayBeNegative = false,
                  double largest = kLongestLength) {
        // A fallback of std::nullopt makes the attribute required.
        if (!has(name)) {
            if (!fallback)
                fail(QStringLiteral("<%1> needs the attribute %2").arg(m_element, name));
            return *fallback;
        }
        bool ok = false;
        const double value = m_attributes.value(name).toString().trimmed().toDouble(&ok);
        // The isfinite test also rejects values such as infinity that parse as numbers but cannot
        // place anything on a page.
        if (!ok || !std::isfinite(value))
            fail(QStringLiteral("%1=\"%2\" is not a number").arg(name, m_attributes.value(name)));
        // Tested before the range check, so a negative value gets this more specific message.
        if (!mayBeNegative && value < 0)
            fail(QStringLiteral("%1 must not be negative").arg(name));
        // With mayBeNegative and the default largest, the accepted range is -5000 to 5000 mm;
        // "5000.5" fails, and "-20" passes only when mayBeNegative is set.
        const double least = mayBeNegative ? -largest : 0.0;
        if (value < least || value > largest)
            fail(QStringLiteral("%1 must be between %2 and %3 mm")
                     .arg(name, QString::number(least), QString::number(largest)));
        return value;
    }

    // An absent attribute returns the fallback without checking it against least and most.
    int count(const QString& name, int fallback, int least, int most) {
        if (!has(name))
            return fallback;
        bool ok = false;
        const int value = m_attributes.value(name).toString().trimmed().toInt(&ok);
        if (!ok || value < least || value > most) {
            // An open-ended range such as skip passes INT_MAX as most, and the message then leaves
            // out the upper bound; fail never returns, so only one message is thrown.
            if (most == std::numeric_limits<int>::max())
                fail(QStringLiteral("%1 must be a whole number, %2 or more")
                         .arg(name, QString::number(least)));
            fail(QStringLiteral("%1 must be a whole number from %2 to %3")
                     .arg(name, QString::number(least), QString::number(most)));
        }
        return value;
    }

    // Trimmed and compared case-insensitively: "Yes", " TRUE " and "1" all give true.
    bool flag(const QString& name, bool fallback) {
        if (!has(name))
            return fallback;
        const QString value = m_attributes.value(name).toString().trimmed().toLower();
        if (value == u"true" || value == u"yes" || value == u"1")
            return true;
        if (value == u"false" || value == u"no" || value == u"0")
            return false;
        fail(QStringLiteral("%1=\"%2\" must be true or false").arg(name, value));
        return fallback;
    }

    // The word "none" returns an invalid QColor, which callers read as "no colour"; other text
    // must be accepted by QColor::fromString, such as a colour name or a #-form.
    QColor color(const QString& name, const QColor& fallback) {
        if (!has(name))
            return fallback;
        const QString value = m_attributes.value(name).toString().trimmed();
        if (value.compare(u"none", Qt::CaseInsensitive) == 0)
            return QColor();
        const QColor color = QColor::fromString(value);
        if (!color.isValid())
            fail(QStringLiteral("%1=\"%2\" is not a colour").arg(name, value));
        return color;
    }

    // Must come after every query for this element, because it only knows the names asked about so
    // far. Names are compared by qualified name, so a prefixed attribute never counts as known.
    void finish() {
        for (const QXmlStreamAttribute& attribute : m_attributes) {
            const QString name = attribute.qualifiedName().toString();
            if (!m_known.contains(name))
                fail(QStringLiteral("<%1> has no attribute %2").arg(m_element, name));
        }
    }

    // Declared noreturn, so callers may go on using a value only after it has been checked.
    [[noreturn]] void fail(const QString& reason) const {
        throw DataError(layoutErrorMessage(m_fileName, m_line, reason));
    }

private:
    QXmlStreamAttributes m_attributes;
    QString m_element;
    int m_line;
    QString m_fileName;
    QSet<QString> m_known;
};

// Owns the only XML cursor; every member advances it, so the order of calls follows the order of
// elements in the file.
class Reader {
public:
    Reader(const QByteArray& xml, const QString& fileName) : m_xml(xml), m_fileName(fileName) {}

    ReportLayout read();

private:
    // Unlike Attributes::fail, this reports the cursor's current line, which can lie past the
    // start tag of the element at fault.
    [[noreturn]] void fail(const QString& reason) const {
        throw DataError(layoutErrorMessage(m_fileName, int(m_xml.lineNumber()), reason));
    }
    void failOnXmlError() const {
        if (m_xml.hasError())
            fail(m_xml.errorString());
    }
    bool nextChild();
    void readPage(ReportLayout& layout);
    Band readBand(Band::Type type);
    void checkRoom(const ReportLayout& layout, int pageLine) const;
    ReportObject readObject();
    void readTextAttributes(Attributes& attributes, ReportObject& object);
    TextTemplate parseTemplate(const QString& text, const Attributes& attributes) const;

    QXmlStreamReader m_xml;
    QString m_fileName;
};

// readNextStartElement returns false both at the end of the current element and on malformed XML;
// the check afterwards makes sure malformed XML throws instead of looking like the end of a list.
bool Reader::nextChild() {
    const bool found = m_xml.readNextStartElement();
    failOnXmlError();
    return found;
}

// A bad template is reported at the line of the element that holds it, through its Attributes.
TextTemplate Reader::parseTemplate(const QString& text, const Attributes& attributes) const {
    QString error;
    auto result = parseTextTemplate(text, &error);
    if (!result)
        attributes.fail(error);
    return *result;
}

ReportLayout Reader::read() {
    ReportLayout layout;
    layout.fileName = m_fileName;
    // An empty document or one holding only whitespace or comments ends up here.
    if (!nextChild())
        fail(QStringLiteral("the file holds no <report> element"));
    if (m_xml.name() != u"report")
        fail(QStringLiteral("the document element is <%1>, not <report>").arg(m_xml.name()));
    {
        Attributes attributes(m_xml, m_fileName);
        layout.title = attributes.text(QStringLiteral("title"));
        // Read only to mark "version" as known, so finish() lets it through; its value is not
        // used.
        attributes.text(QStringLiteral("version"));
        attributes.finish();
    }

    bool pageSeen = false;
    int pageLine = 0;
    while (nextChild()) {
        const QString name = m_xml.name().toString();
        const int line = int(m_xml.lineNumber());
        // Shared test for the elements that may appear only once.
        const auto once = [&](bool already) {
            if (already)
                fail(QStringLiteral("<%1> may appear only once").arg(name));
        };
        if (name == u"page") {
            once(pageSeen);
            pageSeen = true;
            pageLine = line;
            readPage(layout);
        } else if (name == u"reportTitle") {
            once(layout.reportTitle.has_value());
            layout.reportTitle = readBand(Band::Type::ReportTitle);
        } else if (name == u"pageHeader") {
            once(layout.pageHeader.has_value());
            layout.pageHeader = readBand(Band::Type::PageHeader);
        } else if (name == u"dataHeader") {
            once(layout.dataHeader.has_value());
            // Order matters: a dataHeader or groupHeader met after masterData is rejected, and a
            // groupFooter met before it is rejected too.
            if (layout.masterData)
                fail(QStringLiteral("<dataHeader> must come before <masterData>"));
            layout.dataHeader = readBand(Band::Type::DataHeader);
        } else if (name == u"groupHeader") {
            if (layout.masterData)
                fail(QStringLiteral("<groupHeader> must come before <masterData>"));
            layout.groupHeaders.push_back(readBand(Band::Type::GroupHeader));
        } else if (name == u"masterData") {
            once(layout.masterData.has_value());
            layout.masterData = readBand(Band::Type::MasterData);
        } else if (name == u"groupFooter") {
            if (!layout.masterData)
                fail(QStringLiteral("<groupFooter> must come after <masterData>"));
            // There are never more group footers than group headers; with two headers, a third
            // footer fails.
            if (layout.groupFooters.size() >= layout.groupHeaders.size())
                fail(QStringLiteral("<groupFooter> without a <groupHeader> to belong to"));
            layout.groupFooters.push_back(readBand(Band::Type::GroupFooter));
        } else if (name == u"pageFooter") {
            once(layout.pageFooter.has_value());
            layout.pageFooter = readBand(Band::Type::PageFooter);
        } else if (name == u"reportSummary") {
            once(layout.reportSummary.has_value());
            layout.reportSummary = readBand(Band::Type::ReportSummary);
        } else {
            // Uses the line taken at the start tag, because the cursor has not moved yet.
            throw DataError(layoutErrorMessage(m_fileName, line,
                                               QStringLiteral("unknown element <%1>").arg(name)));
        }
    }
    // nextChild reports errors only when it finds an element; this catches an error met while
    // closing </report>.
    failOnXmlError();
    if (!layout.groupHeaders.empty() && !layout.masterData)
        fail(QStringLiteral("<groupHeader> needs a <masterData> band"));
    if (layout.dataHeader && !layout.masterData)
        fail(QStringLiteral("<dataHeader> needs a <masterData> band"));
    // Runs only now because the page, page header and page footer may come in any order.
    checkRoom(layout, pageLine);

    // The document must end cleanly after </report>.
    while (!m_xml.atEnd()) {
        m_xml.readNext();
        if (m_xml.isStartElement())
            fail(QStringLiteral("content after </report>"));
    }
    failOnXmlError();
    return layout;
}

// What the page leaves for the bands, known once every band is read.
void Reader::checkRoom(const ReportLayout& layout, int pageLine) const {
    // Example: with 277 mm between the top and bottom margins, a 130 mm header and a 140 mm footer
    // leave 7 mm, below the 10 mm minimum, so this throws.
    const QRectF printable = layout.page.printableRect();
    const double header = layout.pageHeader ? layout.pageHeader->height : 0.0;
    const double footer = layout.pageFooter ? layout.pageFooter->height : 0.0;
    if (printable.height() - header - footer < kLeastBodyHeight) {
        // Reports the last of the three elements in the file, the one whose arrival made the space
        // run out; pageLine is 0 when there is no <page> element.
        const int line = std::max({pageLine, layout.pageHeader ? layout.pageHeader->line : 0,
                                   layout.pageFooter ? layout.pageFooter->line : 0});
        throw DataError(layoutErrorMessage(
            m_fileName, line,
            QStringLiteral("the margins, page header and footer leave no room for the other "
                           "bands (they need at least %1 mm)")
                .arg(kLeastBodyHeight)));
    }
    const std::optional<Band>& data = layout.masterData;
    // A single column needs no width check.
    if (!data || data->columns < 2)
        return;
    // Example: 3 columns 60 mm wide with a 5 mm gap need 3*60 + 2*5 = 190 mm. The 1e-6 allowance
    // lets an exact fit in 190 mm pass despite rounding.
    const double needed =
        data->columns * layout.columnWidth() + (data->columns - 1) * data->columnGap;
    // A column width of 0 or less fails even when the sum would fit.
    if (layout.columnWidth() <= 0 || needed > printable.width() + 1e-6)
        throw DataError(layoutErrorMessage(
            m_fileName, data->line,
            QStringLiteral("no room for the columns: %1 columns %2 mm wide and %3 mm apart "
                           "do not fit in the %4 mm between the margins")
                .arg(data->columns)
                .arg(QString::number(layout.columnWidth()), QString::number(data->columnGap),
                     QString::number(printable.width()))));
}

void Reader::readPage(ReportLayout& layout) {
    Attributes attributes(m_xml, m_fileName);
    PageSetup& page = layout.page;
    // The size defaults to A4; surrounding spaces are removed before the name is matched.
    page.sizeName = attributes.text(QStringLiteral("size"), QStringLiteral("A4")).trimmed();
    if (page.sizeName.compare(u"custom", Qt::CaseInsensitive) == 0) {
        page.portraitSize = QSizeF(attributes.length(QStringLiteral("width"), std::nullopt),
                                   attributes.length(QStringLiteral("height"), std::nullopt));
        // length() accepts 0, so a custom page needs this separate test for sizes above zero.
        if (page.portraitSize.width() <= 0 || page.portraitSize.height() <= 0)
            attributes.fail(QStringLiteral("a custom page needs a width and a height above 0"));
    } else if (const auto size = namedPageSize(page.sizeName)) {
        page.portraitSize = *size;
    } else {
        attributes.fail(QStringLiteral("unknown page size \"%1\"; use A3, A4, A5, B5, Letter, "
                                       "Legal, Executive or custom")
                            .arg(page.sizeName));
    }
    // Lowercased but not trimmed, so " landscape" is rejected.
    const QString orientation =
        attributes.text(QStringLiteral("orientation"), QStringLiteral("portrait")).toLower();
    if (orientation != u"portrait" && orientation != u"landscape")
        attributes.fail(QStringLiteral("orientation must be portrait or landscape"));
    page.landscape = orientation == u"landscape";
    // Each margin defaults to 10 mm and may not be negative.
    page.margins = QMarginsF(attributes.length(QStringLiteral("left"), 10.0),
                             attributes.length(QStringLiteral("top"), 10.0),
                             attributes.length(QStringLiteral("right"), 10.0),
                             attributes.length(QStringLiteral("bottom"), 10.0));
    // Runs before the geometry test, so a misspelt attribute is reported first.
    attributes.finish();
    const QSizeF size = page.size();
    // The test uses >=, so margins that use up the whole page also fail: with a width of 210 mm, a
    // left and right margin of 105 mm each are rejected.
    if (page.margins.left() + page.margins.right() >= size.width() ||
        page.margins.top() + page.margins.bottom() >= size.height())
        attributes.fail(QStringLiteral("the margins leave no room on the page"));
    // A child element fails; reaching the end tag returns false and moves the cursor past </page>.
    if (nextChild())
        fail(QStringLiteral("<page> takes no elements inside"));
}

Band Reader::readBand(Band::Type type) {
    Band band;
    band.type = type;
    Attributes attributes(m_xml, m_fileName);
    band.line = attributes.line();
    // Every band must give a height.
    band.height = attributes.length(QStringLiteral("height"), std::nullopt);
    if (type == Band::Type::GroupHeader) {
        QString condition = attributes.required(QStringLiteral("condition")).trimmed();
        // The brackets are optional: [Pipe."Col"] and Pipe."Col" give the same condition.
        if (condition.startsWith(u'[') && condition.endsWith(u']'))
            condition = condition.mid(1, condition.size() - 2);
        QString error;
        const auto expression = parseExpression(condition, &error);
        if (!expression)
            attributes.fail(error);
        if (expression->kind != Expression::Kind::Field)
            attributes.fail(
                QStringLiteral("a group condition must name a column: Pipe.\"Column\""));
        band.condition = *expression;
        band.conditionLine = attributes.line();
        band.newPage = attributes.flag(QStringLiteral("newPage"), false);
        band.resetPageNumbers = attributes.flag(QStringLiteral("resetPageNumbers"), false);
        band.keepTogether = attributes.flag(QStringLiteral("keepTogether"), false);
        band.reprint = attributes.flag(QStringLiteral("reprint"), false);
    } else if (type == Band::Type::DataHeader) {
        band.reprint = attributes.flag(QStringLiteral("reprint"), false);
    } else if (type == Band::Type::MasterData) {
        band.pipe = attributes.required(QStringLiteral("pipe")).trimmed();
        // skip has no upper bound apart from the int range.
        band.skip = attributes.count(QStringLiteral("skip"), 0, 0, std::numeric_limits<int>::max());
        band.columns = attributes.count(QStringLiteral("columns"), 1, 1, kMostColumns);
        // An absent columnWidth stays 0; an explicit 0 is rejected just below, because has() tells
        // the two cases apart.
        band.columnWidth = attributes.length(QStringLiteral("columnWidth"), 0.0);
        if (attributes.has(QStringLiteral("columnWidth")) && band.columnWidth <= 0)
            attributes.fail(QStringLiteral("columnWidth must be above 0"));
        band.columnGap = attributes.length(QStringLiteral("columnGap"), 0.0);
    }
    // Attributes are settled before the children are read; each child becomes a report object, and
    // anything that is not one fails in readObject.
    attributes.finish();
    while (nextChild())
        band.objects.push_back(readObject());
    return band;
}

void Reader::readTextAttributes(Attributes& attributes, ReportObject& object) {
    // Keeps the font family already set on the object when the attribute is absent.
    object.font.family = attributes.text(QStringLiteral("font"), object.font.family).trimmed();
    if (attributes.has(QStringLiteral("size"))) {
        // A size ending in "px" is converted with kPointsPerPixel; "pt" or no unit is taken as
        // points. "13px" gives 9.75 points.
        QString size = attributes.text(QStringLiteral("size")).trimmed().toLower();
        double factor = 1.0;
        if (size.endsWith(u"px")) {
            factor = kPointsPerPixel;
            size.chop(2);
        } else if (size.endsWith(u"pt")) {
            size.chop(2);
        }
        bool ok = false;
        const double value = size.trimmed().toDouble(&ok);
        if (!ok)
            attributes.fail(QStringLiteral("size=\"%1\" is not a font size such as 10pt or 13px")
                                .arg(attributes.text(QStringLiteral("size"))));
        object.font.pointSize = value * factor;
        // The 1e-9 allowance keeps exact limits reached by conversion inside the range. The
        // negated form also rejects NaN, since every comparison with NaN is false.
        if (!(object.font.pointSize >= kSmallestFontPoints - 1e-9 &&
              object.font.pointSize <= kLargestFontPoints + 1e-9))
            attributes.fail(QStringLiteral("size=\"%1\" is not a font size from %2pt to %3pt")
                                .arg(attributes.text(QStringLiteral("size")))
                                .arg(kSmallestFontPoints)
                                .arg(kLargestFontPoints));
    }
    object.font.bold = attributes.flag(QStringLiteral("bold"), false);
    object.font.italic = attributes.flag(QStringLiteral("italic"), false);
    object.font.underline = attributes.flag(QStringLiteral("underline"), false);
    // color="none" gives an invalid colour, which is replaced by black; fill, by contrast, keeps
    // "none" as no fill.
    object.color = attributes.color(QStringLiteral("color"), Qt::black);
    if (!object.color.isValid())
        object.color = Qt::black;
    object.fill = attributes.color(QStringLiteral("fill"), QColor());

    // One horizontal and one vertical flag are combined; both attributes must be lowercase words
    // from their lists, in any case, without spaces.
    Qt::Alignment horizontal = Qt::AlignLeft;
    const QString align =
        attributes.text(QStringLiteral("align"), QStringLiteral("left")).toLower();
    if (align == u"center")
        horizontal = Qt::AlignHCenter;
    else if (align == u"right")
        horizontal = Qt::AlignRight;
    else if (align != u"left")
        attributes.fail(QStringLiteral("align must be left, center or right"));
    Qt::Alignment vertical = Qt::AlignTop;
    const QString valign =
        attributes.text(QStringLiteral("valign"), QStringLiteral("top")).toLower();
    if (valign == u"center")
        vertical = Qt::AlignVCenter;
    else if (valign == u"bottom")
        vertical = Qt::AlignBottom;
    else if (valign != u"top")
        attributes.fail(QStringLiteral("valign must be top, center or bottom"));
    object.alignment = horizontal | vertical;

    object.wordWrap = attributes.flag(QStringLiteral("wordWrap"), false);
    object.grow = attributes.flag(QStringLiteral("grow"), false);
    object.hideIfEmpty = attributes.flag(QStringLiteral("hideIfEmpty"), false);

    // A comma-separated list: "left, bottom" sets two edges, "all" sets all four, "none" adds
    // nothing, and repeated edges do no harm.
    const QString frame =
        attributes.text(QStringLiteral("frame"), QStringLiteral("none")).toLower();
    for (const QString& part : frame.split(u',', Qt::SkipEmptyParts)) {
        const QString edge = part.trimmed();
        if (edge == u"all") {
            object.frame.left = object.frame.top = object.frame.right = object.frame.bottom = true;
        } else if (edge == u"left") {
            object.frame.left = true;
        } else if (edge == u"top") {
            object.frame.top = true;
        } else if (edge == u"right") {
            object.frame.right = true;
        } else if (edge == u"bottom") {
            object.frame.bottom = true;
        } else if (edge != u"none") {
            attributes.fail(
                QStringLiteral("frame takes all, none or a list of left, top, right, bottom"));
        }
    }
    // frameColor="none" resets the whole frame to a default FrameSpec, dropping any edges set
    // above; the width is assigned after that.
    object.frame.color = attributes.color(QStringLiteral("frameColor"), Qt::black);
    if (!object.frame.color.isValid())
        object.frame = FrameSpec();
    object.frame.width = attributes.length(QStringLiteral("frameWidth"), 0.2, false, kThickestLine);

    // Absent means the object keeps its default format.
    if (attributes.has(QStringLiteral("format"))) {
        QString error;
        const auto format = DisplayFormat::parse(attributes.text(QStringLiteral("format")), &error);
        if (!format)
            attributes.fail(error);
        object.format = *format;
    }
}

ReportObject Reader::readObject() {
    ReportObject object;
    const QString name = m_xml.name().toString();
    Attributes attributes(m_xml, m_fileName);
    object.line = attributes.line();

    // Left and top may be negative so a box can start outside its band; width and height may not.
    const auto readBox = [&] {
        object.rect = QRectF(attributes.length(QStringLiteral("left"), std::nullopt, true),
                             attributes.length(QStringLiteral("top"), std::nullopt, true),
                             attributes.length(QStringLiteral("width"), std::nullopt),
                             attributes.length(QStringLiteral("height"), std::nullopt));
        object.stretch = attributes.flag(QStringLiteral("stretch"), false);
    };

    if (name == u"text") {
        object.type = ReportObject::Type::Text;
        readBox();
        readTextAttributes(attributes, object);
        attributes.finish();
        // readElementText reads up to and including the end tag, so this branch returns early and
        // skips the nextChild check at the end of the method.
        object.text = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (m_xml.hasError())
            fail(QStringLiteral("<text> holds only its text, no elements: %1")
                     .arg(m_xml.errorString()));
        // The template is parsed from the raw element text, with errors reported at the <text>
        // line.
        object.textTemplate = parseTemplate(object.text, attributes);
        return object;
    }

    if (name == u"line") {
        object.type = ReportObject::Type::Line;
        object.ends = QLineF(attributes.length(QStringLiteral("x1"), std::nullopt, true),
                             attributes.length(QStringLiteral("y1"), std::nullopt, true),
                             attributes.length(QStringLiteral("x2"), std::nullopt, true),
                             attributes.length(QStringLiteral("y2"), std::nullopt, true));
        // The rect is the line's bounding box, normalized so reversed end points still give a
        // positive size: (50,10)-(10,10) becomes x 10, width 40, height 0.
        object.rect = QRectF(object.ends.p1(), object.ends.p2()).normalized();
        object.stretch = attributes.flag(QStringLiteral("stretch"), false);
        object.penColor = attributes.color(QStringLiteral("color"), Qt::black);
        // For a line, "width" is the pen width, because a line has no box; rect uses "lineWidth"
        // for the same thing.
        object.penWidth = attributes.length(QStringLiteral("width"), 0.2, false, kThickestLine);
    } else if (name == u"rect") {
        object.type = ReportObject::Type::Rect;
        readBox();
        object.penColor = attributes.color(QStringLiteral("color"), Qt::black);
        object.penWidth = attributes.length(QStringLiteral("lineWidth"), 0.2, false, kThickestLine);
        object.fill = attributes.color(QStringLiteral("fill"), QColor());
    } else if (name == u"gradient") {
        object.type = ReportObject::Type::Gradient;
        readBox();
        object.startColor = attributes.color(QStringLiteral("start"), Qt::white);
        object.endColor = attributes.color(QStringLiteral("end"), Qt::gray);
        // "none" is rejected for either end of a gradient.
        if (!object.startColor.isValid() || !object.endColor.isValid())
            attributes.fail(QStringLiteral("a gradient needs two colours"));
        const QString direction =
            attributes.text(QStringLiteral("direction"), QStringLiteral("vertical")).toLower();
        if (direction != u"vertical" && direction != u"horizontal")
            attributes.fail(QStringLiteral("direction must be vertical or horizontal"));
        object.gradientDirection = direction == u"vertical" ? Qt::Vertical : Qt::Horizontal;
    } else if (name == u"picture") {
        object.type = ReportObject::Type::Picture;
        readBox();
        object.file = attributes.required(QStringLiteral("file"));
        object.fileTemplate = parseTemplate(object.file, attributes);
        // Literal text may be mixed freely with [AppDir], but any other expression in the path
        // fails.
        for (const auto& segment : object.fileTemplate.segments) {
            if (segment.expression && segment.expression->kind != Expression::Kind::AppDir)
                attributes.fail(QStringLiteral("a picture's file may use only [AppDir]"));
        }
        // Unlike the other flags here, keepAspect defaults to true.
        object.keepAspect = attributes.flag(QStringLiteral("keepAspect"), true);
    } else {
        attributes.fail(QStringLiteral("unknown element <%1>").arg(name));
    }
    // Runs after the branch that matched, so only attributes of that object type are known.
    attributes.finish();
    if (nextChild())
        fail(QStringLiteral("<%1> takes no elements inside").arg(name));
    return object;
}

} // namespace

QString layoutErrorMessage(const QString& fileName, int line, const QString& reason) {
    return QStringLiteral("Error in report layout \"%1\", line %2: %3.")
        .arg(fileName)
        .arg(line)
        .arg(reason);
}

// A fresh Reader per call, so no state passes from one parse to the next.
ReportLayout parseLayout(const QByteArray& xml, const QString& fileName) {
    return Reader(xml, fileName).read();
}

// The path itself is the name used in every error message.
ReportLayout readLayoutFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DataError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
    return parseLayout(file.readAll(), path);
}

} // namespace rtb
