/*
 * Tests the Schedule Tags panel, the tag dialog and tag dragging with real widgets. PanelFixture
 * opens an empty tag table and installs TagsFeature into a 220 by 300 window. Tests add tags
 * through createTag, so the panel learns of them only through the schedule. The list must follow
 * edits, deletes, closing and reopening, and new or edited tags must go through runTagDialog.
 * TagDialog is checked both showing a stored tag field by field and building tags from mouse and
 * key input. Press-and-move must start a drag that carries the tag's ID and image, and 200 tags
 * must scroll with the position kept across a delete.
 */
#include "board/DragSource.h"
#include "data/DataSet.h"
#include "schedule/Schedule.h"
#include "templates/TagListModel.h"
#include "templates/TagRecords.h"
#include "templates/ui/TagDialog.h"
#include "templates/ui/TagEntryPreview.h"
#include "templates/ui/TagListView.h"
#include "templates/ui/TagsFeature.h"

#include <QComboBox>
#include <QDrag>
#include <QGroupBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

using namespace rtb;

// Lets TagRecord serve as a QTest data column and be read with QFETCH in dialogShowsTheStoredTag.
Q_DECLARE_METATYPE(rtb::TagRecord)

namespace {

// The Schedule Tags panel alone: a schedule with its tag table open and the feature's entries
// in a panel 300 pixels high.
struct PanelFixture {
    Schedule schedule;
    QWidget window;
    // Parented to window and declared after it, so the window already exists when this initializer
    // runs and deletes the panel with itself.
    QWidget* panel = new QWidget(&window);
    TagsFeature* feature;
    TagListView* list;

    PanelFixture() {
        // The tests count on tags added to this empty table getting IDs 1, 2, 3 and so on, for
        // example readTag(..., 2) for the second tag added.
        schedule.tags().createDataSet();
        auto* column = new QVBoxLayout(panel);
        column->setContentsMargins(0, 0, 0, 0);
        column->addStretch(1);
        auto* outer = new QVBoxLayout(&window);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(panel);
        // The 300-pixel height keeps the list's viewport small; manyTagsScroll relies on 200
        // entries not fitting in it.
        window.resize(220, 300);
        feature = new TagsFeature(schedule, &window);
        feature->install(panel);
        list = feature->list();
    }

    // Returns the ID that createTag gives the new tag.
    int add(const QString& name, int image = kFirstTagImage) {
        TagRecord tag = newTagRecord();
        tag.name = name;
        tag.image = image;
        return createTag(schedule, tag);
    }

    // Reads the list model's entries, not the painted widgets.
    QStringList captions() const {
        QStringList names;
        for (const TagEntry& e : list->listModel()->entries())
            names << e.caption;
        return names;
    }

    // Mouse-driven tests QVERIFY this so that they never send input to a window that did not
    // become active.
    bool show() {
        window.show();
        window.activateWindow();
        list->setFocus();
        return QTest::qWaitForWindowActive(&window);
    }
};

// A stored time adjustment with ID 4 and image 28, used as a dialog input and, with its ID reset,
// as a dialog answer.
TagRecord adjustmentTag() {
    TagRecord tag = newTagRecord();
    tag.id = 4;
    tag.name = "Break";
    tag.description = "Unpaid break";
    tag.image = 28;
    tag.adjustment = true;
    tag.note = "30 min break";
    tag.operation = "Subtract";
    tag.amount = 30;
    tag.unit = "Minutes";
    return tag;
}

// Warns with the object name, so a renamed widget shows up in the test output.
template <class W> W* child(QWidget* parent, const char* name) {
    W* w = parent->findChild<W*>(name);
    if (!w)
        qWarning("no %s", name);
    return w;
}

// Runs `operate` on the tag dialog once it is shown modally.
void whenDialogShows(std::function<void(TagDialog*)> operate) {
    // A zero timer runs once the event loop turns, which happens inside the modal dialog opened
    // right after this call; QTRY_VERIFY waits until that dialog is the active modal widget.
    QTimer::singleShot(0, [operate] {
        QTRY_VERIFY(qobject_cast<TagDialog*>(QApplication::activeModalWidget()));
        operate(qobject_cast<TagDialog*>(QApplication::activeModalWidget()));
    });
}

} // namespace

