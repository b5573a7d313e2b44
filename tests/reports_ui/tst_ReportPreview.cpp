/*
 * Drives the report preview window through its toolbar, page spin box, zoom combo box, find box
 * and page view, using a three-page document built once in initTestCase from a layout file and a
 * thirty-row table. Each test builds its own ReportPreview over that document, shows it at a fixed
 * size and clicks toolbar buttons found through their actions. Any file, message or print dialog a
 * click opens is answered by a whenModal handler registered before that click. Printing is checked
 * apart from the window: the report goes to a PDF whose page text is read back with pdftotext.
 */
#include "ModalHandler.h"
#include "reports/LayoutReader.h"
#include "reports/ReportEngine.h"
#include "reports/ReportFixtures.h"
#include "reports/ui/ReportPageView.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/ReportPrinting.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

using namespace rtb;

class TestReportPreview : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void opensAtHundredPercentOnFirstPage();
    void navigatesPages();
    void zooms();
    void findsText();
    void drawsOnlyPagesInView();
    void exportsPdfThroughFileDialog();
    void exportFailureIsShown();
    void printOpensSystemDialog();
    void printsPages_data();
    void printsPages();

private:
    static void showPreview(ReportPreview& preview);
    static void click(ReportPreview& preview, const char* actionName);
    // Holds the exported and printed files; it is a member so they outlive each test function.
    QTemporaryDir m_dir;
    ReportDocument m_notes; // three pages: Monday 1-15, 16-20, Tuesday 21-30
};

void TestReportPreview::initTestCase() {
    // Makes the default locale US English, so the report's dates come out as the month/day/year
    // text that printsPages expects, such as 4/14/2025.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    auto table = fixtures::workTable();
    // Ids run 1 to 30, and the date moves on one day every 20 rows through integer division: i =
    // 19 gives 19/20 = 0 (April 14), i = 20 gives 1 (April 15).
    for (int i = 0; i < 30; ++i) {
        table->appendRow(fixtures::notesRow(QString("Employee %1").arg(i + 1), i + 1,
                                            QDate(2025, 4, 14).addDays(i / 20),
                                            QString("Note %1").arg(i + 1)));
    }
    // The table is bound under the name frxDBDataset3, the same name a layout's data bands use for
    // their pipe (see the ShowReport tests).
    PipeRegistry pipes;
    pipes.bind("frxDBDataset3", table);
    const QString path =
        qEnvironmentVariable("RTB_TEST_DATA") + "/reports/layouts/notes-by-date.fr3";
    // The engine runs only once here, and every test reuses the resulting pages.
    m_notes = ReportEngine(readLayoutFile(path), pipes,
                           ReportOptions{"/app/", QDateTime::currentDateTime()})
                  .run();
    // The other tests depend on exactly three pages: the spin box maximum, the "of 3" label and
    // the printed page lists all assume it.
    QCOMPARE(m_notes.pages.size(), size_t(3));
}

// The fixed size keeps the scroll positions and the number of pages in view the same from run to
// run. A failing QVERIFY in this helper only returns from the helper, though the failure is still
// recorded.
void TestReportPreview::showPreview(ReportPreview& preview) {
    preview.resize(1100, 800);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
}

// Clicks the tool button on previewToolBar whose default action has this object name. The button
// must be visible, so an action that is hidden or not on the toolbar fails the test instead of
// being triggered directly.
void TestReportPreview::click(ReportPreview& preview, const char* actionName) {
    auto* action = preview.findChild<QAction*>(actionName);
    QVERIFY2(action, actionName);
    QToolButton* button = nullptr;
    const auto* bar = preview.findChild<QToolBar*>("previewToolBar");
    // If several buttons share the action, the last one found is used.
    for (QToolButton* candidate : bar->findChildren<QToolButton*>()) {
        if (candidate->defaultAction() == action)
            button = candidate;
    }
    QVERIFY2(button && button->isVisible(), actionName);
    QTest::mouseClick(button, Qt::LeftButton);
}

