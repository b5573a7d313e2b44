#pragma once

#include <QDialog>

class QAction;
class QTextBrowser;
class QWidget;

namespace rtb {

// The main window's topic: the contents page.
inline constexpr int kMainHelpTopic = 10;

// The topic number for a control: its own "helpContext", else its parents', else the main one.
int helpTopicFor(const QWidget* widget);
// The topic of a command: its own, else that of the menu or control it is shown in.
int helpTopicFor(const QAction* action, const QWidget* shownIn);

// The help collection "RTBHelp": one HTML page per topic, shown by topic number.
class HelpViewer : public QDialog {
    Q_OBJECT

public:
    explicit HelpViewer(QWidget* parent = nullptr);
    // Shows the page of a topic; a topic without a page of its own shows the main page.
    void openTopic(int topic);
    int topic() const { return m_topic; }
    // The one viewer, over `parent` (a dialog open at the time, so that the viewer is not
    // blocked by it).
    static HelpViewer* showTopic(int topic, QWidget* parent);
    static QString pageFor(int topic);
    // Whether the collection holds a page of its own for `topic`.
    static bool hasPage(int topic);

private:
    QTextBrowser* m_browser;
    int m_topic = kMainHelpTopic;
};

} // namespace rtb
