/*
 * Calls showReport with a layout written into a fresh temporary application folder and a one-row
 * table bound as frxDBDataset3, then checks which messages came up and whether the preview opened.
 * A timer polls every 5 ms for an active modal QMessageBox, records its text and accepts it. The
 * preview itself is caught with whenModal and accepted, so that showReport returns. init and
 * cleanup rebuild the folder, the table and the timer for each test.
 */
#include "ModalHandler.h"
#include "reports/MemoryCursor.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/ShowReport.h"

#include <QMessageBox>
#include <QtTest>

using namespace rtb;

class TestShowReport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void malformedLayoutIsReportedAndNotShown();
    void missingLayoutShowsEmptyPreviewWithoutMessage();
    void unreadablePictureIsReportedBeforePreview();

private:
    void writeLayout(const QString& name, const QByteArray& xml);

    std::unique_ptr<QTemporaryDir> m_appFolder;
    PipeRegistry m_pipes;
    QStringList m_messages;
    QTimer* m_messageWatch = nullptr;
};

void TestShowReport::init() {
    // A new folder for each test keeps a layout written by one test out of the next.
    m_appFolder = std::make_unique<QTemporaryDir>();
    auto table =
        std::make_shared<MemoryCursor>(QList<MemoryCursor::Column>{{"Name", FieldKind::Text}});
    table->appendRow({QString("Ann")});
    // The registry is replaced before binding, so no binding carries over from an earlier test.
    m_pipes = PipeRegistry();
    m_pipes.bind("frxDBDataset3", table);
    m_messages.clear();
    // Every message box that comes up is noted and closed.
    m_messageWatch = new QTimer(this);
    m_messageWatch->setInterval(5);
    connect(m_messageWatch, &QTimer::timeout, this, [this] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            m_messages.append(box->text());
            box->accept();
        }
    });
    m_messageWatch->start();
}

void TestShowReport::cleanup() {
    // Deleting the timer stops it from polling between tests.
    delete m_messageWatch;
    m_messageWatch = nullptr;
}

void TestShowReport::writeLayout(const QString& name, const QByteArray& xml) {
    QFile file(m_appFolder->filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(xml);
}

void TestShowReport::malformedLayoutIsReportedAndNotShown() {
    writeLayout(
        "Notes.fr3",
        "<report>\n<masterData height='5' pipe='frxDBDataset3'>\n<text left='0'\n</report>");
    bool previewOpened = false;
    QTimer* previewWatch = whenModal<ReportPreview>([&](ReportPreview* preview) {
        previewOpened = true;
        preview->accept();
    });
    // showReport must return false, open no preview and show exactly one message.
    QVERIFY(!showReport(nullptr, m_appFolder->path(), "Notes.fr3", m_pipes));
    // The watch is deleted here so that it cannot catch a preview in a later test.
    delete previewWatch;
    QVERIFY(!previewOpened);
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages[0].startsWith(QString("Error in report layout \"%1\", line 4: ")
                                          .arg(m_appFolder->filePath("Notes.fr3"))),
             qPrintable(m_messages[0]));
}

void TestShowReport::missingLayoutShowsEmptyPreviewWithoutMessage() {
    int pages = -1;
    // Starts at 1 so the check below fails if the handler never ran.
    size_t items = 1;
    whenModal<ReportPreview>([&](ReportPreview* preview) {
        pages = int(preview->document().pages.size());
        items = preview->document().pages.at(0).items.size();
        preview->accept();
    });
    // Notes.fr3 is never written in this test. A missing layout still opens a preview of one empty
    // page, shows no message and returns true.
    QVERIFY(showReport(nullptr, m_appFolder->path(), "Notes.fr3", m_pipes));
    QCOMPARE(pages, 1);
    QCOMPARE(items, size_t(0));
    QVERIFY(m_messages.isEmpty());
}

void TestShowReport::unreadablePictureIsReportedBeforePreview() {
    writeLayout("Birthday.fr3", R"(<report>
      <reportTitle height="20"><picture left="0" top="0" width="30" height="20" file="[AppDir]logo.png"/></reportTitle>
      <masterData height="6" pipe="frxDBDataset3"><text left="0" top="0" width="50" height="6">[frxDBDataset3."Name"]</text></masterData>
    </report>)");
    // The messages are copied when the preview opens, so the check proves the picture message came
    // before the preview.
    QStringList seenBeforePreview;
    QString firstText;
    whenModal<ReportPreview>([&](ReportPreview* preview) {
        seenBeforePreview = m_messages;
        const auto& items = preview->document().pages.at(0).items;
        if (!items.empty())
            firstText = std::get<TextBox>(items.front()).text();
        preview->accept();
    });
    QVERIFY(showReport(nullptr, m_appFolder->path(), "Birthday.fr3", m_pipes));
    QCOMPARE(seenBeforePreview.size(), 1);
    // [AppDir] resolves to the application folder, and logo.png does not exist there.
    QVERIFY(seenBeforePreview[0].startsWith("Cannot read the picture \"" +
                                            m_appFolder->filePath("logo.png")));
    // The report still runs without the picture, and its first item is the text box filled from
    // the row.
    QCOMPARE(firstText, QString("Ann"));
}

QTEST_MAIN(TestShowReport)
#include "tst_ShowReport.moc"
