#include "board/BoardFixture.h"
#include "board/ui/BoardPrinting.h"
#include "board/ui/PlannerWidget.h"

#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

using namespace rtb;
using namespace rtb::test;

class TestBoardPrinting : public QObject {
    Q_OBJECT

private slots:
    void printsTheShownBoardOnOneLandscapePage() {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        BoardFixture f;
        f.addEmp(7);
        f.board->startUp();
        PlannerWidget planner(*f.board);
        planner.resize(900, 600);
        planner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&planner));
        const double start = toOleDateTime(QDateTime(BoardFixture::monday(), QTime(9, 0)));
        f.addShift(7, start, start + 8.0 / 24);
        planner.setScrollOffset(int(planner.boardGeometry().rowHeight * 16));
        const int shifts = f.plan.recordCount();
        const double hours = f.hoursOf(7);

        QTemporaryDir dir;
        const QString pdf = qEnvironmentVariableIsSet("RTB_KEEP_PDF")
                                ? qEnvironmentVariable("RTB_KEEP_PDF")
                                : dir.filePath("board.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        QVERIFY(printBoard(printer, planner, "Main Schedule", "Page 1"));
        QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);

        QProcess text;
        text.start("pdftotext", {"-layout", pdf, "-"});
        QVERIFY(text.waitForFinished(20000));
        const QString out = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(out.contains("Main Schedule"), qPrintable(out));
        QVERIFY(out.contains("Page 1"));
        QVERIFY2(out.contains("Planning Schedule for Week Of"), qPrintable(out));
        QVERIFY2(out.contains("F7 L7"), qPrintable(out)); // the shift on the board
        QCOMPARE(out.count("\f"), 1);                     // one page
        // Printing changes no data.
        QCOMPARE(f.plan.recordCount(), shifts);
        QCOMPARE(f.hoursOf(7), hours);
    }
};

QTEST_MAIN(TestBoardPrinting)
#include "tst_boardprinting.moc"
