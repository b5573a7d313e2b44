#include "reports/ReportEngine.h"

#include "data/DataError.h"
#include "reports/BandBuilder.h"
#include "reports/LayoutReader.h"

#include <QDir>
#include <QFileInfo>
#include <functional>

namespace rtb {

namespace {

constexpr double kEpsilon = 1e-6;

struct PipeState {
    QString name;
    ReportCursor* cursor = nullptr;
    QList<FieldKind> kinds;
};

// One step of the prepared sequence: a filled band, or the start of a group (whose flags
// decide page breaks before it).
struct Entry {
    bool groupStart = false;
    Band::Type type = Band::Type::MasterData;
    BandInstance band;
    std::shared_ptr<const RowValues> row;
    const Band* header = nullptr; // groupStart
    size_t end = 0;               // groupStart: the entry after the group's footer
};

struct PageWork {
    ReportPage page;
    int run = 0;
    double headerTop = 0;
    bool hasContent = false; // anything below the page header
    bool hasData = false;    // anything besides the page header and the report title
    std::shared_ptr<const RowValues> firstRow;
    std::shared_ptr<const RowValues> lastRow;
};

struct DeferredText {
    size_t page;
    size_t item;
    QString text;
    const ReportObject* object;
};

void forEachBand(ReportLayout& layout, const std::function<void(Band&)>& visit) {
    for (std::optional<Band>* band : {&layout.reportTitle, &layout.pageHeader, &layout.masterData,
                                      &layout.pageFooter, &layout.reportSummary}) {
        if (*band)
            visit(**band);
    }
    for (Band& band : layout.groupHeaders)
        visit(band);
    for (Band& band : layout.groupFooters)
        visit(band);
}

} // namespace

ReportEngine::ReportEngine(ReportLayout layout, const PipeRegistry& pipes, ReportOptions options)
    : m_layout(std::move(layout)), m_pipes(pipes), m_options(std::move(options)) {}

ReportDocument ReportEngine::run() {
    m_warnings.clear();
    const QString& fileName = m_layout.fileName;
    const auto fail = [&](int line, const QString& reason) {
        throw DataError(layoutErrorMessage(fileName, line, reason));
    };

    // Bind every expression to its pipe and column before anything is read.
    std::vector<PipeState> pipes;
    const auto pipeIndex = [&](const QString& name, int line) {
        ReportCursor* cursor = m_pipes.find(name);
        if (!cursor)
            fail(line, QStringLiteral("the pipe \"%1\" does not exist").arg(name));
        for (size_t i = 0; i < pipes.size(); ++i) {
            if (pipes[i].cursor == cursor)
                return int(i);
        }
        PipeState state{name, cursor, {}};
        const int columns = int(cursor->fieldNames().size());
        for (int column = 0; column < columns; ++column)
            state.kinds.append(cursor->fieldKind(column));
        pipes.push_back(std::move(state));
        return int(pipes.size() - 1);
    };
    int master = -1;
    if (m_layout.masterData)
        master = pipeIndex(m_layout.masterData->pipe, m_layout.masterData->line);
    const QString masterName = master >= 0 ? pipes[size_t(master)].name : QString();

    const auto resolve = [&](Expression& expression, int line, Band::Type bandType) {
        if (expression.kind != Expression::Kind::Field && expression.kind != Expression::Kind::Sum)
            return;
        expression.pipeIndex = pipeIndex(expression.pipe, line);
        const PipeState& pipe = pipes[size_t(expression.pipeIndex)];
        expression.columnIndex = pipe.cursor->fieldIndex(expression.column);
        if (expression.columnIndex < 0)
            fail(line, QStringLiteral("the pipe \"%1\" has no column \"%2\"")
                           .arg(expression.pipe, expression.column));
        if (expression.kind == Expression::Kind::Sum) {
            if (bandType != Band::Type::GroupFooter && bandType != Band::Type::ReportSummary)
                fail(line, QStringLiteral(
                               "SUM can only be used in a group footer or the report summary"));
            if (expression.pipeIndex != master)
                fail(line, QStringLiteral("SUM can only add up columns of the master data pipe"));
        }
    };
    std::vector<int> summed;
    forEachBand(m_layout, [&](Band& band) {
        if (band.type == Band::Type::GroupHeader) {
            resolve(band.condition, band.conditionLine, band.type);
            if (band.condition.pipeIndex != master)
                fail(band.conditionLine,
                     QStringLiteral("a group condition must use the master data pipe \"%1\"")
                         .arg(masterName));
        }
        for (ReportObject& object : band.objects) {
            for (TextTemplate::Segment& segment : object.textTemplate.segments) {
                if (!segment.expression)
                    continue;
                resolve(*segment.expression, object.line, band.type);
                if (segment.expression->kind == Expression::Kind::Sum &&
                    std::find(summed.begin(), summed.end(), segment.expression->columnIndex) ==
                        summed.end())
                    summed.push_back(segment.expression->columnIndex);
            }
        }
    });

    EvalContext context;
    context.appDir = m_options.appDir;
    context.now = m_options.now;
    const auto snapshot = [&](size_t pipe) {
        const PipeState& state = pipes[pipe];
        auto row = std::make_shared<RowValues>();
        row->resize(state.kinds.size());
        if (!state.cursor->eof()) {
            for (int column = 0; column < state.kinds.size(); ++column)
                (*row)[column] = state.cursor->value(column);
        }
        return std::shared_ptr<const RowValues>(std::move(row));
    };
    for (size_t pipe = 0; pipe < pipes.size(); ++pipe) {
        pipes[pipe].cursor->first();
        context.kinds.push_back(pipes[pipe].kinds);
        context.rows.push_back(snapshot(pipe));
    }

    // Pictures are read once; one that cannot be read is left out with a warning.
    QHash<const ReportObject*, QImage> pictures;
    const QString layoutFolder =
        fileName.isEmpty() ? QDir::currentPath() : QFileInfo(fileName).absolutePath();
    forEachBand(m_layout, [&](Band& band) {
        for (const ReportObject& object : band.objects) {
            if (object.type != ReportObject::Type::Picture)
                continue;
            const QString path =
                QDir(layoutFolder).filePath(expandText(object.fileTemplate, {}, context));
            QImage image(path);
            if (image.isNull())
                m_warnings.append(
                    QStringLiteral(
                        "Cannot read the picture \"%1\" (report layout \"%2\", line %3).")
                        .arg(QDir::toNativeSeparators(path), fileName)
                        .arg(object.line));
            else
                pictures.insert(&object, image);
        }
    });

    TextMeasure measure;
    BandBuilder builder(measure, pictures);

    // First pass: fill the bands row by row.
    std::vector<Entry> entries;
    const std::shared_ptr<const RowValues> firstRow =
        master >= 0 ? context.rows[size_t(master)] : nullptr;
    const auto addBand = [&](const Band& band, std::shared_ptr<const RowValues> row) {
        Entry entry;
        entry.type = band.type;
        entry.band = builder.build(band, context);
        entry.row = std::move(row);
        entries.push_back(std::move(entry));
    };

    std::optional<Entry> title;
    if (m_layout.reportTitle) {
        addBand(*m_layout.reportTitle, firstRow);
        title = std::move(entries.back());
        entries.pop_back();
    }

    const int levels = int(m_layout.groupHeaders.size());
    std::vector<QList<double>> sums;
    std::shared_ptr<const RowValues> previous = firstRow;
    if (master >= 0) {
        const int columns = int(pipes[size_t(master)].kinds.size());
        sums.assign(size_t(levels + 1), QList<double>(columns, 0.0));
        ReportCursor* cursor = pipes[size_t(master)].cursor;
        std::vector<size_t> openStarts(size_t(levels), 0);
        QStringList keys;
        bool open = false;

        const auto closeGroups = [&](int from) {
            context.rows[size_t(master)] = previous;
            for (int level = levels - 1; level >= from; --level) {
                if (const Band* footer = m_layout.groupFooter(level)) {
                    context.sums = &sums[size_t(level)];
                    addBand(*footer, previous);
                }
                entries[openStarts[size_t(level)]].end = entries.size();
            }
            context.sums = nullptr;
        };

        for (cursor->first(); !cursor->eof(); cursor->next()) {
            const auto row = snapshot(size_t(master));
            QStringList rowKeys;
            for (const Band& header : m_layout.groupHeaders) {
                const int column = header.condition.columnIndex;
                rowKeys.append(DisplayFormat().format(row->at(column),
                                                      pipes[size_t(master)].kinds.at(column)));
            }
            int from = 0;
            if (open) {
                from = levels;
                for (int level = 0; level < levels; ++level) {
                    if (rowKeys[level] != keys[level]) {
                        from = level;
                        break;
                    }
                }
                closeGroups(from);
            }
            context.rows[size_t(master)] = row;
            for (int level = from; level < levels; ++level) {
                sums[size_t(level)].fill(0.0);
                openStarts[size_t(level)] = entries.size();
                Entry start;
                start.groupStart = true;
                start.header = &m_layout.groupHeaders[size_t(level)];
                entries.push_back(std::move(start));
                addBand(m_layout.groupHeaders[size_t(level)], row);
            }
            open = true;
            keys = rowKeys;
            for (int column : summed) {
                bool ok = false;
                const double value = row->at(column).toDouble(&ok);
                if (!ok)
                    continue;
                for (QList<double>& level : sums)
                    level[column] += value;
            }
            addBand(*m_layout.masterData, row);
            previous = row;
        }
        if (open)
            closeGroups(0);
        context.rows[size_t(master)] = previous;
    }
    if (m_layout.reportSummary) {
        context.sums = sums.empty() ? nullptr : &sums.back();
        addBand(*m_layout.reportSummary, previous);
        context.sums = nullptr;
    }

    // Second pass: place the bands on pages.
    const QRectF area = m_layout.page.printableRect();
    const double headerHeight = m_layout.pageHeader ? m_layout.pageHeader->height : 0.0;
    const double footerHeight = m_layout.pageFooter ? m_layout.pageFooter->height : 0.0;
    const double contentBottom = area.bottom() - footerHeight;
    const double capacity = contentBottom - (area.top() + headerHeight);

    std::vector<PageWork> pages;
    std::vector<DeferredText> deferred;
    double y = 0;
    int run = 0;
    bool pendingReset = false;
    const auto openPage = [&] {
        PageWork page;
        page.run = pendingReset ? ++run : run;
        pendingReset = false;
        page.headerTop = area.top();
        pages.push_back(std::move(page));
        y = area.top() + headerHeight;
    };
    const auto place = [&](Entry& entry, bool data) {
        PageWork& page = pages.back();
        const QPointF offset(area.left(), y);
        const size_t base = page.page.items.size();
        for (Primitive& item : entry.band.items) {
            translate(item, offset);
            page.page.items.push_back(std::move(item));
        }
        for (const BandInstance::Deferred& text : entry.band.deferred)
            deferred.push_back({pages.size() - 1, base + text.item, text.text, text.object});
        y += entry.band.height;
        page.hasContent = true;
        page.hasData = page.hasData || data;
        if (entry.row && data) {
            if (!page.firstRow)
                page.firstRow = entry.row;
            page.lastRow = entry.row;
        }
    };

    openPage();
    if (title) {
        y = area.top();
        place(*title, false);
        pages.back().headerTop = y;
        y += headerHeight;
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        Entry& entry = entries[i];
        if (entry.groupStart) {
            const Band& header = *entry.header;
            if (header.newPage && pages.back().hasData)
                openPage();
            if (header.keepTogether) {
                double total = 0;
                for (size_t j = i + 1; j < entry.end && j < entries.size(); ++j)
                    total += entries[j].band.height;
                if (y + total > contentBottom + kEpsilon && total <= capacity + kEpsilon &&
                    pages.back().hasData)
                    openPage();
            }
            if (header.resetPageNumbers) {
                if (!pages.back().hasData)
                    pages.back().run = ++run;
                else
                    pendingReset = true;
            }
            continue;
        }
        double need = entry.band.height;
        if (entry.type == Band::Type::GroupHeader) {
            // A heading never stays alone at the foot of a page.
            for (size_t j = i + 1; j < entries.size(); ++j) {
                if (!entries[j].groupStart) {
                    need += entries[j].band.height;
                    break;
                }
            }
        }
        if (y + need > contentBottom + kEpsilon && pages.back().hasContent)
            openPage();
        place(entry, true);
    }

    // Page numbers, then the page bands and the texts that show them.
    ReportDocument document;
    document.title =
        m_layout.title.isEmpty() ? QFileInfo(fileName).completeBaseName() : m_layout.title;
    document.pageSize = m_layout.page.size();
    document.landscape = m_layout.page.landscape;
    std::vector<int> runTotals(size_t(run + 1), 0);
    for (const PageWork& page : pages)
        ++runTotals[size_t(page.run)];
    int number = 0;
    for (size_t k = 0; k < pages.size(); ++k) {
        number = (k > 0 && pages[k].run == pages[k - 1].run) ? number + 1 : 1;
        pages[k].page.number = number;
        pages[k].page.totalPages = runTotals[size_t(pages[k].run)];
    }

    context.pageKnown = true;
    context.sums = nullptr;
    for (const DeferredText& text : deferred) {
        const ReportPage& page = pages[text.page].page;
        QString filled = text.text;
        filled.replace(kPagePlaceholder, QString::number(page.number));
        filled.replace(kTotalPagesPlaceholder, QString::number(page.totalPages));
        builder.finishDeferred(std::get<TextBox>(pages[text.page].page.items[text.item]),
                               *text.object, filled);
    }

    std::shared_ptr<const RowValues> lastSeen = firstRow;
    for (PageWork& work : pages) {
        context.page = work.page.number;
        context.totalPages = work.page.totalPages;
        if (m_layout.pageHeader) {
            if (master >= 0)
                context.rows[size_t(master)] = work.firstRow ? work.firstRow : lastSeen;
            BandInstance header = builder.build(*m_layout.pageHeader, context);
            std::vector<Primitive> items;
            items.reserve(header.items.size() + work.page.items.size());
            for (Primitive& item : header.items) {
                translate(item, QPointF(area.left(), work.headerTop));
                items.push_back(std::move(item));
            }
            std::move(work.page.items.begin(), work.page.items.end(), std::back_inserter(items));
            work.page.items = std::move(items);
        }
        if (work.lastRow)
            lastSeen = work.lastRow;
        if (m_layout.pageFooter) {
            if (master >= 0)
                context.rows[size_t(master)] = lastSeen;
            BandInstance footer = builder.build(*m_layout.pageFooter, context);
            for (Primitive& item : footer.items) {
                translate(item, QPointF(area.left(), contentBottom));
                work.page.items.push_back(std::move(item));
            }
        }
        document.pages.push_back(std::move(work.page));
    }
    return document;
}

} // namespace rtb
