#include "reports/Paginator.h"

#include "reports/BandSplit.h"

#include <algorithm>

namespace rtb {

namespace {

constexpr double kEpsilon = 1e-6;
// How much of a band too tall for any page a heading needs below it on its page (mm).
constexpr double kHeadingKeepsWithNext = 15.0;

bool isHeading(const Entry& entry) {
    return entry.source->type == Band::Type::GroupHeader ||
           entry.source->type == Band::Type::DataHeader;
}

} // namespace

PageFrame::PageFrame(const ReportLayout& layout)
    : area(layout.page.printableRect()),
      headerHeight(layout.pageHeader ? layout.pageHeader->height : 0.0),
      contentBottom(area.bottom() - (layout.pageFooter ? layout.pageFooter->height : 0.0)),
      capacity(contentBottom - (area.top() + headerHeight)) {}

Paginator::Paginator(const PageFrame& frame, FilledBands& bands) : m_frame(frame), m_bands(bands) {}

PlacedPages Paginator::paginate() {
    createNewPage();
    if (m_bands.title)
        placeTitle(*m_bands.title);
    std::vector<Entry>& entries = m_bands.entries;
    for (m_index = 0; m_index < entries.size(); ++m_index) {
        if (entries[m_index].groupStart)
            startGroup();
        else
            renderBand(entries[m_index]);
    }
    return std::move(m_result);
}

// A new page: room for its page header, then the headers of the data and groups it continues.
void Paginator::createNewPage() {
    PageWork page;
    page.run = m_pendingReset ? ++m_result.lastRun : m_result.lastRun;
    m_pendingReset = false;
    page.headerTop = m_frame.area.top();
    m_result.pages.push_back(std::move(page));
    m_y = m_frame.area.top() + m_frame.headerHeight;
    for (const BandInstance* header : repeatedHeaders()) {
        BandInstance copy = *header;
        placeItems(copy);
    }
}

// The report title goes above the first page header; what of it does not fit on the first
// page continues below the page header of the next.
void Paginator::placeTitle(Entry& title) {
    m_y = m_frame.area.top();
    BandInstance band = std::move(title.band);
    std::optional<BandInstance> rest;
    if (band.height > m_frame.capacity + kEpsilon) {
        auto parts = splitBand(band, m_frame.capacity, false);
        if (!parts)
            parts = splitBand(band, m_frame.capacity, true);
        band = std::move(parts->first);
        rest = std::move(parts->rest);
    }
    place(band, title, false);
    m_result.pages.back().headerTop = m_y;
    m_y += m_frame.headerHeight;
    if (rest) {
        createNewPage();
        placeFlowing(std::move(*rest), title, false);
    }
}

// The page break and the page numbering a group's header asks for before the group.
void Paginator::startGroup() {
    const std::vector<Entry>& entries = m_bands.entries;
    const Entry& entry = entries[m_index];
    const Band& header = *entry.source;
    if (header.newPage && m_result.pages.back().hasData)
        createNewPage();
    if (header.keepTogether) {
        double total = 0;
        for (size_t j = m_index + 1; j < entry.end && j < entries.size(); ++j)
            total += entries[j].band.height;
        if (m_y + total > m_frame.contentBottom + kEpsilon &&
            total <= m_frame.capacity + kEpsilon && m_result.pages.back().hasData)
            createNewPage();
    }
    if (header.resetPageNumbers) {
        if (!m_result.pages.back().hasData)
            m_result.pages.back().run = ++m_result.lastRun;
        else
            m_pendingReset = true;
    }
    if (m_groups.size() <= size_t(entry.level))
        m_groups.resize(size_t(entry.level) + 1);
    m_groups[size_t(entry.level)] = OpenGroup{entry.end, std::nullopt};
}

// A band that does not fit in the rest of the page goes to the next page, whole when it fits
// there; else it starts here and continues.
void Paginator::renderBand(Entry& entry) {
    if (m_y + neededHeight(m_index) > m_frame.contentBottom + kEpsilon &&
        m_result.pages.back().hasContent && entry.band.height <= roomOnNewPage() + kEpsilon)
        createNewPage();

    const Band& source = *entry.source;
    std::optional<BandInstance> reprint;
    if (source.reprint)
        reprint = entry.band;
    const bool data = source.type != Band::Type::DataHeader;
    placeFlowing(std::move(entry.band), entry, data);

    // Printed again on the pages that follow, from now on.
    if (source.type == Band::Type::DataHeader)
        m_dataHeader = std::move(reprint);
    else if (source.type == Band::Type::GroupHeader && size_t(entry.level) < m_groups.size())
        m_groups[size_t(entry.level)].header = std::move(reprint);
}

// Places a band at the current height; what does not fit on the page continues at the top of
// the next one, broken between lines of text.
void Paginator::placeFlowing(BandInstance band, const Entry& entry, bool data) {
    while (m_y + band.height > m_frame.contentBottom + kEpsilon) {
        const double room = m_frame.contentBottom - m_y;
        const bool emptyPage = !m_result.pages.back().hasContent;
        std::optional<BandParts> parts;
        if (room > kEpsilon) {
            parts = splitBand(band, room, false);
            if (!parts && emptyPage)
                parts = splitBand(band, room, true);
        }
        if (!parts) {
            if (emptyPage)
                break; // no room at all below the headers: the band overlaps the footer
            createNewPage();
            continue;
        }
        place(parts->first, entry, data);
        if (parts->rest.items.empty())
            return; // only the band's empty foot is left
        createNewPage();
        band = std::move(parts->rest);
    }
    place(band, entry, data);
}

void Paginator::place(BandInstance& band, const Entry& entry, bool data) {
    placeItems(band);
    PageWork& page = m_result.pages.back();
    page.hasContent = true;
    page.hasData = page.hasData || data;
    if (entry.row && data) {
        if (!page.firstRow)
            page.firstRow = entry.row;
        page.lastRow = entry.lastRow ? entry.lastRow : entry.row;
    }
}

// Moves the band's items to the current page at the current height.
void Paginator::placeItems(BandInstance& band) {
    PageWork& page = m_result.pages.back();
    const QPointF offset(m_frame.area.left(), m_y);
    const size_t base = page.page.items.size();
    for (Primitive& item : band.items) {
        translate(item, offset);
        page.page.items.push_back(std::move(item));
    }
    for (const BandInstance::Deferred& text : band.deferred)
        m_result.deferred.push_back(
            {m_result.pages.size() - 1, base + text.item, text.text, text.object});
    m_y += band.height;
}

// The headers a new page would begin with: the data header while the master data goes on, and
// the headers of the groups still open, outermost first. They are left out where they would
// take more than half the room between page header and footer.
std::vector<const BandInstance*> Paginator::repeatedHeaders() const {
    std::vector<const BandInstance*> headers;
    if (m_dataHeader && m_index < m_bands.detailEnd)
        headers.push_back(&*m_dataHeader);
    for (const OpenGroup& group : m_groups) {
        if (group.header && m_index < group.end)
            headers.push_back(&*group.header);
    }
    double height = 0;
    for (const BandInstance* header : headers)
        height += header->height;
    if (height > m_frame.capacity / 2 + kEpsilon)
        return {};
    return headers;
}

double Paginator::roomOnNewPage() const {
    double room = m_frame.capacity;
    for (const BandInstance* header : repeatedHeaders())
        room -= header->height;
    return room;
}

// The band's height; a heading's with the band after it, since a heading never stays alone at
// the foot of a page (the data header keeps the first group's heading and row with it).
double Paginator::neededHeight(size_t i) const {
    const std::vector<Entry>& entries = m_bands.entries;
    double need = entries[i].band.height;
    if (!isHeading(entries[i]))
        return need;
    for (size_t j = i + 1; j < entries.size(); ++j) {
        if (!entries[j].groupStart) {
            double next = entries[i].source->type == Band::Type::DataHeader
                              ? neededHeight(j)
                              : entries[j].band.height;
            // What follows is broken across pages wherever it starts, so a new page would only
            // leave this one empty: the heading keeps a first slice of it.
            if (next > roomOnNewPage() - need + kEpsilon)
                next = std::min(next, kHeadingKeepsWithNext);
            need += next;
            break;
        }
    }
    return need;
}

} // namespace rtb
