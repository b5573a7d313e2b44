/*
 * Writes a prepared report as one HTML page. renderHtml turns each report page into a fixed-size
 * box and each primitive into an absolutely placed element measured in millimetres. Texts share
 * style classes collected by TextStyles, and each distinct picture is listed once, by its image
 * cache key, for the caller to save. The body is built first so that the style sheet, which needs
 * every text class, can be put in front of it. exportHtml saves the pictures as numbered PNG files
 * in a "<name>_files" folder beside the output, then writes the HTML, and throws DataError on the
 * first failure.
 */
#include "reports/HtmlExport.h"

#include "data/DataError.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QUrl>

namespace rtb {

namespace {

QString mm(double value) {
    // Always two decimals: 12.5 gives "12.50mm".
    return QString::number(value, 'f', 2) + u"mm";
}

QString cssColor(const QColor& color) {
    // Opaque colours use the #rrggbb form; others use rgba, with the alpha written from 0 to 1 to
    // three decimals.
    if (color.alpha() == 255)
        return color.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(QString::number(color.alphaF(), 'f', 3));
}

// Family names come from the layout file: keep only what a CSS name can safely hold.
QString cssFamily(const QString& family) {
    // Only letters, digits, spaces, hyphens and underscores are kept, so the name cannot close the
    // quoted string or the declaration. "Arial;x" becomes 'Arialx',sans-serif, and a name with
    // nothing left falls back to sans-serif alone.
    QString safe;
    for (const QChar c : family) {
        if (c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'_')
            safe.append(c);
    }
    return safe.isEmpty() ? QStringLiteral("sans-serif") : u'\'' + safe + u"',sans-serif";
}

QString box(const QRectF& rect) {
    // Ends with a semicolon so that further declarations can be appended to the same style
    // attribute.
    return u"left:" + mm(rect.left()) + u";top:" + mm(rect.top()) + u";width:" + mm(rect.width()) +
           u";height:" + mm(rect.height()) + u';';
}

QString border(const QString& side, const FrameSpec& frame) {
    // Widths under 0.1 mm are raised to 0.1 mm so that the border still shows.
    return u"border-" + side + u':' + mm(std::max(frame.width, 0.1)) + u" solid " +
           cssColor(frame.color) + u';';
}

// Text styles repeat from row to row: each distinct one becomes a class of the style sheet.
class TextStyles {
public:
    QString classFor(const TextBox& text) {
        // The full declaration text is the key: texts that look alike produce identical strings
        // and share one class.
        QString css = u"font-family:" + cssFamily(text.font.family) + u";font-size:" +
                      QString::number(text.font.pointSize, 'f', 2) + u"pt;";
        if (text.font.bold)
            css += u"font-weight:bold;";
        if (text.font.italic)
            css += u"font-style:italic;";
        if (text.font.underline)
            css += u"text-decoration:underline;";
        css += u"color:" + cssColor(text.color) + u';';
        if (text.fill.isValid())
            css += u"background:" + cssColor(text.fill) + u';';
        if (text.frame.left)
            css += border(QStringLiteral("left"), text.frame);
        if (text.frame.top)
            css += border(QStringLiteral("top"), text.frame);
        if (text.frame.right)
            css += border(QStringLiteral("right"), text.frame);
        if (text.frame.bottom)
            css += border(QStringLiteral("bottom"), text.frame);
        css += u"line-height:" + mm(text.lineHeight) + u';';
        auto found = m_classes.constFind(css);
        if (found == m_classes.constEnd()) {
            // Class numbers start at 1 and follow the order of m_rules, so rules() writes rule .cN
            // from entry N-1.
            found = m_classes.insert(css, int(m_rules.size()) + 1);
            m_rules.append(css);
        }
        // Every text gets the shared class t, for positioning and clipping, plus its own style
        // class.
        return u"t c" + QString::number(*found);
    }

