#include "shell/ui/RunHandler.h"

#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <stdexcept>

using namespace rtb;

class TestRunHandler : public QObject {
    Q_OBJECT

private slots:
    void refusalIsShownOverTheParent() {
        QApplication::setApplicationName("Rotabeam Test");
        QWidget window;
        window.show();
        QString title, text;
        QWidget* parent = nullptr;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // The box is modal: it is read and closed from the event loop it runs.
        QTimer watch;
        watch.setInterval(5);
        connect(&watch, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                title = box->windowTitle();
                text = box->text();
                parent = box->parentWidget();
                icon = box->icon();
                box->accept();
            }
        });
        watch.start();
        bool after = false;
        const bool ran = runHandler(&window, [&] {
            throw DataError(QStringLiteral("Could not append a new record"));
            after = true;
        });
        QVERIFY(!ran);
        QVERIFY(!after);
        QCOMPARE(text, QStringLiteral("Could not append a new record"));
        QCOMPARE(title, QStringLiteral("Rotabeam Test"));
        QCOMPARE(parent, &window);
        QCOMPARE(icon, QMessageBox::Warning);

        text.clear();
        int runs = 0;
        QVERIFY(runHandler(&window, [&] { ++runs; }));
        QCOMPARE(runs, 1);
        QVERIFY(text.isEmpty()); // a box would have run, and been read, inside runHandler
    }

    void otherExceptionsAreNotUserMessages() {
        // Only a DataError carries text for the user; anything else is a fault and goes on.
        QVERIFY_THROWS_EXCEPTION(std::logic_error,
                                 runHandler(nullptr, [] { throw std::logic_error("bug"); }));
    }
};

QTEST_MAIN(TestRunHandler)
#include "tst_runhandler.moc"