void TestReportPreview::opensAtHundredPercentOnFirstPage() {
    ReportPreview preview(m_notes);
    showPreview(preview);
    QCOMPARE(preview.pageView()->zoom(), 1.0);
    QCOMPARE(preview.findChild<QComboBox*>("cbZoom")->currentText(), QString("100%"));
    auto* pageBox = preview.findChild<QSpinBox*>("sbPage");
    QCOMPARE(pageBox->value(), 1);
    QCOMPARE(pageBox->maximum(), 3);
    // The label is trimmed, so spacing around "of 3" does not matter.
    QCOMPARE(preview.findChild<QLabel*>("lblPageCount")->text().trimmed(), QString("of 3"));
    QVERIFY(preview.isModal());
    // value(0, -1) gives -1 while nothing has been painted yet, so QTRY_COMPARE keeps waiting for
    // the first paint instead of failing on an empty list.
    QTRY_COMPARE(preview.pageView()->lastPaintedPages().value(0, -1), 0);
}

void TestReportPreview::navigatesPages() {
    ReportPreview preview(m_notes);
    showPreview(preview);
    auto* pageBox = preview.findChild<QSpinBox*>("sbPage");
    ReportPageView* view = preview.pageView();

    // The spin box counts pages from 1 and the view counts from 0, so page 2 in the box is
    // currentPage 1.
    click(preview, "actNextPage");
    QCOMPARE(pageBox->value(), 2);
    QCOMPARE(view->currentPage(), 1);
    // This position is kept so that coming back with actPriorPage can be checked to land on
    // exactly the same scroll offset.
    const int secondPageTop = view->verticalScrollBar()->value();
    QVERIFY(secondPageTop > 0);
    QTRY_VERIFY(view->lastPaintedPages().contains(1));

    click(preview, "actLastPage");
    QCOMPARE(pageBox->value(), 3);
    click(preview, "actPriorPage");
    QCOMPARE(pageBox->value(), 2);
    QCOMPARE(view->verticalScrollBar()->value(), secondPageTop);
    click(preview, "actFirstPage");
    QCOMPARE(pageBox->value(), 1);
    QCOMPARE(view->verticalScrollBar()->value(), 0);

    // A page number typed in.
    pageBox->setFocus();
    // selectAll makes the typed "3" replace the current value, and Return commits it. The view
    // then reports zero-based page 2.
    pageBox->selectAll();
    QTest::keyClicks(pageBox, "3");
    QTest::keyClick(pageBox, Qt::Key_Return);
    QCOMPARE(view->currentPage(), 2);

    // Scrolling by hand moves the page number along.
    view->setFocus();
    // Ctrl+Home first returns to the top, so the scroll bar changes below are what move the page
    // number.
    QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
    view->verticalScrollBar()->setValue(secondPageTop);
    QCOMPARE(pageBox->value(), 2);
    // Scrolling to the maximum must show page 3, because the last page is the one in view at the
    // bottom.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    QCOMPARE(pageBox->value(), 3);
}

