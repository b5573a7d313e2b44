#pragma once

#include "reports/DisplayFormat.h"
#include "reports/TextTemplate.h"

#include <QColor>
#include <QLineF>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>
#include <vector>

namespace rtb {

// Lengths in a layout are millimetres throughout.

struct ReportFont {
    QString family = QStringLiteral("Arial");
    double pointSize = 10.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    friend bool operator==(const ReportFont&, const ReportFont&) = default;
};

struct FrameSpec {
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
    QColor color = Qt::black;
    double width = 0.2;

    bool any() const { return left || top || right || bottom; }
};

struct ReportObject {
    enum class Type { Text, Line, Rect, Gradient, Picture };
    Type type = Type::Text;
    int line = 0; // where it stands in the layout file, for messages

    QRectF rect;              // in the band; a line's rect is the box of its two ends
    QLineF ends;              // Line only
    bool grow = false;        // Text: the box grows to the height of its text
    bool hideIfEmpty = false; // Text: left out, with its height, when its text is blank
    bool stretch = false;     // the bottom follows the band when the band grows

    // Text
    QString text;
    TextTemplate textTemplate;
    ReportFont font;
    QColor color = Qt::black;
    QColor fill; // invalid: none
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = false;
    FrameSpec frame;
    DisplayFormat format;

    // Line and Rect
    QColor penColor = Qt::black;
    double penWidth = 0.2;

    // Gradient
    QColor startColor = Qt::white;
    QColor endColor = Qt::gray;
    Qt::Orientation gradientDirection = Qt::Vertical;

    // Picture
    QString file; // may use [AppDir]
    TextTemplate fileTemplate;
    bool keepAspect = true;
};

struct Band {
    enum class Type {
        ReportTitle,
        PageHeader,
        DataHeader,
        GroupHeader,
        MasterData,
        GroupFooter,
        PageFooter,
        ReportSummary
    };
    Type type = Type::MasterData;
    int line = 0;
    double height = 0;
    std::vector<ReportObject> objects;

    // GroupHeader
    Expression condition;
    int conditionLine = 0;
    bool newPage = false;
    bool resetPageNumbers = false;
    bool keepTogether = false;

    // GroupHeader and DataHeader: printed again at the top of every page its group (or the
    // master data) continues on.
    bool reprint = false;

    // MasterData
    QString pipe;
    int skip = 0;           // leading rows that only feed the data header
    int columns = 1;        // rows side by side, filling across then down
    double columnWidth = 0; // 0: the usable width shared out among the columns
    double columnGap = 0;
};

struct PageSetup {
    QString sizeName = QStringLiteral("A4");
    QSizeF portraitSize{210.0, 297.0};
    bool landscape = false;
    QMarginsF margins{10.0, 10.0, 10.0, 10.0};

    QSizeF size() const { return landscape ? portraitSize.transposed() : portraitSize; }
    QRectF printableRect() const;
};

// A report layout as read from its file. Group headers are listed outermost first; group
// footers in the order they print, innermost first.
struct ReportLayout {
    QString fileName; // for messages
    QString title;
    PageSetup page;
    std::optional<Band> reportTitle;
    std::optional<Band> pageHeader;
    std::optional<Band> dataHeader;
    std::vector<Band> groupHeaders;
    std::optional<Band> masterData;
    std::vector<Band> groupFooters;
    std::optional<Band> pageFooter;
    std::optional<Band> reportSummary;

    // The footer of group level `level` (0 = outermost), or null.
    const Band* groupFooter(int level) const;

    // The width of one column of the master data, and the distance from one column's left
    // edge to the next one's.
    double columnWidth() const;
    double columnPitch() const;
};

// Page sizes by name, portrait, in millimetres; nullopt for an unknown name.
std::optional<QSizeF> namedPageSize(const QString& name);

} // namespace rtb
