/*
 * Tests EmployeeListModel, a Qt item model over the employee DataSet whose rows are a snapshot
 * taken by reload(). Each test builds a fixture table, attaches the model and, where it checks
 * structure, runs QAbstractItemModelTester over it. Changes to the table, its index or its filter
 * must not show until the next reload. A reload must send a single model reset, and must do
 * nothing while a record is being edited. makeCurrent moves the table's cursor to the record
 * behind a snapshot row, and currentRow reports where that cursor sits in the snapshot.
 */
#include "StaffFixture.h"
#include "staff/EmployeeListModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using namespace rtb;

namespace {

// Four employees added out of every order; Dee has left.
struct ListedStaff : StaffFixture {
    // Employees are added with IDs 3, 1, 4, 2, so insertion order differs from every index order.
    ListedStaff() {
        add("Cy", "Cole", "Server", 3);
        add("Ann", "Adams", "Cook", 1);
        add("Dee", "Dunn", "Cook", 4, true);
        add("Bob", "Baker", "Server", 2);
    }
};

// Collects the display text of column 0 for each row, in row order.
QStringList names(const QAbstractItemModel& model) {
    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row)
        shown << model.index(row, 0).data().toString();
    return shown;
}

// Every signal by which a model tells its views that something changed.
struct ChangeSpies {
    // Spy order matters: entry 0 watches modelReset, which changesWaitForReload checks on its own.
    QList<std::shared_ptr<QSignalSpy>> spies;
    explicit ChangeSpies(const QAbstractItemModel* m) {
        using M = QAbstractItemModel;
        spies = {std::make_shared<QSignalSpy>(m, &M::modelReset),
                 std::make_shared<QSignalSpy>(m, &M::dataChanged),
                 std::make_shared<QSignalSpy>(m, &M::rowsInserted),
                 std::make_shared<QSignalSpy>(m, &M::rowsRemoved),
                 std::make_shared<QSignalSpy>(m, &M::rowsMoved),
                 std::make_shared<QSignalSpy>(m, &M::layoutChanged)};
    }
    qsizetype total() const {
        qsizetype n = 0;
        for (const auto& spy : spies)
            n += spy->size();
        return n;
    }
};

} // namespace

