/*
 * Checks that printing the planner board to a PDF gives one landscape page, or several for larger
 * content, with the header, the footer and every shift, and that printing changes no data. printTo
 * drives printBoard with a high-resolution PDF printer. The PDF is read back with the poppler
 * tools: pdftotext for the text and pdftoppm for page images. Each test builds a BoardFixture,
 * shows a PlannerWidget, adds shifts, usually scrolls the view to 08:00, prints and inspects the
 * output. init skips every test when either tool is missing.
 */
#include "board/BoardFixture.h"
#include "board/ui/BoardPrinting.h"
#include "board/ui/PlannerWidget.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

using namespace rtb;
using namespace rtb::test;

namespace {

// Answers true only when printBoard reports success and the printer ends up in landscape. printTo
// sets no orientation itself, so landscape here must come from printBoard; a portrait result fails
// the caller's QVERIFY even though a file was written.
bool printTo(const QString& pdf, BoardFixture& f, PlannerWidget& planner,
             const QString& header = "Main Schedule", const QString& footer = "Page 1",
             QPageSize::PageSizeId paper = QPageSize::A4) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(paper));
    printer.setOutputFileName(pdf);
    const bool ok = printBoard(printer, *f.board, planner, header, footer);
    if (ok && printer.pageLayout().orientation() != QPageLayout::Landscape)
        return false;
    return ok;
}

// Waits at most 30 seconds. On a timeout it returns an empty string, so the callers' contains
// checks fail instead of hanging. Only standard output is read; whatever the tool writes to
// standard error is dropped.
QString run(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString pdfText(const QString& pdf) {
    // "-" sends the text to standard output, where run collects it. pdftotext ends each page with
    // a form feed, which the tests count to get the number of pages.
    return run("pdftotext", {"-layout", pdf, "-"});
}

// Every page of the PDF as one image, pages one below the other.
QImage pdfImage(const QString& pdf) {
    // pdftoppm names its files from this prefix plus a page number and ".png". The prefix keeps
    // the PDF's directory, so the images land beside it and are found by the name filter below.
    const QString prefix = pdf + "-page";
    // 50 dpi keeps the images small. Both PDFs that get compared are rendered the same way, so the
    // low resolution does not weaken the equality check.
    run("pdftoppm", {"-r", "50", "-png", pdf, prefix});
    QList<QImage> pages;
    const QDir dir = QFileInfo(pdf).dir();
    // Sorting by name makes the stacking order deterministic. The filter uses only the file part
    // of the prefix, because entryList matches names inside dir.
    for (const QString& name :
         dir.entryList({QFileInfo(prefix).fileName() + "*.png"}, QDir::Files, QDir::Name))
        pages.append(QImage(dir.filePath(name)));
    if (pages.isEmpty())
        return QImage();
    // The canvas size comes from the first page, which treats all pages as the same size. Three
    // pages 100 px high give a 300 px image, and page i is drawn at y = 100 * i.
    QImage all(pages.first().width(), pages.first().height() * pages.size(), QImage::Format_RGB32);
    QPainter p(&all);
    for (int i = 0; i < pages.size(); ++i)
        p.drawImage(0, i * pages.first().height(), pages.at(i));
    return all;
}

// Both tools must be on the search path, because pdfText and pdfImage each need one of them.
bool havePoppler() {
    return !QStandardPaths::findExecutable("pdftotext").isEmpty() &&
           !QStandardPaths::findExecutable("pdftoppm").isEmpty();
}

} // namespace

class TestBoardPrinting : public QObject {
    Q_OBJECT

private slots:
    // init runs before every test function, so the skip covers each test separately.
    void init() {
        if (!havePoppler())
            QSKIP("pdftotext and pdftoppm (poppler-utils) are not installed");
    }

