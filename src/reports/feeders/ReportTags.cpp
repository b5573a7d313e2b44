/*
 * Reads every stored row of the tags table into a map from tag ID to ReportTag, and resolves
 * comma-separated tag lists through it. tagsOf depends on the map that fromTags or insert has
 * filled.
 */
#include "reports/feeders/ReportTags.h"

#include "data/DataSet.h"

namespace rtb {

ReportTagTable ReportTagTable::fromTags(const DataSet& CDSTags) {
    ReportTagTable table;
    // A closed tags table gives an empty map, so every lookup then finds nothing.
    if (!CDSTags.active())
        return table;
    const int id = CDSTags.field(u"ID");
    const int type = CDSTags.field(u"Type");
    const int note = CDSTags.field(u"Note");
    const int adj1 = CDSTags.field(u"Adjustment1");
    const int adj2 = CDSTags.field(u"Adjustment2");
    const int adj3 = CDSTags.field(u"Adjustment3");
    // Goes through the stored rows by index rather than moving through the table's view.
    for (int i = 0; i < CDSTags.storedRowCount(); ++i) {
        const QList<QVariant>& v = CDSTags.storedRow(i);
        if (v.at(id).isNull())
            continue;
        const int key = v.at(id).toInt();
        // When an ID appears twice, the first row read wins.
        if (table.m_tags.contains(key))
            continue;
        table.m_tags.insert(key, ReportTag{v.at(type).toBool(), v.at(note).toString(),
                                           v.at(adj1).toString(), v.at(adj2).toInt(),
                                           v.at(adj3).toString()});
    }
    return table;
}

const ReportTag* ReportTagTable::find(int id) const {
    const auto it = m_tags.constFind(id);
    return it == m_tags.constEnd() ? nullptr : &it.value();
}

void ReportTagTable::insert(int id, const ReportTag& tag) {
    m_tags.insert(id, tag);
}

QList<const ReportTag*> ReportTagTable::tagsOf(QStringView tagList) const {
    QList<const ReportTag*> tags;
    // Pieces that are not whole numbers, and IDs that are not in the map, are skipped. An ID
    // listed twice appears twice in the result.
    for (QStringView piece : tagList.split(u',')) {
        bool ok = false;
        const int id = piece.toInt(&ok);
        if (!ok)
            continue;
        if (const ReportTag* tag = find(id))
            tags.append(tag);
    }
    return tags;
}

} // namespace rtb