class TestEmployeeListModel : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs an index name and an optional filter with the names expected after reload. By
    // position, cooks come before servers and ties go by name: Ann and Dee, then Bob and Cy.
    void rowsFollowTheViewOnReload_data() {
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("by name") << Schemas::kIndxName << ""
                                 << QStringList{"Ann Adams", "Bob Baker", "Cy Cole", "Dee Dunn"};
        QTest::newRow("by name, descending")
            << Schemas::kIndxNameDec << ""
            << QStringList{"Dee Dunn", "Cy Cole", "Bob Baker", "Ann Adams"};
        QTest::newRow("by position")
            << Schemas::kIndxLevel << ""
            << QStringList{"Ann Adams", "Dee Dunn", "Bob Baker", "Cy Cole"};
        QTest::newRow("current employees") << Schemas::kIndxName << "Terminated = False"
                                           << QStringList{"Ann Adams", "Bob Baker", "Cy Cole"};
        QTest::newRow("current cooks")
            << Schemas::kIndxLevelDec << "Terminated = False and Level = 'Cook'"
            << QStringList{"Ann Adams"};
        QTest::newRow("nobody") << Schemas::kIndxName << "Level = 'Host'" << QStringList{};
    }
    void rowsFollowTheViewOnReload() {
        QFETCH(QString, index);
        QFETCH(QString, filter);
        QFETCH(QStringList, shown);
        ListedStaff f;
        EmployeeListModel model(f.emp);
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Before the first reload the model holds no rows. The first reload shows the table in
        // insertion order because no index is set yet.
        QCOMPARE(model.rowCount(), 0);
        model.reload();
        const QStringList added{"Cy Cole", "Ann Adams", "Dee Dunn", "Bob Baker"};
        QCOMPARE(names(model), added);

        f.emp.setIndexName(index);
        if (!filter.isEmpty()) {
            f.emp.setFilter(filter);
            f.emp.setFiltered(true);
        }
        // Setting an index or filter changes nothing until reload. After it, the rows must match
        // the fixture's own walk of the table.
        QCOMPARE(names(model), added);
        model.reload();
        QCOMPARE(names(model), shown);
        QCOMPARE(names(model), f.listed());
    }

    void dataOfARow() {
        StaffFixture f;
        f.add("Ann", "Adams", "Cook", 11);
        f.add("Bob", "Baker", "Server", 12);
        // With no locate, this edit applies to the record last added, Bob. first() then goes to
        // Ann, the first record in insertion order.
        f.emp.edit();
        f.emp.setValue(u"Color", 0x0000FF);
        f.emp.setValue(u"CanWork", true);
        f.emp.setValue(u"Hours", 7.5);
        f.emp.post();
        f.emp.first();
        f.emp.edit();
        f.emp.clearValue(u"CanWork");
        f.emp.post();
        EmployeeListModel model(f.emp);
        model.reload();
        QCOMPARE(model.rowCount(), 2);
        const QModelIndex ann = model.index(0);
        const QModelIndex bob = model.index(1);
        QCOMPARE(bob.data(Qt::DisplayRole), QVariant("Bob Baker"));
        QCOMPARE(bob.data(EmployeeListModel::PositionRole), QVariant("Server"));
        QCOMPARE(bob.data(EmployeeListModel::HoursRole), QVariant("7.5"));
        QCOMPARE(bob.data(EmployeeListModel::BarColorRole), QVariant(0x0000FF));
        QCOMPARE(bob.data(EmployeeListModel::CanWorkRole), QVariant(true));
        QCOMPARE(bob.data(EmployeeListModel::EmployeeIdRole), QVariant(12));
        QCOMPARE(bob.data(Qt::ToolTipRole), QVariant(EmployeeList::kHoursHint));
        QCOMPARE(ann.data(EmployeeListModel::HoursRole), QVariant("0"));
        QCOMPARE(ann.data(EmployeeListModel::BarColorRole), QVariant(EmployeeList::kEmptyBarColor));
        QVERIFY(!ann.data(EmployeeListModel::CanWorkRole).isValid());
        QCOMPARE(ann.data(EmployeeListModel::EmployeeIdRole), QVariant(11));
        // Roles the model does not serve, and rows past the end, give invalid variants.
        QVERIFY(!ann.data(Qt::DecorationRole).isValid());
        QVERIFY(!model.index(2).data().isValid());
    }

    void changesWaitForReload() {
        ListedStaff f;
        EmployeeListModel model(f.emp);
        model.reload();
        const ChangeSpies spies(&model);
        // The table is changed in several ways at once: a new employee, a rename with new hours, a
        // removal and a new index.
        f.add("Eve", "Evans", "Cook", 5);
        QVERIFY(f.emp.locate(u"ID", 3));
        f.emp.edit();
        f.emp.setValue(u"FName", QStringLiteral("Cyd"));
        f.emp.setValue(u"Hours", 12);
        f.emp.post();
        QVERIFY(f.emp.locate(u"ID", 1));
        f.emp.remove();
        f.emp.setIndexName(Schemas::kIndxName);
        // Reading rows walks nothing: the model shows what it read last.
        QCOMPARE(names(model), (QStringList{"Cy Cole", "Ann Adams", "Dee Dunn", "Bob Baker"}));
        QCOMPARE(model.index(0).data(EmployeeListModel::HoursRole), QVariant("0"));
        QCOMPARE(spies.total(), 0);

        model.reload();
        // The reload must send exactly one modelReset and no row or data signals. The new order is
        // by name, with Ann gone and Eve added.
        QCOMPARE(spies.spies.at(0)->size(), 1);
        QCOMPARE(spies.total(), 1);
        QCOMPARE(names(model), (QStringList{"Bob Baker", "Cyd Cole", "Dee Dunn", "Eve Evans"}));
        QCOMPARE(model.index(1).data(EmployeeListModel::HoursRole), QVariant("12"));
    }

    void reloadWaitsForTheEditToBeStored() {
        ListedStaff f;
        EmployeeListModel model(f.emp);
        model.reload();
        const ChangeSpies spies(&model);
        QVERIFY(f.emp.locate(u"ID", 1));
        f.emp.edit();
        f.emp.setValue(u"FName", QStringLiteral("Anna"));
        // This reload happens while the record is still in Edit state. It must send nothing, leave
        // the edit open and keep showing the old name.
        model.reload();
        QCOMPARE(spies.total(), 0);
        QCOMPARE(f.emp.state(), DataSet::State::Edit);
        QCOMPARE(model.index(1).data(), QVariant("Ann Adams"));
        f.emp.post();
        model.reload();
        QCOMPARE(model.index(1).data(), QVariant("Anna Adams"));
        // Ann is row 1 in insertion order (Cy, Ann, Dee, Bob), so the posted record is still
        // current there.
        QCOMPARE(model.currentRow(), 1);
    }

    void makeCurrentMovesTheTable() {
        ListedStaff f;
        f.emp.setIndexName(Schemas::kIndxName);
        QVERIFY(f.emp.locate(u"ID", 3));
        EmployeeListModel model(f.emp);
        // Before any reload there is no snapshot, so currentRow is -1. After it, Cy (ID 3) is row
        // 2 of the name order.
        QCOMPARE(model.currentRow(), -1);
        model.reload();
        QCOMPARE(model.currentRow(), 2);
        QCOMPARE(f.emp.asInteger(u"ID"), 3);

        QVERIFY(model.makeCurrent(1));
        QCOMPARE(f.emp.asInteger(u"ID"), 2);
        QCOMPARE(model.currentRow(), 1);
        // Rows outside 0..3 are refused and leave the cursor on Bob.
        QVERIFY(!model.makeCurrent(-1));
        QVERIFY(!model.makeCurrent(4));
        QCOMPARE(f.emp.asInteger(u"ID"), 2);

        // A record being edited keeps the table where it is.
        f.emp.edit();
        QVERIFY(!model.makeCurrent(0));
        QCOMPARE(f.emp.state(), DataSet::State::Edit);
        f.emp.cancel();
        QCOMPARE(f.emp.asInteger(u"ID"), 2);

        // An employee filtered away since the last reload cannot be made current.
        f.emp.setFilter(QStringLiteral("Terminated = False"));
        f.emp.setFiltered(true);
        const int before = f.emp.asInteger(u"ID");
        // Row 3 is Dee, who left and is now filtered out, so she cannot be made current.
        QVERIFY(!model.makeCurrent(3));
        QCOMPARE(f.emp.asInteger(u"ID"), before);
        QCOMPARE(model.currentRow(), 1);
        // The rows still in the view are found by their record, wherever the view put them.
        f.emp.setIndexName(Schemas::kIndxNameDec);
        // Row 0 of the last snapshot is Ann, even though the descending index now puts her last.
        QVERIFY(model.makeCurrent(0));
        QCOMPARE(f.emp.asInteger(u"ID"), 1);
    }

    // After the table is closed, reload gives an empty snapshot with no current row, and
    // makeCurrent refuses row 0.
    void closedTableListsNobody() {
        ListedStaff f;
        EmployeeListModel model(f.emp);
        model.reload();
        QCOMPARE(model.rowCount(), 4);
        f.emp.close();
        model.reload();
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.currentRow(), -1);
        QVERIFY(!model.makeCurrent(0));
    }
};

QTEST_GUILESS_MAIN(TestEmployeeListModel)
#include "tst_employeelistmodel.moc"
