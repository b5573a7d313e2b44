/*
 * A modal dialog that owns one report document and shows it in a ReportPageView, with a tool bar
 * for printing, PDF and HTML export, zoom, page moves and text search. The view keeps a pointer to
 * m_document, so the document must live as long as the dialog. The view's page and zoom signals
 * feed back into the page spin box and the zoom combo. The tool bar's commands drive the view. The
 * search keeps the last match and its text, so Find Next can continue from there.
 */
#include "reports/ui/ReportPreview.h"

#include "reports/HtmlExport.h"
#include "reports/PdfExport.h"
#include "reports/ui/ReportPageView.h"
#include "reports/ui/ReportPrinting.h"
#include "shell/ui/RunHandler.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace rtb {

namespace {

// The steps must stay in ascending order, because zoom in and zoom out walk them from the front.
// Each step is also stored as its combo item's data.
const double kZoomSteps[] = {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};
// The two extra combo items follow the steps, so with nine steps they are items 9 and 10.
constexpr int kPageWidthItem = int(std::size(kZoomSteps));
constexpr int kWholePageItem = kPageWidthItem + 1;

// For example, 0.75 gives "75%" and 1.234 gives "123%".
QString percent(double zoom) {
    return QString::number(int(std::lround(zoom * 100))) + u'%';
}

} // namespace

