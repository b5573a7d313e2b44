/*
 * Finds a widget's topic by walking up its parents, and maps a topic to an HTML page in the
 * compiled help resource, with the main topic's page when the topic has none. All topics share one
 * viewer dialog, which is made on demand and reused.
 */
#include "HelpViewer.h"

#include "shell/ui/HelpContext.h"

#include <QAction>
#include <QFile>
#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>

static void initHelpResource() {
    // Qt's resource initialisation macro cannot be used inside a namespace, so it sits in this
    // file-level function.
    Q_INIT_RESOURCE(RTBHelp);
}

namespace rtb {

int helpTopicFor(const QWidget* widget) {
    // A topic of 0 means none of its own, so the walk goes on to the parent.
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (const int topic = ownHelpTopic(w))
            return topic;
    return kMainHelpTopic;
}

int helpTopicFor(const QAction* action, const QWidget* shownIn) {
    if (const int topic = ownHelpTopic(action))
        return topic;
    // An action without its own topic takes the topic of the widget it is shown in.
    return helpTopicFor(shownIn);
}

bool HelpViewer::hasPage(int topic) {
    initHelpResource();
    return QFile::exists(QStringLiteral(":/RTBHelp/topic-%1.html").arg(topic));
}

QString HelpViewer::pageFor(int topic) {
    // For example topic 42 without topic-42.html opens the main topic's page.
    return QStringLiteral(":/RTBHelp/topic-%1.html").arg(hasPage(topic) ? topic : kMainHelpTopic);
}

HelpViewer::HelpViewer(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QStringLiteral("RTBHelp"));
    auto* column = new QVBoxLayout(this);
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    // Links inside a page open in the same browser.
    m_browser->setOpenLinks(true);
    column->addWidget(m_browser);
    resize(560, 460);
}

void HelpViewer::openTopic(int topic) {
    m_topic = topic;
    // The prefix turns ":/RTBHelp/topic-N.html" into the URL "qrc:/RTBHelp/topic-N.html".
    m_browser->setSource(QUrl(QStringLiteral("qrc") + pageFor(topic)));
}

HelpViewer* HelpViewer::showTopic(int topic, QWidget* parent) {
    // Becomes null when the viewer closes, since it is deleted on close; the next call then makes
    // a new one.
    static QPointer<HelpViewer> viewer;
    if (!viewer) {
        viewer = new HelpViewer(parent);
        viewer->setAttribute(Qt::WA_DeleteOnClose);
    } else if (viewer->parentWidget() != parent) {
        // A modal dialog blocks every window but its own; the viewer moves over it.
        viewer->setParent(parent, viewer->windowFlags());
    }
    viewer->openTopic(topic);
    viewer->show();
    // Brings a viewer already open behind other windows to the front.
    viewer->raise();
    return viewer;
}

} // namespace rtb
