#include "board/PlacingFixture.h"
#include "data/MimeTypes.h"
#include "templates/PositionTemplateEntries.h"
#include "templates/TemplateSetListModel.h"
#include "templates/TemplateSets.h"
#include "templates/ui/SaveTemplateDialog.h"
#include "templates/ui/TemplateEntryView.h"
#include "templates/ui/TemplatesFeature.h"

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

using namespace rtb;
using namespace rtb::test;

namespace {

// The two template panels side by side over a board showing the week from Monday, with the
// positions Cook, Waiter and Host.
struct Panels {
    PlacingFixture f;
    QWidget window;
    QWidget* createPanel = new QWidget(&window);
    QWidget* setPanel = new QWidget(&window);
    TemplatesFeature* feature = new TemplatesFeature(f.schedule, *f.placing, &window);
    QList<QAction*> captionButtons;

    Panels() {
        auto* row = new QHBoxLayout(&window);
        for (QWidget* panel : {createPanel, setPanel}) {
            (new QVBoxLayout(panel))->addStretch(1);
            row->addWidget(panel);
        }
        feature->install(createPanel, setPanel, [this](QAction* a) { captionButtons << a; });
        f.schedule.markOpened();
        window.resize(500, 400);
    }
    [[nodiscard]] bool show() {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }

    TemplateEntryView* list(const QString& which) const {
        return which == "positions" ? feature->positionList() : feature->setList();
    }
    // A press on the first entry of `which`, a move of `pixels` with the button held, and the
    // button let go. Answers the data of the drag that started, if one did; the offscreen
    // platform ends a drag at once, dropping it nowhere.
    std::unique_ptr<QMimeData> pressAndMove(const QString& which, int pixels,
                                            const std::function<void()>& whilePressed = {}) {
        TemplateEntryView* view = list(which);
        QWidget* entries = view->viewport();
        const QPoint at = view->visualRect(view->model()->index(0, 0)).center();
        QTest::mousePress(entries, Qt::LeftButton, {}, at);
        if (whilePressed)
            whilePressed();
        const QPoint to = at + QPoint(pixels, 0);
        if (pixels) {
            QMouseEvent move(QEvent::MouseMove, to, entries->mapToGlobal(to), Qt::NoButton,
                             Qt::LeftButton, {});
            QApplication::sendEvent(entries, &move);
        }
        QTest::mouseRelease(entries, Qt::LeftButton, {}, to);
        auto* drag = view->findChild<QDrag*>();
        if (!drag)
            return nullptr;
        auto carried = std::make_unique<QMimeData>();
        for (const QString& format : drag->mimeData()->formats())
            carried->setData(format, drag->mimeData()->data(format));
        delete drag;
        return carried;
    }
    // A set of one template item on the first day, 09:00 to 17:00, the board cleared after.
    int saveOneSlotSet() {
        dropData(DragSource::positionTemplate("Waiter"), 0);
        const int id = *saveTemplateSet(f.schedule, f.model(), "Week", "");
        f.model().freeItem(f.itemOf(-1)->id);
        return id;
    }
    // What the board does with a drop of `source` at 09:00 of `column`.
    void dropData(const DragSource& source, int column) {
        f.placing->dragOver(source, true, nullptr);
        f.placing->drop(source, column, 18, QString());
    }
};

// Runs `step` once a modal dialog of type T is up.
template <typename T> void whenModal(std::function<void(T*)> step) {
    QTimer::singleShot(0, [step] {
        QTRY_VERIFY(qobject_cast<T*>(QApplication::activeModalWidget()));
        T* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        step(dialog);
        // A step that failed half way must not leave the dialog waiting.
        if (dialog->isVisible())
            dialog->reject();
    });
}

} // namespace

