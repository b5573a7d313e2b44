#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

class QKeyEvent;
class QLabel;
class QLayout;
class QWidget;

namespace rtb {

class Ribbon;

// The ribbon's keyboard access, as office ribbons have it. Alt pressed and released alone, or
// F10, shows key tips over the application button and the page tabs; typing one opens that page
// (or the menu) and shows the tips of the page's commands; typing a command's tip runs it, or
// puts the focus into its box. Alt held with a letter does the same as Alt and then the letter.
// Esc goes back one step; a click, another window or Alt again ends it. The tips come from what
// each command declares (its "keyTip", its caption's "&" letter), made unique per page.
class RibbonKeyTips : public QObject {
    Q_OBJECT

public:
    explicit RibbonKeyTips(Ribbon* ribbon);
    ~RibbonKeyTips() override;

    // The captions of labels and check boxes in `content` keep their "&" letter for the key tips
    // but no longer show or answer it themselves: in the ribbon Alt and a letter go to the tips.
    static void takeOverMnemonics(QWidget* content);

    bool shown() const { return m_level != Level::Off; }
    // The tips on show, for the page tabs or the commands of the current page.
    QStringList shownTips() const;
    // Every tip of the current step, also of commands scrolled out of view, and what each is
    // on (a command's widget; the tab bar for a page).
    QStringList tips() const { return m_tips; }
    QList<QWidget*> tipWidgets() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Level { Off, Pages, Commands };
    struct Target {
        QWidget* widget = nullptr;
        QString caption;
        QString declared;
        bool primary = false;
        std::function<void()> run;
    };

    bool handleKey(QKeyEvent* event);
    void showPages();
    void showCommands(int page);
    void show(Level level, const QList<Target>& targets);
    void hide();
    void type(QChar c);
    void updateBadges();
    void back();
    QList<Target> pageTargets(int page) const;
    void collect(QLayout* layout, QWidget* page, QList<Target>& targets) const;
    void collect(QWidget* widget, QWidget* page, QList<Target>& targets) const;
    bool forThisWindow(QObject* receiver) const;
    bool onShow(QWidget* anchor) const;

    Ribbon* m_ribbon;
    Level m_level = Level::Off;
    QList<Target> m_targets;
    QStringList m_tips;
    QString m_typed;
    QList<QPointer<QLabel>> m_badges;
    bool m_altAlone = false; // Alt is down and nothing else happened since
};

} // namespace rtb
