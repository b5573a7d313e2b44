#pragma once

#include <QFrame>
#include <QList>
#include <QString>

class QAction;
class QHBoxLayout;
class QMenu;
class QScrollArea;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace rtb {

class RibbonKeyTips;

// A group of commands on a ribbon page, with its caption underneath. Features add their
// commands to the group they belong to; the group lays them out left to right.
class RibbonGroup : public QFrame {
    Q_OBJECT

public:
    RibbonGroup(const QString& caption, QWidget* parent = nullptr);
    QString caption() const { return m_caption; }

    // A large button: icon above its caption.
    QToolButton* addLargeButton(QAction* action);
    // A column of up to three small buttons (icon beside caption); a new column starts when
    // the last one is full.
    QToolButton* addSmallButton(QAction* action);
    // Labels and check boxes of `widget` keep their "&" letters for the key tips only.
    void addWidget(QWidget* widget);

private:
    QString m_caption;
    QHBoxLayout* m_content;
    QWidget* m_smallColumn = nullptr;
    int m_smallCount = 0;
};

// The ribbon: an application menu button, page tabs and the pages with their groups.
class Ribbon : public QFrame {
    Q_OBJECT

public:
    explicit Ribbon(QWidget* parent = nullptr);

    QMenu* applicationMenu() const { return m_appMenu; }
    QToolButton* applicationButton() const { return m_appButton; }
    // The help button at the right of the page tabs.
    QToolButton* helpButton() const { return m_helpButton; }

    int addPage(const QString& caption);
    RibbonGroup* addGroup(int page, const QString& caption, const QString& objectName);
    RibbonGroup* group(const QString& objectName) const;
    QStringList pageCaptions() const;
    QList<RibbonGroup*> groups(int page) const;
    void setCurrentPage(int page);
    int currentPage() const;

    QTabBar* tabBar() const { return m_tabs; }
    QWidget* pageWidget(int page) const;
    // The part of the ribbon where the current page is seen (the page scrolls inside it).
    QWidget* pagesViewport() const;
    // Scrolls the page so that `widget` on it is seen.
    void ensureVisible(QWidget* widget);
    // Alt, F10 and the key tips.
    RibbonKeyTips* keyTips() const { return m_keyTips; }

private:
    QToolButton* m_appButton;
    QToolButton* m_helpButton;
    QMenu* m_appMenu;
    QTabBar* m_tabs;
    QStackedWidget* m_pages;
    QList<QHBoxLayout*> m_pageLayouts;
    QScrollArea* m_scroller;
    RibbonKeyTips* m_keyTips;
};

} // namespace rtb
