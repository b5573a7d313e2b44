/*
 * Tests what dropping employees, position templates and tags onto board items does to the item's
 * notes, images and tag list, and to the hours table. DropFixture extends PlacingFixture with
 * twelve tags and helpers to make an open slot, drop a tag and read items and hours rows. Each
 * test builds its own fixture, so no state is shared between tests.
 */
#include "PlacingFixture.h"
#include "board/ItemDrops.h"
#include "data/DataError.h"

#include <QtTest>

using namespace rtb;
using namespace rtb::test;

namespace {

const QDate kMon = BoardFixture::monday();

// A board whose tags 1 to 12 exist: 5 (note, subtract 30 minutes), 7, 9 and 12 have notes.
struct DropFixture : PlacingFixture {
    DropFixture() {
        for (int id = 1; id <= 12; ++id) {
            tags.append();
            tags.setValue(u"Name", QStringLiteral("Tag %1").arg(id));
            tags.setValue(u"Description", QStringLiteral("Tag"));
            // Each tag's image is its ID plus 21, and dropTag passes the same sum, e.g. tag 5 has
            // image 26.
            tags.setValue(u"Image", 21 + id);
            tags.setValue(u"Type", id == 5);
            if (id == 5 || id == 7 || id == 9 || id == 12)
                tags.setValue(u"Note", QStringLiteral("Note %1").arg(id));
            // Only tag 5 has an adjustment. The rows show it takes half an hour off the hours: 8
            // becomes 7.5.
            if (id == 5) {
                tags.setValue(u"Adjustment1", QStringLiteral("Subtract"));
                tags.setValue(u"Adjustment2", 30);
                tags.setValue(u"Adjustment3", QStringLiteral("Minutes"));
            }
            tags.post();
        }
    }
    // An open slot for `position`, Monday 09:00 to 17:00, with `tagList`.
    int addSlot(const QString& position, const QString& tagList = QStringLiteral("PlannerItem0")) {
        const DragSource pos = DragSource::positionTemplate(position);
        // The template is dragged over the board before it is dropped on cell (0, 18).
        placing->dragOver(pos, true, nullptr);
        placing->dropOnCell(pos, 0, 18);
        const int id = idOf(-1);
        // The tag list is set on the model's item, then updateItem is called with its ID.
        model().itemById(id)->tagList = tagList;
        model().updateItem(id);
        return id;
    }
    void dropTag(int tagId, int itemId) {
        dropOnItem(*board, DragSource::tagEntry(tagId, 21 + tagId), itemId);
    }
    // std::as_const makes the call use the const overload of itemById.
    const PlannerItem& item(int id) { return *std::as_const(model()).itemById(id); }
    QString hoursTagsOf(const QString& key) {
        // The placeholder text lets a comparison show when no hours row exists.
        return hoursRowOf(key) ? hours.asString(u"Tags") : QStringLiteral("(no row)");
    }
};

} // namespace