class TestTagsUi : public QObject {
    Q_OBJECT

private slots:
    // The entries are the tags not marked deleted, in table order, whoever changed them: the
    // panel follows the schedule's signals only.
    void entriesFollowTheSchedule() {
        PanelFixture f;
        f.add("Late");
        f.add("Early");
        f.add("Split");
        // Entries appear in the order the tags were created.
        QCOMPARE(f.captions(), (QStringList{"Late", "Early", "Split"}));

        // Tag 2 is "Early"; its new name and image must reach row 1 of the model.
        TagRecord early = *readTag(f.schedule.tags(), 2);
        early.name = "Early start";
        early.image = 30;
        QVERIFY(editTag(f.schedule, 2, early));
        QCOMPARE(f.list->listModel()->index(1).data().toString(), QStringLiteral("Early start"));
        QCOMPARE(f.list->listModel()->index(1).data(TagListModel::ImageRole).toInt(), 30);

        // Deleting tag 1 removes the first entry and leaves the others in order.
        QVERIFY(deleteTag(f.schedule, 1));
        QCOMPARE(f.captions(), (QStringList{"Early start", "Split"}));

        // Closing empties the panel; opening reads the new schedule whole.
        f.schedule.tags().close();
        f.schedule.markClosed();
        QCOMPARE(f.list->listModel()->rowCount(), 0);
        {
            // changes() is held across loadRows and markOpened, and the block ends it before the
            // captions are read.
            const auto changes = f.schedule.changes();
            std::vector<QList<QVariant>> rows;
            rows.push_back({"Night", "d", 25, false, {}, {}, {}, {}, 9, false});
            f.schedule.tags().loadRows(std::move(rows), 9);
            f.schedule.markOpened();
        }
        QCOMPARE(f.captions(), QStringList{"Night"});
    }

    // Creating asks the dialog for a new tag and shows its entry; editing (a double click on
    // the entry) hands the dialog the stored tag; Cancel changes nothing.
    void createAndEditThroughTheDialog() {
        PanelFixture f;
        f.add("Late");
        QVERIFY(f.show());
        QList<TagRecord> shown;
        std::optional<TagRecord> answer;
        // Records every tag handed to the dialog and returns answer; std::nullopt acts as Cancel.
        f.feature->runTagDialog = [&](const TagRecord& tag) {
            shown << tag;
            return answer;
        };

        f.feature->newTagAction()->trigger(); // Cancel
        QCOMPARE(shown.size(), 1);
        // A new tag opens the dialog with the blank newTagRecord().
        QCOMPARE(shown.at(0), newTagRecord());
        QCOMPARE(f.captions(), QStringList{"Late"});

        answer = adjustmentTag();
        // The answer drops adjustmentTag's ID 4; the stored tag gets ID 2, as the readTag below
        // shows.
        answer->id = 0;
        f.feature->newTagAction()->trigger();
        QCOMPARE(f.captions(), (QStringList{"Late", "Break"}));
        // The new entry becomes the current row.
        QCOMPARE(f.list->currentIndex().row(), 1);
        QCOMPARE(readTag(f.schedule.tags(), 2)->operation, QStringLiteral("Subtract"));

        // A double click on the first entry edits tag 1 as stored.
        answer = std::nullopt;
        // entryRect takes a tag ID, so this is the centre of tag 1, "Late".
        const QPoint at = f.list->entryRect(1).center();
        QTest::mouseDClick(f.list->viewport(), Qt::LeftButton, {}, at);
        // Three calls: the cancelled new tag, the created one, and this double click.
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown.at(2), *readTag(f.schedule.tags(), 1));
        QCOMPARE(f.captions(), (QStringList{"Late", "Break"}));

        // Answering with the stored tag under a new name edits that tag, so the stored row count
        // stays at 2.
        answer = shown.at(2);
        answer->name = "Late start";
        QTest::mouseDClick(f.list->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(f.captions(), (QStringList{"Late start", "Break"}));
        QCOMPARE(f.schedule.tags().storedRowCount(), 2);
    }

