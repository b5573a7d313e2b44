#include "HelpViewer.h"

#include <QFile>
#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>

static void initHelpResource() {
    Q_INIT_RESOURCE(boardhelp);
}

namespace rtb {

int helpTopicFor(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        bool ok = false;
        const int topic = w->property("helpContext").toInt(&ok);
        if (ok && topic > 0)
            return topic;
    }
    return 10;
}

QString HelpViewer::pageFor(int topic) {
    initHelpResource();
    const QString page = QStringLiteral(":/help/topic-%1.html").arg(topic);
    return QFile::exists(page) ? page : QStringLiteral(":/help/topic-10.html");
}

HelpViewer::HelpViewer(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QStringLiteral("Rotabeam Help"));
    auto* column = new QVBoxLayout(this);
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    m_browser->setOpenLinks(true);
    column->addWidget(m_browser);
    resize(560, 460);
}

void HelpViewer::openTopic(int topic) {
    m_topic = topic;
    m_browser->setSource(QUrl(QStringLiteral("qrc") + pageFor(topic)));
}

HelpViewer* HelpViewer::showTopic(int topic, QWidget* parent) {
    static QPointer<HelpViewer> viewer;
    if (!viewer) {
        viewer = new HelpViewer(parent);
        viewer->setAttribute(Qt::WA_DeleteOnClose);
    }
    viewer->openTopic(topic);
    viewer->show();
    viewer->raise();
    return viewer;
}

} // namespace rtb
