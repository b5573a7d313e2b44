/*
 * Reads and writes tag rows of a schedule's tags table. Column positions are looked up once per
 * call through TagColumns, and rows are read from the stored rows into TagRecord or TagEntry
 * values. createTag, editTag and deleteTag each hold a schedule step and a changes object for the
 * rest of the call, then append or edit the row, set values and post. store cancels the row when a
 * DataError is thrown. Deleting only sets the Deleted flag, so a deleted tag still reads through
 * readTag while tagEntries leaves it out.
 */
#include "TagRecords.h"

#include "data/DataError.h"
#include "data/DataSet.h"
#include "schedule/Schedule.h"

#include <QVariant>

namespace rtb {

namespace {

// A missing column value and a stored null both count as empty.
bool isEmpty(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

// An empty text is stored as no value, as an edit box left empty is.
QVariant textValue(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

struct TagColumns {
    int name, description, image, type, note, adj1, adj2, adj3, id, deleted;
    // Each index is the field's position in a stored row, so storedRow(i).at(c.name) reads Name
    // for any row.
    explicit TagColumns(const DataSet& t)
        : name(t.field(u"Name")), description(t.field(u"Description")), image(t.field(u"Image")),
          type(t.field(u"Type")), note(t.field(u"Note")), adj1(t.field(u"Adjustment1")),
          adj2(t.field(u"Adjustment2")), adj3(t.field(u"Adjustment3")), id(t.field(u"ID")),
          deleted(t.field(u"Deleted")) {}
};

TagRecord recordOf(const QList<QVariant>& v, const TagColumns& c) {
    TagRecord tag;
    tag.id = v.at(c.id).toInt();
    tag.name = v.at(c.name).toString();
    tag.description = v.at(c.description).toString();
    tag.image = v.at(c.image).toInt(); // an image never stored reads as 0
    tag.adjustment = v.at(c.type).toBool();
    tag.note = v.at(c.note).toString();
    tag.operation = v.at(c.adj1).toString();
    // amount stays unset unless Adjustment2 holds a value, so a stored 0 is kept apart from no
    // amount at all.
    if (!isEmpty(v.at(c.adj2)))
        tag.amount = v.at(c.adj2).toInt();
    tag.unit = v.at(c.adj3).toString();
    tag.deleted = v.at(c.deleted).toBool();
    return tag;
}

// Writes the tag into the row being appended or edited and posts it; on failure the row goes
// back to what it was and the error travels on.
void store(DataSet& tags, const TagRecord& tag) {
    try {
        tags.setValue(u"Name", textValue(tag.name));
        tags.setValue(u"Description", textValue(tag.description));
        tags.setValue(u"Image", tag.image);
        tags.setValue(u"Type", tag.adjustment);
        tags.setValue(u"Note", textValue(tag.note));
        tags.setValue(u"Adjustment1", textValue(tag.operation));
        // An unset amount is written as no value, mirroring recordOf, so a record survives a round
        // trip.
        tags.setValue(u"Adjustment2", tag.amount ? QVariant(*tag.amount) : QVariant());
        tags.setValue(u"Adjustment3", textValue(tag.unit));
        // Storing always clears Deleted, so editing a tag that was marked deleted brings it back.
        tags.setValue(u"Deleted", false);
        tags.post();
    } catch (const DataError&) {
        tags.cancel();
        throw;
    }
}

// Makes the tag `id` the current row; false when there is none.
bool locateTag(DataSet& tags, int id) {
    // IDs of 0 or below are refused before any lookup, which also covers the 0 that createTag
    // returns on failure.
    return tags.active() && id > 0 && tags.locate(u"ID", id);
}

} // namespace

TagRecord::Kind TagRecord::kind() const {
    // Any tag that is not an adjustment is a note, whatever its unit; an adjustment is classed by
    // its unit text alone.
    if (!adjustment)
        return Kind::Note;
    if (unit == TagWords::kMinutes)
        return Kind::TimeAdjustment;
    if (unit == TagWords::kDollars)
        return Kind::PayAdjustment;
    return Kind::OtherAdjustment;
}

TagRecord newTagRecord() {
    TagRecord tag;
    tag.name = QStringLiteral("Tag Name");
    tag.description = QStringLiteral("Tag Description");
    tag.image = kFirstTagImage;
    return tag;
}

std::optional<TagRecord> readTag(const DataSet& CDSTags, int id) {
    if (!CDSTags.active())
        return std::nullopt;
    const TagColumns c(CDSTags);
    // A linear scan over the stored rows, so the current row and any filter are left alone; rows
    // without an ID are skipped.
    for (int i = 0; i < CDSTags.storedRowCount(); ++i) {
        const QList<QVariant>& v = CDSTags.storedRow(i);
        if (!isEmpty(v.at(c.id)) && v.at(c.id).toInt() == id)
            return recordOf(v, c);
    }
    return std::nullopt;
}

int nextTagId(const DataSet& CDSTags) {
    // The next ID is one more than the table's last auto-increment value; for example, a last
    // value of 7 gives 8.
    return CDSTags.autoIncLast() + 1;
}

int createTag(Schedule& schedule, const TagRecord& tag) {
    DataSet& tags = schedule.tags();
    // An unnamed tag or a closed table creates nothing and returns 0.
    if (tag.name.isEmpty() || !tags.active())
        return 0;
    const auto step = schedule.step(QStringLiteral("New Tag"));
    const auto changes = schedule.changes();
    tags.append();
    store(tags, tag);
    // After post the new row is still current, so its ID is read straight from it.
    return tags.asInteger(u"ID");
}

bool editTag(Schedule& schedule, int id, const TagRecord& tag) {
    DataSet& tags = schedule.tags();
    // The name is checked before the step begins, so a refused edit opens no step.
    if (tag.name.isEmpty())
        return false;
    const auto step = schedule.step(QStringLiteral("Edit Tag"));
    const auto changes = schedule.changes();
    if (!locateTag(tags, id))
        return false;
    tags.edit();
    store(tags, tag);
    return true;
}

bool deleteTag(Schedule& schedule, int id) {
    DataSet& tags = schedule.tags();
    const auto step = schedule.step(QStringLiteral("Delete Tag"));
    const auto changes = schedule.changes();
    if (!locateTag(tags, id))
        return false;
    tags.edit();
    // The row stays in the table and only its flag changes.
    tags.setValue(u"Deleted", true);
    tags.post();
    return true;
}

QList<TagEntry> tagEntries(const DataSet& CDSTags) {
    QList<TagEntry> entries;
    if (!CDSTags.active())
        return entries;
    const TagColumns c(CDSTags);
    entries.reserve(CDSTags.storedRowCount());
    for (int i = 0; i < CDSTags.storedRowCount(); ++i) {
        const QList<QVariant>& v = CDSTags.storedRow(i);
        // Rows marked deleted are skipped, so panel rows keep table order without them.
        if (v.at(c.deleted).toBool())
            continue;
        entries.append({v.at(c.id).toInt(), v.at(c.name).toString(), v.at(c.description).toString(),
                        v.at(c.image).toInt()});
    }
    return entries;
}

} // namespace rtb
