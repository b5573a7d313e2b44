/*
 * Exercises the report exporters end to end: the notes layout or small inline layouts are run
 * through the report engine, and the resulting document is written to PDF or HTML or painted onto
 * an image. PDF output is checked by reading it back through the external pdftotext and pdfinfo
 * tools, and those tests skip when the tools are missing. HTML output is checked by scanning the
 * written text and the pictures folder beside it. All files go into one temporary folder that
 * lives as long as the test object.
 */
#include "ReportFixtures.h"
#include "data/DataError.h"
#include "reports/HtmlExport.h"
#include "reports/LayoutReader.h"
#include "reports/PagePainter.h"
#include "reports/PdfExport.h"
#include "reports/ReportEngine.h"

#include <QProcess>
#include <QtTest>

using namespace rtb;

class TestReportExport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void pdfReadsBack();
    void pdfDocumentInformation();
    void pdfLandscapePages();
    void htmlEscapesText();
    void htmlWritesPicturesAsPng();
    void htmlTitleIsEscaped();
    void largestFontIsDrawn();
    void unwritablePlaces_data();
    void unwritablePlaces();

private:
    ReportDocument notesReport(const QString& firstName);
    QTemporaryDir m_dir;
};

namespace {

// Returns an empty string when the tool times out after 30 seconds or exits non-zero, so a failed
// run and a run that printed nothing look the same to callers.
QString runTool(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

void TestReportExport::initTestCase() {
    // Fixes the default locale so dates on the rendered pages use the month/day/year form that
    // pdfReadsBack searches for.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY(m_dir.isValid());
}

// The notes layout over 30 rows on two days; the first row's name is given.
ReportDocument TestReportExport::notesReport(const QString& firstName) {
    auto table = fixtures::workTable();
    const QDate monday(2025, 4, 14);
    // Row i falls on the Monday plus i / 20 days, so rows 0 to 19 (IDs 1 to 20) land on Monday and
    // rows 20 to 29 (IDs 21 to 30) on Tuesday.
    for (int i = 0; i < 30; ++i) {
        table->appendRow(fixtures::notesRow(i == 0 ? firstName : QString("Employee %1").arg(i + 1),
                                            i + 1, monday.addDays(i / 20),
                                            QString("Note %1").arg(i + 1)));
    }
    PipeRegistry pipes;
    pipes.bind("frxDBDataset3", table);
    const QString path =
        qEnvironmentVariable("RTB_TEST_DATA") + "/reports/layouts/notes-by-date.fr3";
    return ReportEngine(readLayoutFile(path), pipes,
                        ReportOptions{"/app/", QDateTime::currentDateTime()})
        .run();
}

void TestReportExport::pdfReadsBack() {
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    const ReportDocument document = notesReport("Ann Smith");
    // Monday's 20 rows fill page 1 and spill onto page 2, and Tuesday starts page 3.
    QCOMPARE(document.pages.size(), size_t(3));
    const QString file = m_dir.filePath("notes.pdf");
    exportPdf(document, file);

    QStringList pages;
    for (int page = 1; page <= 3; ++page) {
        // The -f and -l options limit pdftotext to one page, "-" sends the text to standard
        // output, and simplified() collapses line breaks so the phrases below match across lines.
        pages.append(runTool(pdftotext,
                             {"-f", QString::number(page), "-l", QString::number(page), file, "-"})
                         .simplified());
    }
    QVERIFY2(pages[0].contains("Notes for Monday"), qPrintable(pages[0]));
    QVERIFY(pages[0].contains("4/14/2025"));
    QVERIFY(pages[0].contains("Ann Smith"));
    // The trailing space keeps "ID - 10" and later IDs from satisfying this check.
    QVERIFY(pages[0].contains("ID - 1 "));
    QVERIFY(pages[0].contains("Note 15"));
    QVERIFY(pages[0].contains("Page 1"));
    // Page 1 ends after row 15, so row 16 must first appear on page 2.
    QVERIFY(!pages[0].contains("Employee 16"));
    QVERIFY(pages[1].contains("Employee 16") && pages[1].contains("Employee 20"));
    QVERIFY(pages[1].contains("Page 2"));
    QVERIFY(pages[2].contains("Notes for Tuesday"));
    QVERIFY(pages[2].contains("Employee 30"));
    // Tuesday's group restarts the page count, so its first page again reads "Page 1".
    QVERIFY(pages[2].contains("Page 1"));
    // pdftotext gives no text for a page past the end, and runTool turns either an error exit or
    // empty output into an empty string.
    QVERIFY(runTool(pdftotext, {"-f", "4", "-l", "4", file, "-"}).isEmpty()); // no fourth page
}

void TestReportExport::pdfDocumentInformation() {
    const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
    if (pdfinfo.isEmpty())
        QSKIP("pdfinfo (poppler-utils) is not installed");
    const QString file = m_dir.filePath("info.pdf");
    exportPdf(notesReport("Ann"), file);
    const QString info = runTool(pdfinfo, {file});
    QVERIFY2(info.contains(QRegularExpression("Title:\\s+Weekly Notes\n")), qPrintable(info));
    QVERIFY(info.contains(QRegularExpression("Author:\\s+FastReport\n")));
    QVERIFY(info.contains(QRegularExpression("Subject:\\s+FastReport PDF export\n")));
    QVERIFY(info.contains(QRegularExpression("Pages:\\s+3\n")));
    QVERIFY(info.contains(QRegularExpression("Encrypted:\\s+no\n")));
    // Letter size is 215.9 x 279.4 mm, which is 612 x 792 points at 72 points per 25.4 mm.
    QVERIFY(info.contains("612 x 792 pts (letter)"));

    QFile pdf(file);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    QVERIFY(bytes.contains("/PrintScaling /None"));
    QVERIFY(bytes.contains("/HideToolbar false"));
    // A PDF must end with the end-of-file marker, and the check also requires a trailing newline
    // after it.
    QVERIFY(bytes.endsWith("%%EOF\n"));
}

void TestReportExport::pdfLandscapePages() {
    const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdfinfo.isEmpty() || pdftotext.isEmpty())
        QSKIP("pdfinfo and pdftotext (poppler-utils) are not installed");
    const QString layout = R"(<report><page size="Letter" orientation="landscape"/>
      <reportTitle height="10">
        <text left="0" top="0" width="259.4" height="10" align="right">Far right</text>
      </reportTitle></report>)";
    const ReportDocument document =
        ReportEngine(parseLayout(layout.toUtf8(), "wide.fr3"), PipeRegistry(), ReportOptions{})
            .run();
    // Landscape swaps Letter's sides, so the page is 279.4 mm wide and 215.9 mm high.
    QCOMPARE(document.pageSize, QSizeF(279.4, 215.9));
    const QString file = m_dir.filePath("wide.pdf");
    exportPdf(document, file);
    QVERIFY(runTool(pdfinfo, {file}).contains("792 x 612 pts"));
    // The text ends at the right margin: cropping the page left of it loses the text.
    QCOMPARE(
        runTool(pdftotext, {"-x", "0", "-y", "0", "-W", "792", "-H", "80", file, "-"}).simplified(),
        QString("Far right"));
    // 700 points is about 247 mm, narrower than the 259.4 mm text box, so the right-aligned text
    // lies outside the crop and nothing is extracted.
    QCOMPARE(
        runTool(pdftotext, {"-x", "0", "-y", "0", "-W", "700", "-H", "80", file, "-"}).simplified(),
        QString());
}