ReportPreview::ReportPreview(ReportDocument document, QWidget* parent)
    : QDialog(parent), m_document(std::move(document)) {
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(m_document.title.isEmpty() ? tr("Preview")
                                              : tr("Preview - %1").arg(m_document.title));
    setModal(true);
    setSizeGripEnabled(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_view = new ReportPageView(this);
    // buildToolBar adds the bar to the layout first, so it sits above the view. The view must
    // already exist for the tool bar's handlers.
    buildToolBar();
    layout->addWidget(m_view, 1);

    // setDocument resets the page without a signal, so the spin box is brought into line
    // explicitly below.
    m_view->setDocument(&m_document);
    connect(m_view, &ReportPageView::currentPageChanged, this, &ReportPreview::showCurrentPage);
    connect(m_view, &ReportPageView::zoomChanged, this, &ReportPreview::showZoom);
    showZoom(m_view->zoom());
    showCurrentPage(0);
    // The size is 1100 × 900, at most 90% of the screen, and at least 640 × 480. For example, a
    // 1280 × 720 available area gives 1152 × 648, which yields 1100 × 648.
    QSize size(1100, 900);
    // The parent's screen is used when there is a parent, otherwise the primary screen.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize() * 0.9);
    resize(size.expandedTo(QSize(640, 480)));
    m_view->setFocus();
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::buildToolBar() {
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("previewToolBar"));
    // Icons only, with the text as tool tip, except for the commands a user looks for by name.
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // layout() is the QVBoxLayout made in the constructor, so buildToolBar must run after it.
    layout()->addWidget(bar);

    const auto addAction = [&](const QString& name, const QString& text,
                               QStyle::StandardPixmap icon, const QKeySequence& shortcut) {
        // These actions belong to the tool bar and show as icons only.
        QAction* action = bar->addAction(style()->standardIcon(icon), text);
        action->setObjectName(name);
        if (!shortcut.isEmpty())
            action->setShortcut(shortcut);
        return action;
    };
    // The tool bar gives its buttons its own style, so the commands shown with their names
    // get buttons of their own.
    const auto addNamed = [&](const QString& name, const QString& caption, const QString& toolTip,
                              QStyle::StandardPixmap icon, const QKeySequence& shortcut) {
        // The action belongs to the dialog. The button that carries it keeps the text beside the
        // icon even though the bar is icon-only.
        auto* action = new QAction(style()->standardIcon(icon), caption, this);
        action->setObjectName(name);
        action->setToolTip(toolTip);
        if (!shortcut.isEmpty())
            action->setShortcut(shortcut);
        auto* button = new QToolButton(bar);
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        bar->addWidget(button);
        return action;
    };

    connect(addNamed(QStringLiteral("actPrint"), tr("&Print"), tr("Print..."),
                     QStyle::SP_FileDialogDetailedView, QKeySequence::Print),
            &QAction::triggered, this, &ReportPreview::print);
    connect(addNamed(QStringLiteral("actExportPdf"), tr("P&DF"), tr("Export to PDF..."),
                     QStyle::SP_DialogSaveButton, {}),
            &QAction::triggered, this, &ReportPreview::exportPdf);
    connect(addNamed(QStringLiteral("actExportHtml"), tr("&HTML"), tr("Export to HTML..."),
                     QStyle::SP_DriveNetIcon, {}),
            &QAction::triggered, this, &ReportPreview::exportHtml);
    bar->addSeparator();

    QAction* zoomOut = addAction(QStringLiteral("actZoomOut"), tr("Zoom Out"), QStyle::SP_ArrowDown,
                                 QKeySequence::ZoomOut);
    m_zoomBox = new QComboBox(bar);
    m_zoomBox->setObjectName(QStringLiteral("cbZoom"));
    for (double step : kZoomSteps)
        m_zoomBox->addItem(percent(step), step);
    m_zoomBox->addItem(tr("Page Width"));
    m_zoomBox->addItem(tr("Whole Page"));
    m_zoomBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    bar->addWidget(m_zoomBox);
    QAction* zoomIn = addAction(QStringLiteral("actZoomIn"), tr("Zoom In"), QStyle::SP_ArrowUp,
                                QKeySequence::ZoomIn);
    // This picks the largest step more than 1e-6 below the current zoom. For example, zoom 1.1
    // goes to 1.0 and zoom 1.0 goes to 0.75. Below every step it settles on 0.25.
    connect(zoomOut, &QAction::triggered, this, [this] {
        const double zoom = m_view->zoom();
        double next = kZoomSteps[0];
        for (double step : kZoomSteps) {
            if (step < zoom - 1e-6)
                next = step;
        }
        m_view->setZoom(next);
    });
    // This picks the first step above the current zoom. At 4.0 or higher nothing happens.
    connect(zoomIn, &QAction::triggered, this, [this] {
        const double zoom = m_view->zoom();
        for (double step : kZoomSteps) {
            if (step > zoom + 1e-6) {
                m_view->setZoom(step);
                return;
            }
        }
    });
    // activated comes only from a user's choice, so showZoom's setCurrentIndex does not loop back
    // here.
    connect(m_zoomBox, &QComboBox::activated, this, &ReportPreview::setZoomFromBox);
    bar->addSeparator();

    // The page count is read once, which is enough because the dialog's document does not change.
    const int pages = int(m_document.pages.size());
    connect(addAction(QStringLiteral("actFirstPage"), tr("First Page"),
                      QStyle::SP_MediaSkipBackward, QKeySequence(Qt::CTRL | Qt::Key_Home)),
            &QAction::triggered, this, [this] { m_view->showPage(0); });
    // showPage clamps the index, so Previous on the first page stays there.
    connect(addAction(QStringLiteral("actPriorPage"), tr("Previous Page"),
                      QStyle::SP_MediaSeekBackward, {}),
            &QAction::triggered, this, [this] { m_view->showPage(m_view->currentPage() - 1); });
    m_pageBox = new QSpinBox(bar);
    m_pageBox->setObjectName(QStringLiteral("sbPage"));
    // The range is at least 1 page, even for an empty document.
    m_pageBox->setRange(1, std::max(1, pages));
    // With keyboard tracking off, a typed number acts on Enter or when focus leaves, not on each
    // keystroke.
    m_pageBox->setKeyboardTracking(false);
    bar->addWidget(m_pageBox);
    m_pageCount = new QLabel(tr(" of %1 ").arg(pages), bar);
    m_pageCount->setObjectName(QStringLiteral("lblPageCount"));
    bar->addWidget(m_pageCount);
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int page) {
        // If the box already shows the current page, nothing happens, so the view does not jump
        // back to that page's top.
        if (page - 1 != m_view->currentPage())
            m_view->showPage(page - 1);
    });
    connect(
        addAction(QStringLiteral("actNextPage"), tr("Next Page"), QStyle::SP_MediaSeekForward, {}),
        &QAction::triggered, this, [this] { m_view->showPage(m_view->currentPage() + 1); });
    connect(addAction(QStringLiteral("actLastPage"), tr("Last Page"), QStyle::SP_MediaSkipForward,
                      QKeySequence(Qt::CTRL | Qt::Key_End)),
            &QAction::triggered, this,
            [this] { m_view->showPage(int(m_document.pages.size()) - 1); });
    bar->addSeparator();

    m_findEdit = new QLineEdit(bar);
    m_findEdit->setObjectName(QStringLiteral("edFind"));
    m_findEdit->setPlaceholderText(tr("Find text"));
    m_findEdit->setClearButtonEnabled(true);
    m_findEdit->setMaximumWidth(160);
    bar->addWidget(m_findEdit);
    QAction* find = addAction(QStringLiteral("actFindNext"), tr("Find Next"),
                              QStyle::SP_FileDialogContentsView, QKeySequence::FindNext);
    connect(find, &QAction::triggered, this, &ReportPreview::findNext);
    connect(m_findEdit, &QLineEdit::returnPressed, this, &ReportPreview::findNext);
    // The action belongs to the dialog with no button, so its shortcut works anywhere in the
    // preview and focuses the find field.
    auto* focusFind = new QAction(this);
    focusFind->setShortcut(QKeySequence::Find);
    connect(focusFind, &QAction::triggered, this, [this] {
        m_findEdit->setFocus();
        m_findEdit->selectAll();
    });
    QWidget::addAction(focusFind);
    m_findStatus = new QLabel(bar);
    m_findStatus->setObjectName(QStringLiteral("lblFindStatus"));
    bar->addWidget(m_findStatus);
    bar->addSeparator();

    connect(addNamed(QStringLiteral("actClosePreview"), tr("&Close"), tr("Close the preview"),
                     QStyle::SP_DialogCloseButton, {}),
            &QAction::triggered, this, &QDialog::accept);
}

