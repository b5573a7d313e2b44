#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace rtb {

class DataSet;
class Schedule;

// The stored words of an adjustment, compared exactly wherever a tag is read.
namespace TagWords {
inline const QString kAdd = QStringLiteral("Add");
inline const QString kSubtract = QStringLiteral("Subtract");
inline const QString kEquals = QStringLiteral("Equals");
inline const QString kMinutes = QStringLiteral("Minutes");
inline const QString kDollars = QStringLiteral("Dollars");
inline const QStringList kOperations = {kAdd, kSubtract, kEquals};
inline const QStringList kUnits = {kMinutes, kDollars};
} // namespace TagWords

// Icon numbers of the eleven tag icons; what a tag's Image holds.
inline constexpr int kFirstTagImage = 22;
inline constexpr int kLastTagImage = 32;
inline constexpr int kTagImageCount = kLastTagImage - kFirstTagImage + 1;

// One CDSTags row as the program reads and writes it. Empty texts and an empty amount are
// stored as no value.
struct TagRecord {
    enum class Kind { Note, TimeAdjustment, PayAdjustment, OtherAdjustment };

    int id = 0;                 // ID; the table assigns it when the tag is first stored
    QString name;               // Name: the entry's caption
    QString description;        // Description: the entry's second line
    int image = kFirstTagImage; // Image
    bool adjustment = false;    // Type: false "Note / Informational", true "Time / Pay Adjustment"
    QString note;               // Note: added to a shift's text when the tag is dropped on it
    QString operation;          // Adjustment1: "Add", "Subtract" or "Equals"
    std::optional<int> amount;  // Adjustment2: a whole number of minutes or dollars
    QString unit;               // Adjustment3: "Minutes" or "Dollars"
    bool deleted = false;       // Deleted

    // What the tag does: a note tag only adds its note; an adjustment acts by its unit (an
    // adjustment of any other unit acts on nothing). The adjustment values stay stored either
    // way.
    Kind kind() const;

    bool operator==(const TagRecord&) const = default;
};

// What a new tag starts from: a note tag named "Tag Name" with the description
// "Tag Description" and the first icon.
TagRecord newTagRecord();

// The tag whose ID is `id` (the first row with it); nothing when there is none. The table's
// current row does not move.
std::optional<TagRecord> readTag(const DataSet& CDSTags, int id);

// The ID the table gives the next tag it stores: IDs are never used twice, not even those of
// deleted tags.
int nextTagId(const DataSet& CDSTags);

// Stores a new tag and returns its ID. A tag without a name is not stored (0 comes back). A
// required value left empty throws the table's DataError and stores nothing.
int createTag(Schedule& schedule, const TagRecord& tag);

// Stores `tag` over the tag whose ID is `id` (ID stays, Deleted becomes false). False, storing
// nothing, without a name or when there is no such tag; a required value left empty throws the
// table's DataError and leaves the tag as it was.
bool editTag(Schedule& schedule, int id, const TagRecord& tag);

// Marks the tag deleted; its row stays, so shifts that carry it keep its note and adjustment.
// False when there is no such tag.
bool deleteTag(Schedule& schedule, int id);

// A Schedule Tags panel entry: what it shows and what a drag of it carries.
struct TagEntry {
    int id = 0;
    QString caption;
    QString description;
    int image = 0;

    bool operator==(const TagEntry&) const = default;
};

// The panel's entries: one per tag not marked deleted, from the first row to the last.
QList<TagEntry> tagEntries(const DataSet& CDSTags);

} // namespace rtb