void TestReportExport::htmlEscapesText() {
    // The name mixes markup characters so the test can check that each one is turned into an
    // entity in the HTML.
    const ReportDocument document = notesReport("<b>&\"");
    const QString file = m_dir.filePath("notes.html");
    exportHtml(document, file);
    QFile html(file);
    QVERIFY(html.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(html.readAll());
    QVERIFY(text.contains(">&lt;b&gt;&amp;&quot;</div>"));
    QVERIFY(!text.contains("<b>"));
    QCOMPARE(text.count("<div class=\"p\">"), 3);
    QVERIFY(text.contains("width:215.90mm;height:279.40mm"));
    QVERIFY(text.contains(">Notes for Monday</div>"));
    QVERIFY(text.contains(">Page 2</div>"));
    // The pictures folder is only created when the document contains a picture.
    QVERIFY(!QFileInfo::exists(m_dir.filePath("notes_files"))); // no pictures, no folder
}

void TestReportExport::htmlWritesPicturesAsPng() {
    QImage logo(30, 20, QImage::Format_RGB32);
    logo.fill(QColor(0, 128, 255));
    QVERIFY(logo.save(m_dir.filePath("logo.bmp")));
    const QString layout = R"(<report><pageHeader height="20">
      <picture left="0" top="0" width="30" height="20" file="[AppDir]logo.bmp"/>
      <gradient left="40" top="0" width="30" height="20" start="white" end="#336699"/>
    </pageHeader></report>)";
    ReportEngine engine(parseLayout(layout.toUtf8(), "x.fr3"), PipeRegistry(),
                        ReportOptions{m_dir.path() + "/", QDateTime::currentDateTime()});
    const ReportDocument document = engine.run();
    QVERIFY(engine.warnings().isEmpty());

    const QString file = m_dir.filePath("my report.html");
    exportHtml(document, file);
    const QImage written(m_dir.filePath("my report_files/img1.png"));
    QCOMPARE(written.size(), QSize(30, 20));
    // A pixel well inside the picture keeps the fill colour, so the conversion from bitmap to PNG
    // did not change the colours.
    QCOMPARE(written.pixelColor(5, 5), QColor(0, 128, 255));
    QFile html(file);
    QVERIFY(html.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(html.readAll());
    // The space in the file name must be percent-encoded in the image URL.
    QVERIFY(text.contains("src=\"my%20report_files/img1.png\""));
    QVERIFY(text.contains("linear-gradient(to bottom,#ffffff,#336699)"));
}

void TestReportExport::htmlTitleIsEscaped() {
    const QString layout = R"(<report title="Hours &lt;/title&gt;&lt;script&gt; &amp; pay"/>)";
    const ReportDocument document =
        ReportEngine(parseLayout(layout.toUtf8(), "x.fr3"), PipeRegistry(), ReportOptions{}).run();
    // The layout parser decodes the XML entities, so the title reaches the document as raw markup
    // and renderHtml must escape it again.
    QCOMPARE(document.title, QString("Hours </title><script> & pay"));
    QList<QImage> pictures;
    const QString html = renderHtml(document, "x_files", &pictures);
    QVERIFY2(html.contains("<title>Hours &lt;/title&gt;&lt;script&gt; &amp; pay</title>"),
             qPrintable(html.left(200)));
    QVERIFY(!html.contains("<script>"));
    // Exactly one closing title tag means the title text could not close the element early.
    QCOMPARE(html.count("</title>"), 1);
}

// The largest font a layout may use shows on the screen and in PDF files.
void TestReportExport::largestFontIsDrawn() {
    const QString layout = R"(<report>
      <page size="custom" width="300" height="300" left="0" top="0" right="0" bottom="0"/>
      <reportTitle height="250">
        <text left="0" top="0" width="300" height="250" size="500pt">W</text>
      </reportTitle></report>)";
    const ReportDocument document =
        ReportEngine(parseLayout(layout.toUtf8(), "big.fr3"), PipeRegistry(), ReportOptions{})
            .run();
    const auto& box = std::get<TextBox>(document.pages.at(0).items.at(0));
    // 500 pt is 500 / 72 * 25.4, about 176 mm, so a line height above 150 shows the size was not
    // clamped down.
    QVERIFY(box.lineHeight > 150); // about 500 / 72 * 25.4 mm
    QCOMPARE(box.text(), QString("W"));

    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PagePainter().paint(painter, document.pages[0], QPointF(0, 0), 1.0);
    }
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
    // 5000 dark pixels are about 5.6 % of the 90000 on the image. A glyph shrunk to a small size
    // would fall well short of that.
    QVERIFY2(dark > 5000, qPrintable(QString::number(dark))); // a W some 120 mm high

    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    const QString file = m_dir.filePath("big.pdf");
    exportPdf(document, file);
    QCOMPARE(runTool(pdftotext, {file, "-"}).simplified(), QString("W"));
}