    void printsTheShownBoardOnOneLandscapePage() {
        BoardFixture f;
        f.addEmp(7);
        f.board->startUp();
        PlannerWidget planner(*f.board);
        planner.resize(900, 600);
        planner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&planner));
        // OLE date times count days as a double, so 8.0 / 24 adds eight hours: Monday 09:00 to
        // 17:00.
        const double start = toOleDateTime(QDateTime(BoardFixture::monday(), QTime(9, 0)));
        f.addShift(7, start, start + 8.0 / 24);
        // With half-hour rows, 16 rows put 08:00 at the top of the view.
        planner.setScrollOffset(int(planner.boardGeometry().rowHeight * 16));
        // These values are taken before printing, so the comparisons below show that printing left
        // the plan and the hours untouched.
        const int shifts = f.plan.recordCount();
        const double hours = f.hoursOf(7);

        QTemporaryDir dir;
        // Setting RTB_KEEP_PDF writes the PDF to that path so it can be inspected. Otherwise the
        // file lives in the temporary directory, which is removed when dir goes out of scope.
        const QString pdf = qEnvironmentVariableIsSet("RTB_KEEP_PDF")
                                ? qEnvironmentVariable("RTB_KEEP_PDF")
                                : dir.filePath("board.pdf");
        QVERIFY(printTo(pdf, f, planner));

        const QString out = pdfText(pdf);
        QVERIFY2(out.contains("Main Schedule"), qPrintable(out));
        QVERIFY(out.contains("Page 1"));
        QVERIFY2(out.contains("Planning Schedule for Week Of"), qPrintable(out));
        QVERIFY2(out.contains("F7 L7"), qPrintable(out)); // the shift on the board
        // One form feed means exactly one page, because pdftotext ends every page with one.
        QCOMPARE(out.count("\f"), 1);                     // one page
        // Printing changes no data.
        QCOMPARE(f.plan.recordCount(), shifts);
        QCOMPARE(f.hoursOf(7), hours);
    }

    // The printout holds the shifts of the whole day, not only those in the scrolled view.
    void printsShiftsOutsideTheScrolledView() {
        BoardFixture f;
        f.addEmp(7);
        f.addEmp(8);
        f.board->startUp();
        PlannerWidget planner(*f.board);
        planner.resize(900, 400); // the view shows the morning only
        planner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&planner));
        const QDate monday = BoardFixture::monday();
        f.addShift(7, at(monday, 9), at(monday, 13));
        f.addShift(8, at(monday, 18), at(monday, 23));
        planner.setScrollOffset(int(planner.boardGeometry().rowHeight * 16)); // 08:00 on top
        // The last item added is employee 8's 18:00 shift. Its box starts below the widget's
        // bottom edge, so the shift is out of view before printing.
        QVERIFY(planner.boxOf(f.model().items().back().id).top() > planner.height());

        QTemporaryDir dir;
        QVERIFY(printTo(dir.filePath("board.pdf"), f, planner));
        const QString out = pdfText(dir.filePath("board.pdf"));
        QVERIFY2(out.contains("F7 L7"), qPrintable(out));
        QVERIFY2(out.contains("F8 L8"), qPrintable(out));
        QVERIFY2(out.contains("6:00 PM - 11:00 PM"), qPrintable(out));
        QVERIFY2(out.contains("Main Schedule"), qPrintable(out));
    }

    void printsNoSelectionMarks_data() {
        QTest::addColumn<bool>("onItem");
        QTest::newRow("selected cell") << false;
        QTest::newRow("selected item with its delete button") << true;
    }
    // A printout with something selected is the same as one with nothing selected.
    void printsNoSelectionMarks() {
        QFETCH(bool, onItem);
        BoardFixture f;
        f.addEmp(7);
        f.board->startUp();
        PlannerWidget planner(*f.board);
        planner.resize(900, 600);
        planner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&planner));
        const QDate monday = BoardFixture::monday();
        const int id = f.addShift(7, at(monday, 9), at(monday, 13));
        planner.setScrollOffset(int(planner.boardGeometry().rowHeight * 16));
        // A click, as the user selects.
        const QPoint click = onItem ? planner.boxOf(id).center().toPoint()
                                    : planner.cellPoint(3, 2 * 11, 5); // Thursday 11:00
        QTest::mouseClick(&planner, Qt::LeftButton, {}, click);
        if (onItem) {
            QVERIFY(f.model().selectedItem());
            QCOMPARE(f.model().selectedItem()->id, id);
            QVERIFY(f.model().selectedItem()->showDeleteButton);
        } else {
            QVERIFY(!f.model().selectedItem());
            QCOMPARE(f.model().selPos(), 3);
        }

        QTemporaryDir dir;
        QVERIFY(printTo(dir.filePath("selected.pdf"), f, planner));
        // These three calls clear the item selection, the selected item and the cell selection, so
        // the second print shows the same board with nothing selected.
        f.board->itemUnselected(f.model().selectedId());
        f.model().selectItem(0);
        f.model().setCellSelection(-1, 0, 1);
        QVERIFY(printTo(dir.filePath("none.pdf"), f, planner));

        const QImage selected = pdfImage(dir.filePath("selected.pdf"));
        const QImage none = pdfImage(dir.filePath("none.pdf"));
        // If both renders had failed, two null images would compare equal. This check rules that
        // out.
        QVERIFY(!none.isNull());
        // Comparing sizes first reports a difference in page count plainly, before the pixel
        // comparison.
        QCOMPARE(selected.size(), none.size());
        QVERIFY(selected == none);
    }

    // A week of shifts around the clock on small paper: more hours and days than one page
    // holds readably; every shift is on some page.
    void splitsALongDayOverPagesWithEveryShift() {
        BoardFixture f;
        // Three employees per day for seven days, one for each of the three shifts.
        for (int id = 1; id <= 21; ++id)
            f.addEmp(id);
        f.board->startUp();
        PlannerWidget planner(*f.board);
        planner.resize(900, 600);
        planner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&planner));
        const QDate monday = BoardFixture::monday();
        QStringList captions;
        for (int d = 0; d < 7; ++d) {
            const QDate day = monday.addDays(d);
            // Day d uses employees 3d+1 to 3d+3. The night shift ends at 06:00 the next day, so
            // Sunday's night shift crosses into the following week.
            f.addShift(3 * d + 1, at(day, 6), at(day, 14));
            f.addShift(3 * d + 2, at(day, 14), at(day, 22));
            f.addShift(3 * d + 3, at(day, 22), at(day.addDays(1), 6));
        }
        planner.setScrollOffset(int(planner.boardGeometry().rowHeight * 16));

        QTemporaryDir dir;
        const QString pdf = dir.filePath("week.pdf");
        // A5 paper, with shifts around the clock all week, is more than one page holds, so
        // printBoard must split the board.
        QVERIFY(printTo(pdf, f, planner, "Main Schedule", "Printed today", QPageSize::A5));
        const QString out = pdfText(pdf);
        const int pages = int(out.count("\f"));
        QVERIFY2(pages > 1, qPrintable(out));
        QCOMPARE(int(out.count("Main Schedule")), pages); // header and footer on every page
        QCOMPARE(int(out.count("Printed today")), pages);
        for (int id = 1; id <= 21; ++id)
            QVERIFY2(out.contains(QString("F%1 L%1").arg(id)), qPrintable(QString::number(id)));
        // Each of the three shifts occurs on seven days. A count of exactly 7 per caption shows
        // that none is missing and none is printed twice across a page break.
        QCOMPARE(int(out.count("6:00 AM - 2:00 PM")), 7);
        QCOMPARE(int(out.count("2:00 PM - 10:00 PM")), 7);
        QCOMPARE(int(out.count("10:00 PM - 6:00 AM")), 7);
    }

    // Shifts of twelve hours starting every hour: any page break cuts some of them. The text
    // of each is on the page that shows it, not also hidden under the next page's header.
    void shiftsCutByAPageBreakShowTheirTextOnce() {
        BoardFixture f;
        for (int id = 1; id <= 12; ++id)
            f.addEmp(id);
        f.board->startUp();
        PlannerWidget planner(*f.board);
        planner.resize(900, 600);
        planner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&planner));
        const QDate monday = BoardFixture::monday();
        for (int h = 0; h < 12; ++h)
            f.addShift(h + 1, at(monday.addDays(h % 7), h), at(monday.addDays(h % 7), h + 12));

        QTemporaryDir dir;
        const QString pdf = dir.filePath("cut.pdf");
        QVERIFY(printTo(pdf, f, planner, "Main Schedule", "Printed today", QPageSize::A5));
        const QString out = pdfText(pdf);
        QVERIFY2(out.count("\f") > 1, qPrintable(out));
        for (int h = 0; h < 12; ++h) {
            // QLocale::c() gives English AM/PM text whatever the system locale is. For h = 8 the
            // caption is "8:00 AM - 8:00 PM".
            const QString caption = QLocale::c().toString(QTime(h, 0), "h:mm AP") + " - " +
                                    QLocale::c().toString(QTime(h + 12, 0), "h:mm AP");
            QCOMPARE(int(out.count(caption)), 1);
            // The word boundaries keep "F1 L1" from matching inside "F11 L11" or "F12 L12".
            const QRegularExpression name(QString("\\bF%1 L%1\\b").arg(h + 1));
            QCOMPARE(int(out.count(name)), 1);
        }
    }
};

// QTEST_MAIN creates the application object that the widgets and the printer need, then runs every
// private slot as a test.
QTEST_MAIN(TestBoardPrinting)
#include "tst_boardprinting.moc"