    QString rules() const {
        QString result;
        for (qsizetype i = 0; i < m_rules.size(); ++i)
            result += u".c" + QString::number(i + 1) + u'{' + m_rules[i] + u"}\n";
        return result;
    }

private:
    QHash<QString, int> m_classes;
    QStringList m_rules;
};

void writeText(QString& html, const TextBox& text, TextStyles& styles) {
    html += u"<div class=\"" + styles.classFor(text) + u"\" style=\"" + box(text.rect) + u"\">";
    for (const TextLine& line : text.lines) {
        // Lines keep the places the report gave them; right and centred lines are anchored to
        // the box so that the browser's own glyph widths do not push them out of it.
        html += u"<div class=\"l\" style=\"";
        // Example of right alignment: a 50 mm box holding a 20 mm line at x 30 gives right:0, so
        // the line ends at the box's edge whatever widths the browser gives its glyphs.
        if (text.alignment & Qt::AlignRight)
            html += u"right:" + mm(text.rect.width() - line.origin.x() - line.width);
        else if (text.alignment & Qt::AlignHCenter)
            html += u"left:0;right:0;text-align:center";
        else
            html += u"left:" + mm(line.origin.x());
        // origin.y is the baseline; subtracting the ascent gives the line's top.
        html += u";top:" + mm(line.origin.y() - text.ascent) + u"\">";
        // Escaping keeps characters such as < and & as literal text.
        html += line.text.toHtmlEscaped();
        html += u"</div>";
    }
    html += u"</div>\n";
}

void writeLine(QString& html, const LineShape& shape) {
    // The stroke width, at least 0.1 mm, also serves as padding around the line's bounds so that
    // the SVG's edge does not cut off the stroke.
    const double pad = std::max(shape.width, 0.1);
    const QRectF bounds =
        QRectF(shape.line.p1(), shape.line.p2()).normalized().adjusted(-pad, -pad, pad, pad);
    const QLineF local = shape.line.translated(-bounds.topLeft());
    // The viewBox matches the box's size in millimetres, so the SVG coordinates and the stroke
    // width are in millimetres too.
    html += u"<svg class=\"s\" style=\"" + box(bounds) + u"\" viewBox=\"0 0 " +
            QString::number(bounds.width(), 'f', 3) + u' ' +
            QString::number(bounds.height(), 'f', 3) + u"\"><line x1=\"" +
            QString::number(local.x1(), 'f', 3) + u"\" y1=\"" +
            QString::number(local.y1(), 'f', 3) + u"\" x2=\"" +
            QString::number(local.x2(), 'f', 3) + u"\" y2=\"" +
            QString::number(local.y2(), 'f', 3) + u"\" stroke=\"" + cssColor(shape.color) +
            u"\" stroke-width=\"" + QString::number(pad, 'f', 3) + u"\"/></svg>\n";
}

} // namespace

QString renderHtml(const ReportDocument& document, const QString& pictureFolder,
                   QList<QImage>* pictures) {
    QString html;
    // A capacity estimate per page, to reduce reallocation.
    html.reserve(int(document.pages.size()) * 20000);
    TextStyles styles;
    QHash<qint64, int> pictureIndex;
    for (const ReportPage& page : document.pages) {
        html += u"<div class=\"p\">\n";
        for (const Primitive& primitive : page.items) {
            if (const auto* text = std::get_if<TextBox>(&primitive)) {
                writeText(html, *text, styles);
            } else if (const auto* line = std::get_if<LineShape>(&primitive)) {
                writeLine(html, *line);
            } else if (const auto* shape = std::get_if<RectShape>(&primitive)) {
                html += u"<div class=\"r\" style=\"" + box(shape->rect);
                if (shape->fill.isValid())
                    html += u"background:" + cssColor(shape->fill) + u';';
                if (shape->pen.isValid())
                    html += u"border:" + mm(std::max(shape->penWidth, 0.1)) + u" solid " +
                            cssColor(shape->pen) + u';';
                html += u"\"></div>\n";
            } else if (const auto* gradient = std::get_if<GradientFill>(&primitive)) {
                html += u"<div class=\"g\" style=\"" + box(gradient->rect) +
                        u"background:linear-gradient(" +
                        (gradient->direction == Qt::Vertical ? u"to bottom" : u"to right") + u',' +
                        cssColor(gradient->start) + u',' + cssColor(gradient->end) +
                        u")\"></div>\n";
            } else if (const auto* picture = std::get_if<Picture>(&primitive)) {
                // Copies of one QImage share a cache key, so a picture repeated on many rows is
                // written to only one file.
                const qint64 key = picture->image.cacheKey();
                auto found = pictureIndex.constFind(key);
                if (found == pictureIndex.constEnd()) {
                    found = pictureIndex.insert(key, int(pictures->size()));
                    pictures->append(picture->image);
                }
                // The folder name is percent-encoded for use in a relative URL. Files are numbered
                // from 1 in the order their pictures first appear, the same numbering exportHtml
                // uses.
                const QString source = QString::fromLatin1(QUrl::toPercentEncoding(pictureFolder)) +
                                       QStringLiteral("/img%1.png").arg(*found + 1);
                html += u"<img class=\"i\" alt=\"\" src=\"" + source.toHtmlEscaped() +
                        u"\" style=\"" + box(picture->drawRect()) + u"\">\n";
            }
        }
        html += u"</div>\n";
    }
    html += u"</body>\n</html>\n";

    QString head = u"<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" +
                   document.title.toHtmlEscaped() + u"</title>\n<style>\n";
    head += u"body{margin:0;padding:0}\n";
    // Each page box has the document's page size, and page-break-after starts a new printed page
    // after each one.
    head += u".p{position:relative;overflow:hidden;margin:0 0 4mm 0;page-break-after:always;"
            u"box-shadow:0 0 1mm #999;width:" +
            mm(document.pageSize.width()) + u";height:" + mm(document.pageSize.height()) + u"}\n";
    head += u".t,.r,.g,.i,.s{position:absolute;box-sizing:border-box;margin:0}\n";
    head += u".t{overflow:hidden}\n";
    // white-space:pre keeps spaces and stops the browser from rewrapping lines that the report has
    // already broken.
    head += u".l{position:absolute;white-space:pre}\n";
    head += styles.rules();
    head += u"</style>\n</head>\n<body>\n";
    return head + html;
}

void exportHtml(const ReportDocument& document, const QString& fileName) {
    const QFileInfo info(fileName);
    // The folder is named after the file without its last suffix: "sales.q1.html" gives
    // "sales.q1_files". It goes in the same directory, so the relative links in the page resolve.
    const QString folderName = info.completeBaseName() + QStringLiteral("_files");
    QList<QImage> pictures;
    const QString html = renderHtml(document, folderName, &pictures);

    // fail always throws, so no step after a failure runs.
    const auto fail = [](const QString& path, const QString& reason) {
        throw DataError(QStringLiteral("Cannot write file \"%1\". %2").arg(path, reason));
    };
    // The folder is created only when the page refers to pictures.
    if (!pictures.isEmpty()) {
        const QString folder = info.dir().filePath(folderName);
        if (!QDir().mkpath(folder))
            fail(folder, QStringLiteral("The folder cannot be created."));
        for (qsizetype i = 0; i < pictures.size(); ++i) {
            const QString path = QDir(folder).filePath(QStringLiteral("img%1.png").arg(i + 1));
            // QSaveFile writes to a temporary file and replaces the target only on commit, so a
            // failed write leaves any earlier file in place.
            QSaveFile file(path);
            if (!file.open(QIODevice::WriteOnly))
                fail(path, file.errorString());
            if (!pictures[i].save(&file, "PNG")) {
                file.cancelWriting();
                fail(path, QStringLiteral("The picture could not be written."));
            }
            if (!file.commit())
                fail(path, file.errorString());
        }
    }

    const QByteArray bytes = html.toUtf8();
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        fail(fileName, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        // The reason is read before cancelWriting so that the message reports the write error.
        const QString reason = file.errorString();
        file.cancelWriting();
        fail(fileName, reason);
    }
    if (!file.commit())
        fail(fileName, file.errorString());
}

} // namespace rtb
