#include "app/ui/MainWindow.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Rotabeam"));
    QApplication::setApplicationDisplayName(QStringLiteral("Rotabeam"));
    rtb::MainWindow form;
    form.startUp();
    form.show();
    return app.exec();
}