void TestReportPreview::zooms() {
    ReportPreview preview(m_notes);
    showPreview(preview);
    ReportPageView* view = preview.pageView();
    auto* zoomBox = preview.findChild<QComboBox*>("cbZoom");
    // The scroll maximum plus the viewport height gives the full content height. Zooming in must
    // make it larger.
    const int fullHeight = view->verticalScrollBar()->maximum() + view->viewport()->height();

    click(preview, "actZoomIn");
    QCOMPARE(view->zoom(), 1.25);
    QCOMPARE(zoomBox->currentText(), QString("125%"));
    QVERIFY(view->verticalScrollBar()->maximum() + view->viewport()->height() > fullHeight);

    zoomBox->setFocus();
    // Key_Down in the combo box moves to the next zoom entry, which takes 125% to 150%.
    QTest::keyClick(zoomBox, Qt::Key_Down);
    QCOMPARE(view->zoom(), 1.5);

    // Two zoom-out steps go from 1.5 back to 1.0, so each step follows the same list of entries:
    // 1.5, then 1.25, then 1.0.
    click(preview, "actZoomOut");
    click(preview, "actZoomOut");
    QCOMPARE(view->zoom(), 1.0);

    // One notch up (an angle delta of 120) with Ctrl held must zoom in one step and update the
    // combo box as well.
    QWheelEvent wheel(QPointF(50, 50), view->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    QCOMPARE(view->zoom(), 1.25);
    QCOMPARE(zoomBox->currentText(), QString("125%"));
}

void TestReportPreview::findsText() {
    ReportPreview preview(m_notes);
    showPreview(preview);
    auto* find = preview.findChild<QLineEdit*>("edFind");
    auto* status = preview.findChild<QLabel*>("lblFindStatus");

    // A lowercase query finds "Employee 20", so the match ignores case. Employee 20 is on the
    // second page, which is index 1.
    QTest::keyClicks(find, "employee 20");
    QTest::keyClick(find, Qt::Key_Return);
    QCOMPARE(preview.pageView()->currentPage(), 1);
    QCOMPARE(preview.findChild<QSpinBox*>("sbPage")->value(), 2);
    QVERIFY(status->text().isEmpty());

    find->clear();
    QTest::keyClicks(find, "Notes for Tuesday");
    // actFindNext must behave like Return in the find box, searching for the text now typed.
    click(preview, "actFindNext");
    QCOMPARE(preview.pageView()->currentPage(), 2);

    find->clear();
    QTest::keyClicks(find, "nobody at all");
    QTest::keyClick(find, Qt::Key_Return);
    // A miss sets the status text and leaves the view on the page it already showed.
    QCOMPARE(status->text(), QString("Text not found"));
    QCOMPARE(preview.pageView()->currentPage(), 2);
}

void TestReportPreview::drawsOnlyPagesInView() {
    // Builds 400 pages that each hold a single line, enough that painting every page would show in
    // the count of painted pages.
    ReportDocument large;
    large.pageSize = QSizeF(215.9, 279.4);
    large.pages.resize(400);
    for (size_t i = 0; i < large.pages.size(); ++i) {
        large.pages[i].number = int(i) + 1;
        large.pages[i].items.emplace_back(LineShape{QLineF(10, 10, 200, 10), Qt::black, 0.2});
    }
    ReportPreview preview(std::move(large));
    showPreview(preview);
    ReportPageView* view = preview.pageView();
    QTRY_VERIFY(!view->lastPaintedPages().isEmpty());
    // At most two pages are painted at the start of the document, and the same holds after jumping
    // to the last page.
    QVERIFY(view->lastPaintedPages().size() <= 2);
    QCOMPARE(view->lastPaintedPages().front(), 0);

    click(preview, "actLastPage");
    // value(size - 1, -1) reads the last painted index, or -1 while the list is empty. After the
    // jump it must reach 399.
    QTRY_COMPARE(view->lastPaintedPages().value(view->lastPaintedPages().size() - 1, -1), 399);
    QVERIFY(view->lastPaintedPages().size() <= 2);
    // Pages are drawn, not built of widgets.
    QVERIFY(view->viewport()->findChildren<QWidget*>().isEmpty());
}

void TestReportPreview::exportsPdfThroughFileDialog() {
    ReportPreview preview(m_notes);
    showPreview(preview);
    const QString file = m_dir.filePath("notes.pdf");
    bool asked = false;
    // The handler is registered before the click because the dialog is modal: the click does not
    // return until the dialog is closed.
    whenModal<QFileDialog>([&](QFileDialog* dialog) {
        asked = true;
        dialog->selectFile(file);
        static_cast<QDialog*>(dialog)->accept();
    });
    click(preview, "actExportPdf");
    QVERIFY(asked);
    QTRY_VERIFY(QFileInfo::exists(file));
    QFile pdf(file);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    // A PDF file starts with "%PDF-", so reading that header shows the file was really written as
    // a PDF.
    QVERIFY(pdf.read(5) == "%PDF-");
}

void TestReportPreview::exportFailureIsShown() {
    // Where the pictures' folder should go there is a file.
    QFile blocker(m_dir.filePath("blocked_files"));
    // The HTML export of blocked.html would create a folder named blocked_files. A plain file with
    // that name makes the folder impossible to create.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.write("x");
    blocker.close();
    ReportDocument document = m_notes;
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // A picture is added so that the export has something to put in that folder.
    document.pages[0].items.emplace_back(Picture{QRectF(0, 0, 8, 8), image, true});

    ReportPreview preview(std::move(document));
    showPreview(preview);
    const QString file = m_dir.filePath("blocked.html");
    whenModal<QFileDialog>([&](QFileDialog* dialog) {
        dialog->selectFile(file);
        static_cast<QDialog*>(dialog)->accept();
    });
    QString message;
    whenModal<QMessageBox>([&](QMessageBox* box) {
        message = box->text();
        box->accept();
    });
    click(preview, "actExportHtml");
    QTRY_VERIFY(!message.isEmpty());
    // The message must name the blocked path. The HTML file must not be left behind, and the
    // preview must stay open.
    QVERIFY2(message.startsWith("Cannot write file \"" + m_dir.filePath("blocked_files") + "\"."),
             qPrintable(message));
    QVERIFY(!QFileInfo::exists(file));
    QVERIFY(preview.isVisible());
}

void TestReportPreview::printOpensSystemDialog() {
    ReportPreview preview(m_notes);
    showPreview(preview);
    int maxPage = 0;
    // Starts as Landscape so the check can show that the handler really read Portrait from the
    // printer.
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
    whenModal<QPrintDialog>([&](QPrintDialog* dialog) {
        maxPage = dialog->maxPage();
        orientation = dialog->printer()->pageLayout().orientation();
        dialog->reject();
    });
    click(preview, "actPrint");
    // maxPage starts at 0, so this wait fails if the print dialog never came up.
    QTRY_COMPARE(maxPage, 3);
    QCOMPARE(orientation, QPageLayout::Portrait);
    QVERIFY(preview.isVisible());
}

void TestReportPreview::printsPages_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("firstWords"); // what each printed page begins with
    // Zero for from and to means no range is set and the whole document is printed. The range 2 to
    // 3 drops page 1, which begins with the first date.
    QTest::newRow("all") << 0 << 0 << QStringList{"4/14/2025", "Employee 16", "4/15/2025"};
    QTest::newRow("range") << 2 << 3 << QStringList{"Employee 16", "4/15/2025"};
}

