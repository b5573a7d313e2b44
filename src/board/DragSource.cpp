#include "DragSource.h"

#include <QByteArray>
#include <QList>
#include <QMimeData>

namespace rtb {

namespace {

// A decimal integer, nothing else; the whole text must be the number.
bool readInt(const QByteArray& text, int& out) {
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

QMimeData* DragSource::toMime() const {
    auto* mime = new QMimeData;
    switch (kind) {
    case Kind::EmployeeList:
        mime->setData(kEmployeeMime, QByteArray::number(employeeId));
        break;
    case Kind::PositionTemplate:
        mime->setData(kPositionTemplateMime, caption.toUtf8());
        break;
    case Kind::TemplateSet:
        mime->setData(kTemplateSetMime, QByteArray::number(numericTag));
        break;
    case Kind::TagEntry:
        mime->setData(kTagMime,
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
    if (mime->hasFormat(kEmployeeMime)) {
        if (readInt(mime->data(kEmployeeMime), n))
            s = employee(n);
    } else if (mime->hasFormat(kPositionTemplateMime)) {
        const QString position = QString::fromUtf8(mime->data(kPositionTemplateMime));
        if (!position.isEmpty())
            s = positionTemplate(position);
    } else if (mime->hasFormat(kTemplateSetMime)) {
        if (readInt(mime->data(kTemplateSetMime), n))
            s = templateSet(n);
    } else if (mime->hasFormat(kTagMime)) {
        const QList<QByteArray> parts = mime->data(kTagMime).simplified().split(' ');
        int image = -1;
        if (parts.size() == 2 && readInt(parts[0], n) && readInt(parts[1], image))
            s = tagEntry(n, image);
    }
    return s;
}

} // namespace rtb
