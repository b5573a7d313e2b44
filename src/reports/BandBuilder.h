#pragma once

#include "reports/ReportDocument.h"
#include "reports/TextMeasure.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QVariant>
#include <memory>
#include <unordered_map>
#include <vector>

namespace rtb {

using RowValues = QList<QVariant>;

// What the expressions of a band see when it is built.
struct EvalContext {
    QString appDir;
    QDateTime now;
    // The current row of every pipe, by the pipe index the expressions were resolved to.
    std::vector<std::shared_ptr<const RowValues>> rows;
    std::vector<QList<FieldKind>> kinds;
    const QList<double>* sums = nullptr; // by column of the master pipe
    bool pageKnown = false;
    int page = 0;
    int totalPages = 0;
};

// Page numbers that are not known yet are written as these characters and replaced once the
// pages are counted.
inline constexpr QChar kPagePlaceholder = QChar(0xE000);
inline constexpr QChar kTotalPagesPlaceholder = QChar(0xE001);

QString expandText(const TextTemplate& text, const DisplayFormat& format,
                   const EvalContext& context);

// A band filled with the values of one row, in band coordinates.
struct BandInstance {
    double height = 0;
    std::vector<Primitive> items;
    // Texts waiting for their page numbers: the item index and the text with placeholders.
    struct Deferred {
        size_t item;
        QString text;
        const ReportObject* object;
    };
    std::vector<Deferred> deferred;
};

class BandBuilder {
public:
    BandBuilder(TextMeasure& measure, const QHash<const ReportObject*, QImage>& pictures)
        : m_measure(measure), m_pictures(pictures) {}

    // Fills the band's objects. Texts that grow push down the objects below them (those that
    // share some of their width) and the band grows with them; empty texts that hide give up
    // their height the same way; stretching objects follow the band's new bottom.
    BandInstance build(const Band& band, const EvalContext& context);

    // Lays out a deferred text once its page numbers are known.
    void finishDeferred(TextBox& box, const ReportObject& object, const QString& text);

private:
    // Which objects decide how far each object moves: those nearest above it that share some
    // of its width. It depends on the layout only, so it is worked out once for each band.
    struct Geometry {
        std::vector<size_t> order;                     // the objects from the top down
        std::vector<std::vector<size_t>> nearestAbove; // by object
        std::vector<size_t> lowest;                    // objects with nothing below them
    };
    const Geometry& geometry(const Band& band);

    TextMeasure& m_measure;
    const QHash<const ReportObject*, QImage>& m_pictures;
    std::unordered_map<const Band*, Geometry> m_geometry;
};

} // namespace rtb
