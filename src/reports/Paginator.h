#pragma once

#include "reports/FilledBands.h"
#include "reports/ReportLayout.h"

namespace rtb {

// Where bands go on every page: the printable area less the page header and footer.
struct PageFrame {
    explicit PageFrame(const ReportLayout& layout);

    QRectF area;
    double headerHeight;
    double contentBottom;
    double capacity; // the height between page header and footer
};

// A page being placed, with what its page bands need to know about it.
struct PageWork {
    ReportPage page;
    int run = 0;
    double headerTop = 0;
    bool hasContent = false; // any band below the page header but the repeated headers
    bool hasData = false;    // any band but the report title and the headers
    Row firstRow;
    Row lastRow;
};

struct DeferredText {
    size_t page;
    size_t item;
    QString text;
    const ReportObject* object;
};

// The pages with their filled bands, before page numbers and page bands are known.
struct PlacedPages {
    std::vector<PageWork> pages;
    std::vector<DeferredText> deferred; // texts waiting for their page numbers
    int lastRun = 0;                    // numbering runs are 0 to lastRun
};

// Places the filled bands on pages top to bottom. A page breaks where the next band does not
// fit, where a group asks for a new page and before a group kept together that would be split.
// A band that does not fit on an empty page either continues over as many pages as it needs,
// broken between lines of text. Pages that continue the master data or a group begin with the
// headers that are printed again.
class Paginator {
public:
    Paginator(const PageFrame& frame, FilledBands& bands);

    PlacedPages paginate();

private:
    struct OpenGroup {
        size_t end = 0;                     // the entry after the group's footer
        std::optional<BandInstance> header; // to print again, once placed
    };

    void createNewPage();
    void placeTitle(Entry& title);
    void startGroup();
    void renderBand(Entry& entry);
    void placeFlowing(BandInstance band, const Entry& entry, bool data);
    void place(BandInstance& band, const Entry& entry, bool data);
    void placeItems(BandInstance& band);
    std::vector<const BandInstance*> repeatedHeaders() const;
    double roomOnNewPage() const;
    double neededHeight(size_t i) const;

    const PageFrame& m_frame;
    FilledBands& m_bands;
    PlacedPages m_result;
    size_t m_index = 0; // the entry being placed
    double m_y = 0;
    bool m_pendingReset = false;              // the next page starts a numbering run
    std::optional<BandInstance> m_dataHeader; // to print again, once placed
    std::vector<OpenGroup> m_groups;          // by level
};

} // namespace rtb
