#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

namespace rtb {

class DataSet;

// The columns of a schedule tag that the reports read.
struct ReportTag {
    bool adjustment = false; // Type: a time or pay adjustment rather than a note
    QString note;            // Note
    QString operation;       // Adjustment1: "Add", "Subtract" or "Equals"
    int amount = 0;          // Adjustment2; empty reads as 0
    QString unit;            // Adjustment3: "Minutes" or "Dollars"
};

// The tags of a schedule by ID, read once per report instead of one table search per tag piece.
// Every row counts, also those marked deleted: a deleted tag still belongs to the shifts that
// carry it. When two rows share an ID the first one is taken.
class ReportTagTable {
public:
    ReportTagTable() = default;
    static ReportTagTable fromTags(const DataSet& CDSTags);
    const ReportTag* find(int id) const;
    void insert(int id, const ReportTag& tag);

    // The tags a shift's tag list such as "3,12" names, in list order. Pieces that are no number
    // or name no tag are skipped.
    QList<const ReportTag*> tagsOf(QStringView tagList) const;

private:
    QHash<int, ReportTag> m_tags;
};

} // namespace rtb