void ReportPreview::setZoomFromBox(int index) {
    // Page Width and Whole Page are worked out for the viewport's size at the moment of the
    // choice. A later resize does not follow them.
    if (index == kPageWidthItem)
        m_view->setZoom(m_view->pageWidthZoom());
    else if (index == kWholePageItem)
        m_view->setZoom(m_view->wholePageZoom());
    else
        m_view->setZoom(m_zoomBox->itemData(index).toDouble());
    // showZoom is called directly as well, because setZoom sends no signal when the zoom does not
    // change. Without this, the combo would keep showing "Page Width" or "Whole Page".
    showZoom(m_view->zoom());
}

void ReportPreview::showZoom(double zoom) {
    // findData compares exactly, which matches only zooms that came from the step list.
    const int step = m_zoomBox->findData(zoom);
    if (step >= 0) {
        m_zoomBox->setCurrentIndex(step);
        return;
    }
    // A zoom between the steps (page width, whole page, the wheel) is shown as its percentage.
    m_zoomBox->setEditable(true);
    m_zoomBox->setEditText(percent(zoom));
    m_zoomBox->lineEdit()->setReadOnly(true);
}

void ReportPreview::showCurrentPage(int index) {
    // Blocking the box's signals stops its valueChanged handler from calling showPage, which would
    // move the view to that page's top.
    const QSignalBlocker blocker(m_pageBox);
    m_pageBox->setValue(index + 1);
}

void ReportPreview::print() {
    QPrinter printer(QPrinter::HighResolution); // the system's default printer
    preparePrinter(printer, m_document);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("printDialog"));
    // The print dialog offers page numbers from 1 to the page count, and at least 1.
    dialog.setMinMax(1, std::max(1, int(m_document.pages.size())));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A failed print shows a warning that names the chosen printer.
    if (!printDocument(printer, m_document))
        showError(tr("The report could not be printed on \"%1\".").arg(printer.printerName()));
}

QString ReportPreview::askFileName(const QString& caption, const QString& suffix,
                                   const QString& filter) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The suggested name is the document's title, or "Report" when it is empty, plus the suffix,
    // in the Documents folder.
    const QString name =
        (m_document.title.isEmpty() ? QStringLiteral("Report") : m_document.title) + suffix;
    // The exports write over an existing file without asking, as they always have.
    QString file = QFileDialog::getSaveFileName(this, caption, QDir(folder).filePath(name), filter,
                                                nullptr, QFileDialog::DontConfirmOverwrite);
    // The suffix is added only when the chosen name has none. For example, "Week" becomes
    // "Week.pdf", but "Week.old" stays as it is.
    if (!file.isEmpty() && QFileInfo(file).suffix().isEmpty())
        file += suffix;
    return file;
}

void ReportPreview::exportPdf() {
    const QString file =
        askFileName(tr("Export to PDF"), QStringLiteral(".pdf"), tr("PDF files (*.pdf)"));
    if (file.isEmpty())
        return;
    runHandler(this, [&] { rtb::exportPdf(m_document, file); });
}

void ReportPreview::exportHtml() {
    const QString file =
        askFileName(tr("Export to HTML"), QStringLiteral(".html"), tr("HTML files (*.html *.htm)"));
    if (file.isEmpty())
        return;
    runHandler(this, [&] { rtb::exportHtml(m_document, file); });
}

void ReportPreview::findNext() {
    const QString text = m_findEdit->text();
    if (text.isEmpty())
        return;
    // A new search text, ignoring case, drops the previous match, so the search starts over. The
    // same text continues from the last match.
    if (text.compare(m_matchText, Qt::CaseInsensitive) != 0)
        m_match.reset();
    m_matchText = text;
    m_match = findNextText(m_document, text, m_match, m_measure);
    // When nothing is found, the old highlight is cleared and the status says so.
    if (!m_match) {
        m_view->clearMatch();
        m_findStatus->setText(tr("Text not found"));
        return;
    }
    m_findStatus->clear();
    m_view->showMatch(m_match->page, m_match->rect);
}

void ReportPreview::showError(const QString& message) {
    // The application's display name is used as the warning's title.
    QMessageBox::warning(this, QGuiApplication::applicationDisplayName(), message);
}

} // namespace rtb
