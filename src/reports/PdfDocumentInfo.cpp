/*
 * Edits a finished PDF without rewriting it. It reads the last trailer for the object count, the
 * catalog and info object numbers and the previous cross-reference offset. It then appends new
 * versions of the catalog and info dictionaries, a cross-reference section for just those objects
 * and a trailer whose /Prev points back to the old section. Existing dictionaries are copied up to
 * their closing brackets and extended with the new keys, and a missing info dictionary gets the
 * next free object number.
 */
#include "reports/PdfDocumentInfo.h"

#include <QRegularExpression>

namespace rtb {

namespace {

// A PDF text string as UTF-16BE with its byte order mark, written in hex so that no
// character needs escaping.
QByteArray pdfText(const QString& text) {
    // Each UTF-16 code unit becomes four upper-case hex digits; for example "Aé" gives
    // <FEFF004100E9>.
    QByteArray result = "<FEFF";
    for (const QChar c : text)
        result += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    result += '>';
    return result;
}

// The dictionary of object `number`, without its closing ">>".
std::optional<QByteArray> openDictionary(const QByteArray& pdf, int number) {
    // The leading newline keeps object 2 from matching inside "12 0 obj".
    const QByteArray header = '\n' + QByteArray::number(number) + " 0 obj";
    const qsizetype start = pdf.indexOf(header);
    if (start < 0)
        return std::nullopt;
    const qsizetype end = pdf.indexOf("endobj", start);
    if (end < 0)
        return std::nullopt;
    const QByteArray body = pdf.mid(start + header.size(), end - start - header.size());
    const qsizetype open = body.indexOf("<<");
    const qsizetype close = body.lastIndexOf(">>");
    if (open < 0 || close < open)
        return std::nullopt;
    // Stops before the last ">>" so the caller can add keys and close the dictionary itself.
    return body.mid(open, close - open);
}

} // namespace

std::optional<QByteArray> appendPdfUpdate(const QByteArray& pdf,
                                          const QList<std::pair<QByteArray, QString>>& info,
                                          const QByteArray& catalogEntries) {
    const qsizetype trailerAt = pdf.lastIndexOf("trailer");
    const qsizetype startXrefAt = pdf.lastIndexOf("startxref");
    // The last trailer and startxref are taken, and the trailer must come before startxref.
    if (trailerAt < 0 || startXrefAt < trailerAt)
        return std::nullopt;
    const QString trailer = QString::fromLatin1(pdf.mid(trailerAt, startXrefAt - trailerAt));
    static const QRegularExpression sizeRe(QString::fromLatin1(R"(/Size\s+(\d+))"));
    static const QRegularExpression rootRe(QString::fromLatin1(R"(/Root\s+(\d+)\s+0\s+R)"));
    static const QRegularExpression infoRe(QString::fromLatin1(R"(/Info\s+(\d+)\s+0\s+R)"));
    static const QRegularExpression xrefRe(QString::fromLatin1(R"(startxref\s+(\d+))"));
    const auto size = sizeRe.match(trailer);
    const auto root = rootRe.match(trailer);
    const auto infoRef = infoRe.match(trailer);
    // A short window after the keyword holds the previous cross-reference offset, written back as
    // /Prev below.
    const auto previous = xrefRe.match(QString::fromLatin1(pdf.mid(startXrefAt, 40)));
    if (!size.hasMatch() || !root.hasMatch() || !previous.hasMatch())
        return std::nullopt;

    int objectCount = size.captured(1).toInt();
    const int rootNumber = root.captured(1).toInt();
    const auto catalog = openDictionary(pdf, rootNumber);
    if (!catalog)
        return std::nullopt;
    int infoNumber = 0;
    QByteArray infoDictionary = "<<\n";
    if (infoRef.hasMatch()) {
        infoNumber = infoRef.captured(1).toInt();
        const auto existing = openDictionary(pdf, infoNumber);
        if (!existing)
            return std::nullopt;
        infoDictionary = *existing;
    } else {
        // A new info object takes the first unused number, and /Size grows by one to cover it.
        infoNumber = objectCount++;
    }
    for (const auto& [key, value] : info)
        infoDictionary += '/' + key + ' ' + pdfText(value) + '\n';
    infoDictionary += ">>";

    QByteArray result = pdf;
    // Puts each appended object header on its own line.
    if (!result.endsWith('\n'))
        result += '\n';
    QList<std::pair<int, qsizetype>> offsets;
    const auto writeObject = [&](int number, const QByteArray& body) {
        offsets.append({number, result.size()});
        result += QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n";
    };
    writeObject(rootNumber, *catalog + catalogEntries + "\n>>");
    writeObject(infoNumber, infoDictionary);
    // Cross-reference subsections are written in ascending object number.
    std::sort(offsets.begin(), offsets.end());

    const qsizetype xrefAt = result.size();
    // Each entry is exactly 20 bytes: a 10-digit offset, a 5-digit generation and a type; object 0
    // heads the free list.
    result += "xref\n0 1\n0000000000 65535 f \n";
    for (const auto& [number, offset] : offsets) {
        result += QByteArray::number(number) + " 1\n";
        result += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    }
    result += "trailer\n<<\n/Size " + QByteArray::number(objectCount) + "\n/Root " +
              QByteArray::number(rootNumber) + " 0 R\n/Info " + QByteArray::number(infoNumber) +
              " 0 R\n/Prev " + previous.captured(1).toLatin1() + "\n>>\nstartxref\n" +
              QByteArray::number(xrefAt) + "\n%%EOF\n";
    return result;
}

} // namespace rtb