    // An existing tag opens as stored, its type included, and OK gives back what it got.
    void dialogShowsTheStoredTag_data() {
        QTest::addColumn<TagRecord>("tag");
        QTest::newRow("adjustment") << adjustmentTag();
        TagRecord note = adjustmentTag();
        note.adjustment = false;
        QTest::newRow("note keeping adjustment values") << note;
        TagRecord bare = newTagRecord();
        bare.id = 2;
        QTest::newRow("note without adjustment") << bare;
        TagRecord other = adjustmentTag();
        other.operation = "Plus";
        other.unit = "Hours";
        QTest::newRow("words the lists do not offer") << other;
    }
    void dialogShowsTheStoredTag() {
        QFETCH(TagRecord, tag);
        TagDialog dialog;
        dialog.showTag(tag);
        // RadioButton1 marks a note and RadioButton2 an adjustment; GroupBox1 is enabled only for
        // an adjustment.
        QCOMPARE(child<QRadioButton>(&dialog, "RadioButton1")->isChecked(), !tag.adjustment);
        QCOMPARE(child<QRadioButton>(&dialog, "RadioButton2")->isChecked(), tag.adjustment);
        QCOMPARE(child<QGroupBox>(&dialog, "GroupBox1")->isEnabled(), tag.adjustment);
        QCOMPARE(child<QLineEdit>(&dialog, "DBEdit1")->text(), tag.name);
        QCOMPARE(child<QLineEdit>(&dialog, "DBEdit2")->text(), tag.description);
        // The picker's index is the image counted from kFirstTagImage, so image 28 sits at 28 -
        // kFirstTagImage.
        QCOMPARE(child<QComboBox>(&dialog, "DBAdvImagePickerDropDown1")->currentIndex(),
                 tag.image - kFirstTagImage);
        QCOMPARE(child<QComboBox>(&dialog, "DBComboBox1")->currentText(), tag.operation);
        QCOMPARE(child<QLineEdit>(&dialog, "DBEdit3")->text(),
                 tag.amount ? QString::number(*tag.amount) : QString());
        QCOMPARE(child<QComboBox>(&dialog, "DBComboBox2")->currentText(), tag.unit);
        QCOMPARE(child<QPlainTextEdit>(&dialog, "DBMemo1")->toPlainText(), tag.note);
        const TagEntryLook& preview = child<TagEntryPreview>(&dialog, "W7TaskItem1")->look();
        QCOMPARE(preview.caption, tag.name);
        QCOMPARE(preview.description, tag.description);
        QCOMPARE(preview.image, tag.image);
        // Reading the shown tag back must give the same record, including operation and unit words
        // the combo boxes do not list.
        QCOMPARE(dialog.tag(), tag);
    }

    // Operated with the mouse and keys: a new tag left as it opens is a note tag "Tag Name";
    // "Time / Pay Adjustment", "Subtract", 30, "Minutes" make a time adjustment.
    void dialogMakesTagsFromInput() {
        std::optional<TagRecord> untouched;
        whenDialogShows([](TagDialog* d) {
            QVERIFY(!child<QGroupBox>(d, "GroupBox1")->isEnabled());
            QTest::mouseClick(child<QPushButton>(d, "BtnOK"), Qt::LeftButton);
        });
        // value_or makes a cancelled dialog fail the comparison instead of throwing.
        untouched = TagDialog::edit(nullptr, newTagRecord());
        QCOMPARE(untouched.value_or(TagRecord()), newTagRecord());

        whenDialogShows([](TagDialog* d) {
            QTest::mouseClick(child<QRadioButton>(d, "RadioButton2"), Qt::LeftButton);
            QVERIFY(child<QGroupBox>(d, "GroupBox1")->isEnabled());
            auto* name = child<QLineEdit>(d, "DBEdit1");
            // Selects the default name so that typing replaces it.
            name->selectAll();
            QTest::keyClicks(name, "Break");
            QCOMPARE(child<TagEntryPreview>(d, "W7TaskItem1")->look().caption,
                     QStringLiteral("Break"));
            auto* icon = child<QComboBox>(d, "DBAdvImagePickerDropDown1");
            icon->setFocus();
            // End moves the picker to its last image, and the preview follows.
            QTest::keyClick(icon, Qt::Key_End);
            QCOMPARE(child<TagEntryPreview>(d, "W7TaskItem1")->look().image, kLastTagImage);
            // Typing a letter into these combo boxes selects the first item that starts with it;
            // the test expects "Subtract" and "Minutes".
            QTest::keyClicks(child<QComboBox>(d, "DBComboBox1"), "S");
            QTest::keyClicks(child<QLineEdit>(d, "DBEdit3"), "30");
            QTest::keyClicks(child<QComboBox>(d, "DBComboBox2"), "M");
            QTest::mouseClick(child<QPushButton>(d, "BtnOK"), Qt::LeftButton);
        });
        const std::optional<TagRecord> made = TagDialog::edit(nullptr, newTagRecord());
        QVERIFY(made);
        QVERIFY(made->adjustment);
        QCOMPARE(made->kind(), TagRecord::Kind::TimeAdjustment);
        QCOMPARE(made->name, QStringLiteral("Break"));
        QCOMPARE(made->image, kLastTagImage);
        QCOMPARE(made->operation, QStringLiteral("Subtract"));
        QCOMPARE(made->amount, std::optional<int>(30));
        QCOMPARE(made->unit, QStringLiteral("Minutes"));

        whenDialogShows([](TagDialog* d) {
            QTest::keyClicks(child<QLineEdit>(d, "DBEdit1"), "x");
            QTest::mouseClick(child<QPushButton>(d, "BtnCancel"), Qt::LeftButton);
        });
        // Cancel returns no tag even after the name was changed.
        QVERIFY(!TagDialog::edit(nullptr, adjustmentTag()));
    }

