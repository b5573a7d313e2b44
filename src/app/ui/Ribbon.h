#pragma once

#include "app/RibbonFit.h"

#include <QFrame>
#include <QIcon>
#include <QList>
#include <QString>

class QAction;
class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QMenu;
class QVBoxLayout;
class QScrollArea;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace rtb {

class RibbonKeyTips;

// A group of commands on a ribbon page, with its caption underneath. Features add their
// commands to the group they belong to; the group lays them out left to right. When the page
// is short of room the group shows its buttons smaller, or folds into one drop-down button
// that opens its commands in a popup.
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

    // Shown on the drop-down button while the group is folded.
    void setIcon(const QIcon& icon);

    RibbonGroupSize groupSize() const { return m_size; }
    void setGroupSize(RibbonGroupSize size);
    // The group's width at each size.
    RibbonGroupWidths widths();
    // Shown in place of the commands while the group is folded.
    QToolButton* dropDownButton() const { return m_dropDown; }
    // The commands, on the group or in the drop-down's popup.
    QWidget* content() const { return m_content; }

private:
    enum class Kind { Large, Small, Widget };
    struct Item {
        Kind kind;
        QWidget* widget;
    };
    void arrange(RibbonGroupSize size);
    void fold(bool folded);
    // The margins and frame around the commands.
    int edgeWidth() const;

    QString m_caption;
    QWidget* m_content;
    QHBoxLayout* m_row;
    QVBoxLayout* m_outer;
    QLabel* m_captionLabel;
    QToolButton* m_dropDown;
    QMenu* m_popup;
    QWidget* m_popupHost;
    QList<Item> m_items;
    RibbonGroupSize m_size = RibbonGroupSize::Large;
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
    // Sizes the groups of every page to the ribbon's width.
    void fitGroups();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scheduleFit();

    QToolButton* m_appButton;
    QToolButton* m_helpButton;
    QMenu* m_appMenu;
    QTabBar* m_tabs;
    QStackedWidget* m_pages;
    QList<QHBoxLayout*> m_pageLayouts;
    QScrollArea* m_scroller;
    RibbonKeyTips* m_keyTips;
    // The groups' widths per page, measured again when a page's content changes.
    QList<QList<RibbonGroupWidths>> m_widths;
    bool m_fitting = false;
    bool m_fitPending = false;
};

} // namespace rtb
