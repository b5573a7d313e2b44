#pragma once

#include <QDialog>

class QTextBrowser;
class QWidget;

namespace rtb {

// The topic number for a control: its own "helpContext", else its parents', else 10.
int helpTopicFor(const QWidget* widget);

// Our help pages, shown by topic number.
class HelpViewer : public QDialog {
    Q_OBJECT

public:
    explicit HelpViewer(QWidget* parent = nullptr);
    // Shows the page of a topic; a topic without a page of its own shows the main page.
    void openTopic(int topic);
    int topic() const { return m_topic; }
    static HelpViewer* showTopic(int topic, QWidget* parent);
    static QString pageFor(int topic);

private:
    QTextBrowser* m_browser;
    int m_topic = 10;
};

} // namespace rtb
