#include "reports/ReportEngine.h"

#include "data/DataError.h"
#include "reports/BandBuilder.h"
#include "reports/LayoutReader.h"
#include "reports/Paginator.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <memory>
#include <optional>

namespace rtb {

namespace {

struct PipeState {
    QString name;
    ReportCursor* cursor = nullptr;
    QList<FieldKind> kinds;
};

// The pipes the layout reads, which of them drives the detail band (-1: none) and which of its
// columns some SUM adds up.
struct Binding {
    std::vector<PipeState> pipes;
    int master = -1;
    std::vector<int> summed;
};

// Visits every band of the layout in one fixed order, for binding and for reading pictures.
template <typename Layout, typename Visit> void forEachBand(Layout& layout, const Visit& visit) {
    for (auto* band : {&layout.reportTitle, &layout.pageHeader, &layout.dataHeader,
                       &layout.masterData, &layout.pageFooter, &layout.reportSummary}) {
        if (*band)
            visit(**band);
    }
    for (auto& band : layout.groupHeaders)
        visit(band);
    for (auto& band : layout.groupFooters)
        visit(band);
}

// Stops the report naming the layout file and line of what is wrong.
[[noreturn]] void failAt(const QString& fileName, int line, const QString& reason) {
    throw DataError(layoutErrorMessage(fileName, line, reason));
}

// The pipe's current row; empty values past its end.
Row snapshot(const PipeState& pipe) {
    auto row = std::make_shared<RowValues>();
    row->resize(pipe.kinds.size());
    if (!pipe.cursor->eof()) {
        for (int column = 0; column < pipe.kinds.size(); ++column)
            (*row)[column] = pipe.cursor->value(column);
    }
    return row;
}

// Ties every expression to its pipe and column before anything is read, so that a wrong name
// stops the report with its layout line.
Binding bindData(ReportLayout& layout, const PipeRegistry& registry) {
    const QString& fileName = layout.fileName;
    Binding binding;
    std::vector<PipeState>& pipes = binding.pipes;
    const auto pipeIndex = [&](const QString& name, int line) {
        ReportCursor* cursor = registry.find(name);
        if (!cursor)
            failAt(fileName, line, QStringLiteral("the pipe \"%1\" does not exist").arg(name));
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
    const int master =
        layout.masterData ? pipeIndex(layout.masterData->pipe, layout.masterData->line) : -1;
    binding.master = master;
    const QString masterName = master >= 0 ? pipes[size_t(master)].name : QString();

    const auto resolve = [&](Expression& expression, int line, Band::Type bandType) {
        if (expression.kind != Expression::Kind::Field && expression.kind != Expression::Kind::Sum)
            return;
        expression.pipeIndex = pipeIndex(expression.pipe, line);
        const PipeState& pipe = pipes[size_t(expression.pipeIndex)];
        expression.columnIndex = pipe.cursor->fieldIndex(expression.column);
        if (expression.columnIndex < 0)
            failAt(fileName, line,
                   QStringLiteral("the pipe \"%1\" has no column \"%2\"")
                       .arg(expression.pipe, expression.column));
        if (expression.kind == Expression::Kind::Sum) {
            if (bandType != Band::Type::GroupFooter && bandType != Band::Type::ReportSummary)
                failAt(
                    fileName, line,
                    QStringLiteral("SUM can only be used in a group footer or the report summary"));
            if (expression.pipeIndex != master)
                failAt(fileName, line,
                       QStringLiteral("SUM can only add up columns of the master data pipe"));
        }
    };
    std::vector<int>& summed = binding.summed;
    forEachBand(layout, [&](Band& band) {
        if (band.type == Band::Type::GroupHeader) {
            resolve(band.condition, band.conditionLine, band.type);
            if (band.condition.pipeIndex != master)
                failAt(fileName, band.conditionLine,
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
    return binding;
}

// The variables and every pipe's first row: what the title and the pictures' file names see.
EvalContext openPipes(const Binding& binding, const ReportOptions& options) {
    EvalContext context;
    context.appDir = options.appDir;
    context.now = options.now;
    for (const PipeState& pipe : binding.pipes) {
        pipe.cursor->first();
        context.kinds.push_back(pipe.kinds);
        context.rows.push_back(snapshot(pipe));
    }
    return context;
}

// Pictures are read once; one that cannot be read is left out with a warning.
QHash<const ReportObject*, QImage> readPictures(const ReportLayout& layout,
                                                const EvalContext& context, QStringList& warnings) {
    QHash<const ReportObject*, QImage> pictures;
    const QString& fileName = layout.fileName;
    const QString layoutFolder =
        fileName.isEmpty() ? QDir::currentPath() : QFileInfo(fileName).absolutePath();
    forEachBand(layout, [&](const Band& band) {
        for (const ReportObject& object : band.objects) {
            if (object.type != ReportObject::Type::Picture)
                continue;
            const QString path =
                QDir(layoutFolder).filePath(expandText(object.fileTemplate, {}, context));
            QImage image(path);
            if (image.isNull())
                warnings.append(
                    QStringLiteral(
                        "Cannot read the picture \"%1\" (report layout \"%2\", line %3).")
                        .arg(QDir::toNativeSeparators(path), fileName)
                        .arg(object.line));
            else
                pictures.insert(&object, image);
        }
    });
    return pictures;
}

// Fills the bands row by row in report order, the title first and the summary last: for each
// master row the headers of the groups it opens and the detail band, and where the group key
// changes the footers of the groups that close, with their sums.
class BandFiller {
public:
    BandFiller(const ReportLayout& layout, const Binding& binding, EvalContext& context,
               BandBuilder& builder)
        : m_layout(layout), m_binding(binding), m_context(context), m_builder(builder),
          m_levels(int(layout.groupHeaders.size())) {}

    FilledBands fill() {
        const int master = m_binding.master;
        m_result.firstRow = master >= 0 ? m_context.rows[size_t(master)] : nullptr;
        if (m_layout.reportTitle)
            m_result.title = filled(*m_layout.reportTitle, m_result.firstRow);
        m_previous = m_result.firstRow;
        if (master >= 0)
            fillDetail();
        if (m_layout.reportSummary) {
            m_context.sums = m_sums.empty() ? nullptr : &m_sums.back();
            addBand(*m_layout.reportSummary, m_previous);
            m_context.sums = nullptr;
        }
        return std::move(m_result);
    }

private:
    Entry filled(const Band& band, Row row, int level = -1) {
        Entry entry;
        entry.source = &band;
        entry.band = m_builder.build(band, m_context);
        entry.row = std::move(row);
        entry.level = level;
        return entry;
    }
    void addBand(const Band& band, Row row, int level = -1) {
        push(filled(band, std::move(row), level));
    }
    // Anything but a detail row ends the row of columns being filled.
    void push(Entry entry) {
        m_result.entries.push_back(std::move(entry));
        m_filledColumns = 0;
    }

    // The detail band of a row; with columns, side by side with the rows before it until the
    // row of columns is full.
    void addDetail(const Row& row) {
        const Band& band = *m_layout.masterData;
        if (m_filledColumns == 0 || m_filledColumns >= band.columns) {
            push(filled(band, row));
            m_filledColumns = 1;
            return;
        }
        Entry& columns = m_result.entries.back();
        BandInstance cell = m_builder.build(band, m_context);
        const QPointF offset(m_filledColumns * m_layout.columnPitch(), 0);
        const size_t base = columns.band.items.size();
        for (Primitive& item : cell.items) {
            translate(item, offset);
            columns.band.items.push_back(std::move(item));
        }
        for (BandInstance::Deferred& text : cell.deferred) {
            text.item += base;
            columns.band.deferred.push_back(std::move(text));
        }
        columns.band.height = std::max(columns.band.height, cell.height);
        columns.lastRow = row;
        ++m_filledColumns;
    }

    // The detail band once per master row, inside its groups.
    void fillDetail() {
        const size_t master = size_t(m_binding.master);
        const PipeState& pipe = m_binding.pipes[master];
        m_sums.assign(size_t(m_levels + 1), QList<double>(pipe.kinds.size(), 0.0));
        m_openStarts.assign(size_t(m_levels), 0);
        QStringList keys;
        bool open = false;
        int index = 0;
        Row firstPrinted;
        for (pipe.cursor->first(); !pipe.cursor->eof(); pipe.cursor->next(), ++index) {
            if (index < m_layout.masterData->skip)
                continue; // such rows only feed the data header
            const Row row = snapshot(pipe);
            if (!open && m_layout.dataHeader) {
                m_context.rows[master] = m_result.firstRow;
                addBand(*m_layout.dataHeader, nullptr);
            }
            if (!open)
                firstPrinted = row;
            const QStringList rowKeys = groupKeys(*row);
            int from = 0;
            if (open) {
                from = m_levels;
                for (int level = 0; level < m_levels; ++level) {
                    if (rowKeys[level] != keys[level]) {
                        from = level;
                        break;
                    }
                }
                closeGroups(from);
            }
            m_context.rows[master] = row;
            openGroups(from, row);
            open = true;
            keys = rowKeys;
            addToSums(*row);
            addDetail(row);
            m_previous = row;
        }
        if (open)
            closeGroups(0);
        m_result.detailEnd = m_result.entries.size();
        // Page bands on pages before the first row show that row, not one skipped.
        if (firstPrinted)
            m_result.firstRow = firstPrinted;
        m_context.rows[master] = m_previous;
    }

    // The row's value of each group condition, as shown.
    QStringList groupKeys(const RowValues& row) const {
        const QList<FieldKind>& kinds = m_binding.pipes[size_t(m_binding.master)].kinds;
        QStringList keys;
        for (const Band& header : m_layout.groupHeaders) {
            const int column = header.condition.columnIndex;
            keys.append(DisplayFormat().format(row.at(column), kinds.at(column)));
        }
        return keys;
    }

    void openGroups(int from, const Row& row) {
        for (int level = from; level < m_levels; ++level) {
            m_sums[size_t(level)].fill(0.0);
            m_openStarts[size_t(level)] = m_result.entries.size();
            Entry start;
            start.groupStart = true;
            start.source = &m_layout.groupHeaders[size_t(level)];
            start.level = level;
            push(std::move(start));
            addBand(m_layout.groupHeaders[size_t(level)], row, level);
        }
    }

    // Footers of the groups from `from` inwards show the last row of their group.
    void closeGroups(int from) {
        m_context.rows[size_t(m_binding.master)] = m_previous;
        for (int level = m_levels - 1; level >= from; --level) {
            if (const Band* footer = m_layout.groupFooter(level)) {
                m_context.sums = &m_sums[size_t(level)];
                addBand(*footer, m_previous, level);
            }
            m_result.entries[m_openStarts[size_t(level)]].end = m_result.entries.size();
        }
        m_context.sums = nullptr;
    }

    // Every open group and the report add up the summed columns of the row.
    void addToSums(const RowValues& row) {
        for (int column : m_binding.summed) {
            bool ok = false;
            const double value = row.at(column).toDouble(&ok);
            if (!ok)
                continue;
            for (QList<double>& level : m_sums)
                level[column] += value;
        }
    }

    const ReportLayout& m_layout;
    const Binding& m_binding;
    EvalContext& m_context;
    BandBuilder& m_builder;
    const int m_levels;
    FilledBands m_result;
    std::vector<QList<double>> m_sums; // by group level, the report's last
    std::vector<size_t> m_openStarts;  // by group level: the entry that starts the open group
    Row m_previous;                    // the last master row filled
    int m_filledColumns = 0;           // detail rows in the last entry, while it takes more
};

// Numbers each page within its numbering run, once the runs' lengths are known.
void numberPages(std::vector<PageWork>& pages, int lastRun) {
    std::vector<int> runTotals(size_t(lastRun + 1), 0);
    for (const PageWork& page : pages)
        ++runTotals[size_t(page.run)];
    int number = 0;
    for (size_t k = 0; k < pages.size(); ++k) {
        number = (k > 0 && pages[k].run == pages[k - 1].run) ? number + 1 : 1;
        pages[k].page.number = number;
        pages[k].page.totalPages = runTotals[size_t(pages[k].run)];
    }
}

// Lays out the texts of the filled bands that show page numbers, now that they are known.
void fillPageNumberTexts(PlacedPages& placed, BandBuilder& builder) {
    for (const DeferredText& text : placed.deferred) {
        ReportPage& page = placed.pages[text.page].page;
        QString filled = text.text;
        filled.replace(kPagePlaceholder, QString::number(page.number));
        filled.replace(kTotalPagesPlaceholder, QString::number(page.totalPages));
        builder.finishDeferred(std::get<TextBox>(page.items[text.item]), *text.object, filled);
    }
}

// Adds the page header and footer to every numbered page: the header shows the page's first
// detail row, the footer its last (or the last one before it, for a page without one).
std::vector<ReportPage> addPageBands(std::vector<PageWork>& pages, const ReportLayout& layout,
                                     const PageFrame& frame, int master, Row firstRow,
                                     EvalContext& context, BandBuilder& builder) {
    context.pageKnown = true;
    context.sums = nullptr;
    std::vector<ReportPage> result;
    Row lastSeen = std::move(firstRow);
    for (PageWork& work : pages) {
        context.page = work.page.number;
        context.totalPages = work.page.totalPages;
        if (layout.pageHeader) {
            if (master >= 0)
                context.rows[size_t(master)] = work.firstRow ? work.firstRow : lastSeen;
            BandInstance header = builder.build(*layout.pageHeader, context);
            std::vector<Primitive> items;
            items.reserve(header.items.size() + work.page.items.size());
            for (Primitive& item : header.items) {
                translate(item, QPointF(frame.area.left(), work.headerTop));
                items.push_back(std::move(item));
            }
            std::move(work.page.items.begin(), work.page.items.end(), std::back_inserter(items));
            work.page.items = std::move(items);
        }
        if (work.lastRow)
            lastSeen = work.lastRow;
        if (layout.pageFooter) {
            if (master >= 0)
                context.rows[size_t(master)] = lastSeen;
            BandInstance footer = builder.build(*layout.pageFooter, context);
            for (Primitive& item : footer.items) {
                translate(item, QPointF(frame.area.left(), frame.contentBottom));
                work.page.items.push_back(std::move(item));
            }
        }
        result.push_back(std::move(work.page));
    }
    return result;
}

} // namespace

ReportEngine::ReportEngine(ReportLayout layout, const PipeRegistry& pipes, ReportOptions options)
    : m_layout(std::move(layout)), m_pipes(pipes), m_options(std::move(options)) {}

ReportDocument ReportEngine::run() {
    m_warnings.clear();
    const Binding binding = bindData(m_layout, m_pipes);
    EvalContext context = openPipes(binding, m_options);
    const QHash<const ReportObject*, QImage> pictures = readPictures(m_layout, context, m_warnings);
    TextMeasure measure;
    BandBuilder builder(measure, pictures);

    FilledBands bands = BandFiller(m_layout, binding, context, builder).fill();
    const PageFrame frame(m_layout);
    PlacedPages placed = Paginator(frame, bands).paginate();
    numberPages(placed.pages, placed.lastRun);
    fillPageNumberTexts(placed, builder);

    ReportDocument document;
    document.title =
        m_layout.title.isEmpty() ? QFileInfo(m_layout.fileName).completeBaseName() : m_layout.title;
    document.pageSize = m_layout.page.size();
    document.landscape = m_layout.page.landscape;
    document.pages = addPageBands(placed.pages, m_layout, frame, binding.master,
                                  std::move(bands.firstRow), context, builder);
    return document;
}

} // namespace rtb