    // Pressing an entry with any button and moving 5 pixels drags the tag as the board reads
    // it: its ID and its icon.
    void pressAndMoveDragsTheTag_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<int>("distance");
        QTest::addColumn<bool>("drags");
        QTest::newRow("left, 5 pixels") << Qt::LeftButton << 5 << true;
        QTest::newRow("right, 5 pixels") << Qt::RightButton << 5 << true;
        QTest::newRow("left, 4 pixels") << Qt::LeftButton << 4 << false;
    }
    void pressAndMoveDragsTheTag() {
        QFETCH(Qt::MouseButton, button);
        QFETCH(int, distance);
        QFETCH(bool, drags);
        PanelFixture f;
        f.add("Late", 24);
        f.add("Break", 28);
        QVERIFY(f.show());
        QSignalSpy started(f.feature, &TagsFeature::dragStarted);
        // A drag that runs is ended the way Escape ends it.
        QTimer whileDragging;
        whileDragging.setSingleShot(true);
        whileDragging.callOnTimeout([] {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, {});
            if (QWidget* focus = QApplication::focusWidget())
                QApplication::sendEvent(focus, &esc);
        });
        whileDragging.start(0);
        QWidget* entries = f.list->viewport();
        const QPoint at = f.list->entryRect(2).center();
        QTest::mousePress(entries, button, {}, at);
        const QPoint to = at + QPoint(0, distance);
        // The move holds the pressed button in its buttons state, so the list sees a move with
        // that button down.
        QMouseEvent move(QEvent::MouseMove, to, entries->mapToGlobal(to), Qt::NoButton, button, {});
        QApplication::sendEvent(entries, &move);
        auto* drag = f.list->findChild<QDrag*>();
        // With no QDrag child, fromMime gets nullptr and the test expects Kind::None.
        const DragSource carried = DragSource::fromMime(drag ? drag->mimeData() : nullptr);
        QTest::mouseRelease(entries, button, {}, to);
        if (!drags) {
            QCOMPARE(started.size(), 0);
            QCOMPARE(carried.kind, DragSource::Kind::None);
            return;
        }
        QCOMPARE(started.size(), 1);
        // The signal carries tag 2 and its image 28.
        QCOMPARE(started.at(0), (QVariantList{2, 28}));
        QCOMPARE(carried.kind, DragSource::Kind::TagEntry);
        QCOMPARE(carried.numericTag, 2);
        QCOMPARE(carried.imageIndex, 28);
    }

    // 200 tags scroll in the panel; a deleted tag's entry goes without moving the panel.
    void manyTagsScroll() {
        PanelFixture f;
        {
            // All 200 tags are added while a single changes() scope is held.
            const auto changes = f.schedule.changes();
            for (int i = 1; i <= 200; ++i)
                f.add(QStringLiteral("Tag %1").arg(i), kFirstTagImage + i % kTagImageCount);
        }
        QVERIFY(f.show());
        QCOMPARE(f.list->listModel()->rowCount(), 200);
        const QRect view = f.list->viewport()->rect();
        // At 72 pixels per entry, 200 entries are far taller than the 300-pixel window.
        QCOMPARE(f.list->entryRect(1).height(), 72);
        QVERIFY(!view.intersects(f.list->entryRect(200)));

        // Scrolls the list until tag 150's entry is inside the viewport.
        f.list->showTag(150);
        QVERIFY(view.contains(f.list->entryRect(150)));
        const int scrolled = f.list->verticalScrollBar()->value();
        QVERIFY(scrolled > 0);
        // Tag 200 sits below the view, so removing it must not change the scroll value.
        QVERIFY(deleteTag(f.schedule, 200));
        QCOMPARE(f.list->listModel()->rowCount(), 199);
        QCOMPARE(f.list->verticalScrollBar()->value(), scrolled);
        QVERIFY(view.contains(f.list->entryRect(150)));
    }
};

QTEST_MAIN(TestTagsUi)
#include "tst_tagsui.moc"
