/*
 * One test opens the same temporary folders twice. Between the two starts it reads the stored
 * weekly limit straight from the schedule's ini file, so the check does not rest on what the
 * window alone reports.
 */
#include "TempAppFolders.h"
#include "app/ui/MainWindow.h"
#include "data/IniFile.h"

#include <QSpinBox>
#include <QtTest>

using namespace rtb;

class TestWeeklyLimitSetting : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The Settings page's spin box starts at 40 for a new schedule, is saved with the schedule
    // and shows the stored value when the schedule is opened again.
    void keptWithTheSchedule() {
        TempAppFolders folders;
        // The folder name matches the "Main Schedule" that the wizard answers give.
        const QString ini = folders.docs.path() + "/quillfen/rtb/Main Schedule/rtb.ini";
        const auto open = [] {
            auto form = std::make_unique<MainWindow>();
            form->runWizard = [] {
                return FirstRunAnswers{"Friday", QTime(0, 0), "Main Schedule"};
            };
            form->startUp();
            return form;
        };
        {
            // This window is destroyed at the end of the block, so the second start has only the
            // file to go by.
            auto form = open();
            auto* spin = form->findChild<QSpinBox*>("spinWeeklyLimit");
            QVERIFY(spin);
            QCOMPARE(spin->value(), 40);
            QCOMPARE(spin->minimum(), 0);
            QCOMPARE(spin->maximum(), 168);
            spin->setValue(25);
            QVERIFY(form->saveBeforeClose());
        }
        // The default of -1 is outside 0 to 168, so a missing key cannot pass as a stored value.
        QCOMPARE(IniFile(ini, IniFile::Mode::Memory)
                     .readInteger(QStringLiteral("ActionBar"), QStringLiteral("WeeklyLimit"), -1),
                 25);
        auto form = open();
        QCOMPARE(form->findChild<QSpinBox*>("spinWeeklyLimit")->value(), 25);
    }
};

QTEST_MAIN(TestWeeklyLimitSetting)
#include "tst_weeklylimitsetting.moc"