class TestTemplatePanels : public QObject {
    Q_OBJECT

private slots:
    // A press and a move past the entry's threshold drag what the board reads from the data;
    // the press sets the board's drag state for the entry's kind.
    void entryDragsWhatTheBoardReads_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("drags");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("payload");
        QTest::newRow("position entry, 5 pixels")
            << "positions" << 5 << true << MimeTypes::kPositionTemplate << QByteArray("Cook");
        QTest::newRow("position entry, 4 pixels")
            << "positions" << 4 << false << QString() << QByteArray();
        QTest::newRow("set entry, 3 pixels")
            << "sets" << 3 << true << MimeTypes::kTemplateSet << QByteArray("1");
        QTest::newRow("set entry, 2 pixels") << "sets" << 2 << false << QString() << QByteArray();
    }
    void entryDragsWhatTheBoardReads() {
        QFETCH(QString, which);
        QFETCH(int, pixels);
        QFETCH(bool, drags);
        QFETCH(QString, format);
        QFETCH(QByteArray, payload);
        Panels p;
        p.saveOneSlotSet();
        QVERIFY(p.show());
        p.f.placing->CreateNewItem = false;
        bool createNewItem = false;
        bool loadTemplateSet = false;
        const auto mime = p.pressAndMove(which, pixels, [&] {
            createNewItem = p.f.placing->CreateNewItem;
            loadTemplateSet = p.f.placing->LoadTemplateSet;
        });
        QCOMPARE(createNewItem, which == "positions");
        QCOMPARE(loadTemplateSet, which == "sets");
        QCOMPARE(bool(mime), drags);
        if (!drags)
            return;
        QCOMPARE(mime->data(format), payload);
        const DragSource source = DragSource::fromMime(mime.get());
        QCOMPARE(source.kind, which == "positions" ? DragSource::Kind::PositionTemplate
                                                   : DragSource::Kind::TemplateSet);
        QCOMPARE(source.imageIndex, -1);
        // Dropped on the board, it makes a slot or lays out the set.
        p.f.placing->dragStarted(source); // the press did this; the drag ended since
        p.dropData(source, 3);
        const PlannerItem* made = p.f.itemOf(-1);
        QVERIFY(made);
        QCOMPARE(p.f.model().itemPos(*made), 3);
        QCOMPARE(made->notes,
                 QStringList{which == "positions" ? "Template Item for Cook Position"
                                                  : "Template Item for Waiter Position"});
    }

    // A set entry pressed and let go without laying out its set leaves no set flag behind:
    // the next drop of a position entry makes its slot instead of being taken for a set drop.
    void setPressThatLaysOutNothingLeavesNoFlag_data() {
        QTest::addColumn<int>("pixels");
        QTest::newRow("click") << 0;
        QTest::newRow("drag let go off the board") << 3;
    }
    void setPressThatLaysOutNothingLeavesNoFlag() {
        QFETCH(int, pixels);
        Panels p;
        p.saveOneSlotSet();
        QVERIFY(p.show());
        p.pressAndMove("sets", pixels);
        QVERIFY(!p.f.placing->LoadTemplateSet);

        const auto mime = p.pressAndMove("positions", 5);
        QVERIFY(mime);
        p.dropData(DragSource::fromMime(mime.get()), 2);
        QCOMPARE(p.f.itemCount(), 1);
        const PlannerItem* slot = p.f.itemOf(-1);
        QCOMPARE(slot->notes, QStringList{"Template Item for Cook Position"});
        QCOMPARE(p.f.model().itemPos(*slot), 2);
    }

    // Both panels follow the schedule and scroll; a hundred sets are one list of entries.
    void panelsFollowTheScheduleAndScroll() {
        Panels p;
        QVERIFY(p.show());
        TemplateEntryView* sets = p.feature->setList();
        {
            const auto changes = p.f.schedule.changes();
            for (int i = 1; i <= 100; ++i) {
                p.f.templ.append();
                p.f.templ.setValue(u"Name", QString("Set %1").arg(i));
                p.f.templ.setValue(u"Description", "Every week");
                p.f.templ.post();
            }
        }
        QCOMPARE(sets->model()->rowCount(), 100);
        QCOMPARE(sets->model()->index(0, 0).data().toString(), QStringLiteral("Set 100"));
        QCOMPARE(sets->visualRect(sets->model()->index(0, 0)).height(), 72);
        QTRY_VERIFY(sets->verticalScrollBar()->maximum() > 0);
        const QModelIndex last = sets->model()->index(99, 0);
        sets->scrollTo(last);
        QTRY_VERIFY(sets->viewport()->rect().contains(sets->visualRect(last)));
        QCOMPARE(sets->indexAt(sets->visualRect(last).center()), last);

        TemplateEntryView* positions = p.feature->positionList();
        p.f.schedule.addPosition("Baker");
        QCOMPARE(positions->model()->rowCount(), 4);
        const QModelIndex baker = positions->model()->index(3, 0);
        QCOMPARE(baker.data().toString(), QStringLiteral("Baker"));
        QVERIFY(positions->viewport()->rect().intersects(positions->visualRect(baker)));
        QVERIFY(deleteTemplateSet(p.f.schedule, 100));
        QCOMPARE(sets->model()->index(0, 0).data().toString(), QStringLiteral("Set 99"));
    }

    // The caption button's dialog: each showing starts empty with the preview's own texts, the
    // preview follows the typing, and OK saves the board's template items under the name.
    void saveDialog_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("stored"); // the description saved; empty: no set
        QTest::newRow("OK") << "Weekdays"
                            << "Mon to Fri" << true << "Mon to Fri";
        QTest::newRow("OK without description") << "Weekdays"
                                                << "" << true << "No Description";
        QTest::newRow("OK without name") << ""
                                         << "Mon to Fri" << true << "";
        QTest::newRow("Cancel") << "Weekdays"
                                << "Mon to Fri" << false << "";
    }
    void saveDialog() {
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(bool, ok);
        QFETCH(QString, stored);
        Panels p;
        QVERIFY(p.show());
        p.dropData(DragSource::positionTemplate("Cook"), 1);
        QCOMPARE(p.captionButtons.size(), 1);
        QAction* save = p.captionButtons.first();
        QCOMPARE(save, p.feature->saveAction());

        // A first showing, typed into and cancelled.
        bool done = false;
        whenModal<SaveTemplateDialog>([&](SaveTemplateDialog* dlg) {
            QTest::keyClicks(dlg->findChild<QLineEdit*>("DBEdit1"), "Junk");
            QTest::mouseClick(dlg->findChild<QPushButton*>("BtnCancel"), Qt::LeftButton);
            done = true;
        });
        save->trigger();
        QTRY_VERIFY(done);
        QCOMPARE(p.f.templ.recordCount(), 0);

        done = false;
        whenModal<SaveTemplateDialog>([&](SaveTemplateDialog* dlg) {
            QCOMPARE(dlg->windowTitle(), QStringLiteral("Save Template"));
            auto* nameEdit = dlg->findChild<QLineEdit*>("DBEdit1");
            auto* descriptionEdit = dlg->findChild<QLineEdit*>("DBEdit2");
            QTRY_VERIFY(nameEdit->hasFocus());
            QVERIFY(nameEdit->text().isEmpty());
            QCOMPARE(dlg->previewCaption(), QStringLiteral("Template Name"));
            QCOMPARE(dlg->previewDescription(), QStringLiteral("Template Description"));
            QTest::keyClicks(nameEdit, name);
            if (!name.isEmpty())
                QCOMPARE(dlg->previewCaption(), name);
            QTest::keyClick(nameEdit, Qt::Key_Tab);
            QTRY_VERIFY(descriptionEdit->hasFocus());
            QTest::keyClicks(descriptionEdit, description);
            if (!description.isEmpty())
                QCOMPARE(dlg->previewDescription(), description);
            QTest::mouseClick(dlg->findChild<QPushButton*>(ok ? "BtnOK" : "BtnCancel"),
                              Qt::LeftButton);
            done = true;
        });
        save->trigger();
        QTRY_VERIFY(done);
        QCOMPARE(p.f.templ.recordCount(), stored.isEmpty() ? 0 : 1);
        QCOMPARE(p.f.tempItems.recordCount(), stored.isEmpty() ? 0 : 1);
        QCOMPARE(p.feature->setList()->model()->rowCount(), stored.isEmpty() ? 0 : 1);
        if (stored.isEmpty())
            return;
        QCOMPARE(p.f.templ.asString(u"Name"), name);
        QCOMPARE(p.f.templ.asString(u"Description"), stored);
        QCOMPARE(p.feature->setList()->model()->index(0, 0).data().toString(), name);
    }
};

QTEST_MAIN(TestTemplatePanels)
#include "tst_templatepanels.moc"
