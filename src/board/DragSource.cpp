/*
 * Converts a drag source to and from QMimeData. The factories set the kind plus the one or two
 * fields that kind uses, leaving the rest at their defaults. toMime writes one format per kind
 * with a text payload, and fromMime reads the formats back in a fixed order. Data that does not
 * parse yields a default source of kind None. For example, tag 5 with image 2 travels as "5 2".
 */
#include "DragSource.h"

#include "data/MimeTypes.h"

#include <QByteArray>
#include <QList>
#include <QMimeData>

namespace rtb {

namespace {

// A decimal integer, nothing else; the whole text must be the number.
bool readInt(const QByteArray& text, int& out) {
    // Surrounding blanks are trimmed first; empty text or trailing characters such as "12a" fail,
    // and `out` is then left unchanged.
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (ok)
        out = v;
    return ok;
}

} // namespace

DragSource DragSource::employee(int id) {
    DragSource s;
    s.kind = Kind::EmployeeList;
    s.employeeId = id;
    return s;
}

DragSource DragSource::positionTemplate(const QString& position) {
    DragSource s;
    s.kind = Kind::PositionTemplate;
    s.caption = position;
    return s;
}

DragSource DragSource::templateSet(int setId) {
    DragSource s;
    s.kind = Kind::TemplateSet;
    s.numericTag = setId;
    return s;
}

DragSource DragSource::tagEntry(int tagId, int imageIndex) {
    DragSource s;
    s.kind = Kind::TagEntry;
    s.numericTag = tagId;
    s.imageIndex = imageIndex;
    return s;
}

// Kind None still returns a new, empty QMimeData that the caller must own.
QMimeData* DragSource::toMime() const {
    auto* mime = new QMimeData;
    switch (kind) {
    case Kind::EmployeeList:
        mime->setData(MimeTypes::kEmployee, QByteArray::number(employeeId));
        break;
    case Kind::PositionTemplate:
        mime->setData(MimeTypes::kPositionTemplate, caption.toUtf8());
        break;
    case Kind::TemplateSet:
        mime->setData(MimeTypes::kTemplateSet, QByteArray::number(numericTag));
        break;
    case Kind::TagEntry:
        // Two decimal numbers separated by one space: tag 5 with image 2 gives "5 2".
        mime->setData(MimeTypes::kTag,
                      QByteArray::number(numericTag) + ' ' + QByteArray::number(imageIndex));
        break;
    case Kind::None:
        break;
    }
    return mime;
}

DragSource DragSource::fromMime(const QMimeData* mime) {
    DragSource s;
    if (!mime)
        return s;
    int n = 0;
    // When data carries several of these formats, only the first in this order is read; a bad
    // employee payload does not fall through to the later formats.
    if (mime->hasFormat(MimeTypes::kEmployee)) {
        if (readInt(mime->data(MimeTypes::kEmployee), n))
            s = employee(n);
    } else if (mime->hasFormat(MimeTypes::kPositionTemplate)) {
        const QString position = QString::fromUtf8(mime->data(MimeTypes::kPositionTemplate));
        // An empty position name is rejected, leaving kind None.
        if (!position.isEmpty())
            s = positionTemplate(position);
    } else if (mime->hasFormat(MimeTypes::kTemplateSet)) {
        if (readInt(mime->data(MimeTypes::kTemplateSet), n))
            s = templateSet(n);
    } else if (mime->hasFormat(MimeTypes::kTag)) {
        // simplified() collapses runs of blanks, so "5   2" still splits into two parts; "5 2 9"
        // has three and is rejected.
        const QList<QByteArray> parts = mime->data(MimeTypes::kTag).simplified().split(' ');
        int image = -1;
        if (parts.size() == 2 && readInt(parts[0], n) && readInt(parts[1], image))
            s = tagEntry(n, image);
    }
    return s;
}

} // namespace rtb
