#include "app/ui/TForm2.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Rotabeam"));
    QApplication::setApplicationDisplayName(QStringLiteral("Rotabeam"));
    rtb::TForm2 form;
    form.FormCreate();
    form.show();
    return app.exec();
}
