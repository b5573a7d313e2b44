/*
 * Creates the cut, copy and paste actions for board items and moves items between BoardPlacing and
 * the system clipboard under the MimeTypes::kBoardItem format. Each action is also recorded as a
 * ribbon entry. updateEnabled recomputes their enabled state on every planner model change, on
 * every clipboard change and after each command.
 */
#include "PlannerEditCommands.h"

#include "board/BoardClipboard.h"
#include "board/BoardPlacing.h"
#include "data/MimeTypes.h"
#include "shell/ui/RunHandler.h"

#include "shell/ui/CommandIcons.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QWidget>

namespace rtb {

namespace {

// Help topic number placed on each action's help context property.
constexpr int kPlannerEditHelp = 560;

QByteArray clipboardItem() {
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    // No clipboard data, or data without the board item format, gives an empty array.
    if (!mime || !mime->hasFormat(MimeTypes::kBoardItem))
        return {};
    return mime->data(MimeTypes::kBoardItem);
}

void putOnClipboard(const QByteArray& item) {
    // The clipboard takes ownership of the new mime data and replaces what it held.
    auto* mime = new QMimeData;
    mime->setData(MimeTypes::kBoardItem, item);
    QApplication::clipboard()->setMimeData(mime);
}

} // namespace

PlannerEditCommands::PlannerEditCommands(BoardPlacing& placing, QWidget* window)
    : QObject(window), m_placing(placing), m_window(window) {
    m_cut = makeAction(QStringLiteral("PlannerCut1"), QStringLiteral("&Cut Planner Item"),
                       QStringLiteral("Cut"),
                       QStringLiteral("Cut a scheduled item from the schedule."));
    m_copy = makeAction(QStringLiteral("PlannerCopy1"), QStringLiteral("C&opy Planner Item"),
                        QStringLiteral("Copy"),
                        QStringLiteral("Copy a scheduled item from the schedule."));
    m_paste = makeAction(QStringLiteral("PlannerPaste1"), QStringLiteral("&Paste Planner Item"),
                         QStringLiteral("Paste"), QStringLiteral("Paste an item to the schedule."));
    m_cut->setIcon(commandIcon(QStringLiteral("cut")));
    m_copy->setIcon(commandIcon(QStringLiteral("copy")));
    m_paste->setIcon(commandIcon(QStringLiteral("paste")));
    connect(m_cut, &QAction::triggered, this, &PlannerEditCommands::cutItem);
    connect(m_copy, &QAction::triggered, this, &PlannerEditCommands::copyItem);
    connect(m_paste, &QAction::triggered, this, &PlannerEditCommands::pasteItem);

    connect(&m_placing.board().planner(), &PlannerModel::changed, this,
            &PlannerEditCommands::updateEnabled);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this,
            &PlannerEditCommands::updateEnabled);
    // Sets the initial state before any signal has arrived.
    updateEnabled();
}

QAction* PlannerEditCommands::makeAction(const QString& name, const QString& text,
                                         const QString& tipTitle, const QString& tipText) {
    auto* a = new QAction(text, this);
    a->setObjectName(name);
    a->setProperty(kHelpContext, kPlannerEditHelp);
    a->setStatusTip(tipText);
    // The tooltip is rich text: the title in bold, the description on the next line.
    a->setToolTip(QStringLiteral("<b>%1</b><br>%2").arg(tipTitle, tipText));
    // Each action joins the "RGPlannerEdit" group, in creation order: cut, copy, paste.
    m_entries.append({QStringLiteral("RGPlannerEdit"), a, nullptr, false});
    return a;
}

QAction* PlannerEditCommands::action(const QString& objectName) const {
    for (QAction* a : {m_cut, m_copy, m_paste})
        if (a->objectName() == objectName)
            return a;
    // Any name other than those of the three actions gives nullptr.
    return nullptr;
}

void PlannerEditCommands::updateEnabled() {
    const bool selected = m_placing.hasSelection();
    m_cut->setEnabled(selected);
    m_copy->setEnabled(selected);
    // Only what reads as a board item counts; anything else under our type is not offered.
    m_paste->setEnabled(BoardClipboard::decode(clipboardItem()).has_value());
}

void PlannerEditCommands::cutItem() {
    // The cut runs inside runHandler with the window as parent; only a returned item reaches the
    // clipboard.
    runHandler(m_window, [this] {
        if (const auto item = m_placing.cutItem())
            putOnClipboard(*item);
    });
    // Rechecked at once, since a cut changes both the selection and the clipboard.
    updateEnabled();
}

void PlannerEditCommands::copyItem() {
    // Copy runs outside runHandler and writes to the clipboard only when an item is returned.
    if (const auto item = m_placing.copyItem())
        putOnClipboard(*item);
    updateEnabled();
}

void PlannerEditCommands::pasteItem() {
    // The raw clipboard bytes are passed as they are to BoardPlacing::pasteItem.
    runHandler(m_window, [this] { m_placing.pasteItem(clipboardItem()); });
    updateEnabled();
}

} // namespace rtb