class TestItemDrops : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A Cook dropped on a Host slot: the shift takes the employee's colour, gets an hours row of 8
    // hours and adds 8 to the employee's total.
    void employeeFillsASlotOfAnotherPosition() {
        DropFixture f;
        f.addEmp(4, "Cook");
        f.emp.locate(u"ID", 4);
        f.emp.edit();
        f.emp.setValue(u"Color", 0x0000FF);
        f.emp.post();
        const int slot = f.addSlot("Host");
        dropOnItem(*f.board, DragSource::employee(4), slot);
        const PlannerItem& shift = f.item(slot);
        QCOMPARE(shift.notes, QStringList{"F4 L4"});
        QCOMPARE(shift.employeeId, 4);
        QCOMPARE(shift.layer, 1); // the cook's bit, not the host's
        QCOMPARE(shift.trackColor, 0x0000FF);
        QCOMPARE(shift.captionBkg, kDefaultCaptionColor);
        QVERIFY(f.hoursRowOf(shift.key));
        QCOMPARE(f.hours.asFloat(u"Hours"), 8.0);
        QCOMPARE(f.hoursOf(4), 8.0f);
    }

    void slotWithTagsFilledByAnEmployee() {
        DropFixture f;
        f.addEmp(4, "Cook");
        f.emp.locate(u"ID", 4);
        // Of tags 3 and 7 only 7 has a note, so one note is added. The hours row takes the slot's
        // tag list.
        const int slot = f.addSlot("Cook", "3,7");
        dropOnItem(*f.board, DragSource::employee(4), slot);
        QCOMPARE(f.item(slot).notes, (QStringList{"F4 L4", "Note 7"}));
        QCOMPARE(f.hoursTagsOf(f.item(slot).key), QStringLiteral("3,7"));
    }

    // The first dropped tag's image becomes imageId (5 → 26, 12 → 33, 7 → 28). Later tags go to
    // imageIndexList (9 → 30). A tag dropped twice is added twice.
    void tagsOnAShift_data() {
        QTest::addColumn<QList<int>>("dropped");
        QTest::addColumn<QString>("tagList");
        QTest::addColumn<QStringList>("notes");
        QTest::addColumn<int>("image");
        QTest::addColumn<QList<int>>("moreImages");
        QTest::addColumn<float>("total");
        QTest::newRow("tag 5 on an untagged shift")
            << QList<int>{5} << "5" << QStringList{"F4 L4", "Note 5"} << 26 << QList<int>{} << 7.5f;
        QTest::newRow("tag 12 then 9")
            << QList<int>{12, 9} << "12,9" << QStringList{"F4 L4", "Note 12", "Note 9"} << 33
            << QList<int>{30} << 8.0f;
        QTest::newRow("the same tag twice")
            << QList<int>{7, 7} << "7,7" << QStringList{"F4 L4", "Note 7", "Note 7"} << 28
            << QList<int>{28} << 8.0f;
    }
    void tagsOnAShift() {
        QFETCH(QList<int>, dropped);
        QFETCH(QString, tagList);
        QFETCH(QStringList, notes);
        QFETCH(int, image);
        QFETCH(QList<int>, moreImages);
        QFETCH(float, total);
        DropFixture f;
        f.addEmp(4, "Cook");
        f.board->startUp();
        const int shift = f.addShift(4, at(kMon, 9), at(kMon, 17));
        for (int tag : dropped)
            f.dropTag(tag, shift);
        const PlannerItem& item = f.item(shift);
        QCOMPARE(item.tagList, tagList);
        QCOMPARE(item.notes, notes);
        QCOMPARE(item.imageId, image);
        QCOMPARE(item.imageIndexList, moreImages);
        QCOMPARE(f.hoursTagsOf(item.key), tagList);
        QCOMPARE(f.hoursOf(4), total);
    }

    void aTagListThatWouldNotFitIsRefused() {
        // Four one-digit tags fill the eight stored characters but one: a fifth would be cut
        // to "1,2,3,4," and lose its ID, so the drop is refused and nothing changes.
        DropFixture f;
        f.addEmp(4, "Cook");
        f.board->startUp();
        const int shift = f.addShift(4, at(kMon, 9), at(kMon, 17));
        for (int tag : {1, 2, 3, 4})
            f.dropTag(tag, shift);
        QCOMPARE(f.item(shift).tagList, QStringLiteral("1,2,3,4"));
        const QStringList before = f.item(shift).notes;
        QVERIFY_THROWS_EXCEPTION(DataError, f.dropTag(5, shift));
        QCOMPARE(f.item(shift).tagList, QStringLiteral("1,2,3,4"));
        QCOMPARE(f.item(shift).notes, before);
        QCOMPARE(f.hoursTagsOf(f.item(shift).key), QStringLiteral("1,2,3,4"));
        // 8 hours remain, so tag 5's half-hour subtraction did not happen.
        QCOMPARE(f.hoursOf(4), 8.0f);
    }

    void tagOnASlotTouchesNoHoursRow() {
        DropFixture f;
        const int slot = f.addSlot("Cook");
        f.dropTag(5, slot);
        QCOMPARE(f.item(slot).tagList, QStringLiteral("5"));
        QCOMPARE(f.item(slot).notes.last(), QStringLiteral("Note 5"));
        QCOMPARE(f.item(slot).imageId, 26);
        // An open slot has no employee, and no hours row is made for it.
        QCOMPARE(f.hours.recordCount(), 0);
    }

    void otherDropsChangeNothing() {
        DropFixture f;
        f.addEmp(4, "Cook");
        f.board->startUp();
        const int shift = f.addShift(4, at(kMon, 9), at(kMon, 17));
        const PlannerItem before = f.item(shift);
        dropOnItem(*f.board, DragSource::employee(4), shift); // a shift is no open slot
        dropOnItem(*f.board, DragSource::positionTemplate("Cook"), shift);
        dropOnItem(*f.board, DragSource::tagEntry(99, 22), shift); // no such tag
        QCOMPARE(f.item(shift).notes, before.notes);
        QCOMPARE(f.item(shift).tagList, before.tagList);
        // The only hours row is the one for the shift; none of the drops added another.
        QCOMPARE(f.hours.recordCount(), 1);
    }

    void tagListPieces_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("expected");
        // The default name counts as an empty list. Tags are joined with commas.
        QTest::newRow("default name") << "PlannerItem0" << 5 << "5";
        QTest::newRow("empty") << "" << 5 << "5";
        QTest::newRow("one tag") << "3" << 12 << "3,12";
    }
    void tagListPieces() {
        QFETCH(QString, list);
        QFETCH(int, tag);
        QFETCH(QString, expected);
        QCOMPARE(appendedTagList(list, tag), expected);
    }
};

QTEST_GUILESS_MAIN(TestItemDrops)
#include "tst_itemdrops.moc"