void TestReportExport::unwritablePlaces_data() {
    QTest::addColumn<QString>("kind");
    // Each row is run against a fresh notes report, and the files made below are rewritten every
    // time.
    QTest::addColumn<QString>("target");   // relative to the test folder
    QTest::addColumn<QString>("reported"); // the path the message names
    QTest::newRow("pdf below a file") << "pdf"
                                      << "plain.txt/out.pdf"
                                      << "plain.txt/out.pdf";
    QTest::newRow("html below a file") << "html"
                                       << "plain.txt/out.html"
                                       << "plain.txt/out.html";
    // A plain file already named taken_files stands where the HTML export wants its pictures
    // folder, so the error names the folder and not the HTML file.
    QTest::newRow("html pictures folder taken") << "html-picture"
                                                << "taken.html"
                                                << "taken_files";
}

void TestReportExport::unwritablePlaces() {
    QFETCH(QString, kind);
    QFETCH(QString, target);
    QFETCH(QString, reported);
    // Files stand where folders are needed: this fails for every user, root included.
    for (const QString name : {"plain.txt", "taken_files"}) {
        QFile file(m_dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    ReportDocument document = notesReport("Ann");
    if (kind == "html-picture") {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::black);
        // A picture is added only for this row, because the HTML export creates the pictures
        // folder only when a picture is present.
        document.pages[0].items.emplace_back(Picture{QRectF(0, 0, 4, 4), image, true});
    }
    const QString path = m_dir.filePath(target);
    try {
        if (kind == "pdf")
            exportPdf(document, path);
        else
            exportHtml(document, path);
        // Reaching this line means the export did not throw, which the test treats as a failure.
        QFAIL("the export reported success");
    } catch (const DataError& error) {
        QVERIFY2(
            error.message().startsWith("Cannot write file \"" + m_dir.filePath(reported) + "\"."),
            qPrintable(error.message()));
    }
    // A failed export must not leave a partial file at the target.
    QVERIFY(!QFileInfo::exists(path));
}

QTEST_MAIN(TestReportExport)
#include "tst_ReportExport.moc"