void TestReportPreview::printsPages() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, firstWords);
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    // The test is skipped, not failed, where pdftotext cannot be found.
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    const QString file = m_dir.filePath(QString("printed-%1-%2.pdf").arg(from).arg(to));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    // The range is set after preparePrinter, so that nothing preparePrinter does to the printer
    // can override it.
    preparePrinter(printer, m_notes);
    if (from > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(from, to);
    }
    QVERIFY(printDocument(printer, m_notes));

    QStringList pages;
    // Reads one page more than expected. With "all" that is pages 1 to 4, and page 4 must come out
    // empty.
    for (int page = 1; page <= firstWords.size() + 1; ++page) {
        QProcess process;
        process.start(pdftotext,
                      {"-f", QString::number(page), "-l", QString::number(page), file, "-"});
        QVERIFY(process.waitForFinished());
        // simplified() collapses line breaks and runs of spaces, so startsWith compares plain
        // words.
        pages.append(QString::fromUtf8(process.readAllStandardOutput()).simplified());
    }
    QVERIFY(pages.takeLast().isEmpty()); // no page more
    for (int i = 0; i < firstWords.size(); ++i)
        QVERIFY2(pages[i].startsWith(firstWords[i]), qPrintable(pages[i]));
}

QTEST_MAIN(TestReportPreview)
#include "tst_ReportPreview.moc"
