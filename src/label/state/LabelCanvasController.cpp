/*
 * Runs an open label's tick, language, node building and clipboard on top of the base canvas
 * controller. The constructor installs the node reader and starts the timer last; timeouts are
 * then queued and come out as the tick signal. Building leaves date nodes a callback that rebuilds
 * them and asks for a repaint. Copy, cut and paste work on a list that several controllers may
 * share, while the paste count belongs to each controller. The string table is reached through one
 * shared delegate instance, so changing it affects more than this controller.
 */
#include "LabelCanvasController.h"

#include "LabelLocalizationsDelegate.h"
#include "NodeKey.h"
#include "node/LabelCanvasNode.h"
#include "node/LabelNodeReader.h"
#include "node/LvDateTimeNode.h"
#include "view/LabelInherited.h"

#include <QDebug>

LabelCanvasController::LabelCanvasController(const LabelControllerSettings &settings,
                                             std::unique_ptr<TickTimer> timer, QObject *parent)
    : InfiniteCanvasController(settings.circular, settings.sizeMm, parent)
    , _timer(timer ? std::move(timer) : std::make_unique<QtTickTimer>())
    , _nudgeStep(settings.nudgeStep)
    , _fontFolder(settings.fontFolder)
    , _backgroundColor(settings.backgroundColor)
    , _backgroundImage(settings.backgroundImage)
    , _clipboard(settings.clipboard ? settings.clipboard : std::make_shared<QList<CanvasNodePtr>>())
    , _locale(settings.locale)
{
    LabelCanvasNode::setDefaultJsonVersion(documentVersion());
    if (settings.showsLocaleStrings)
        LabelLocalizationsDelegate::instance().setCurrentString(std::nullopt, _locale);
    setNodeFactory(&LabelNodeReader::fromJson);
    _timer->start(tickPeriod, [this] { onTimer(); });
}

LabelCanvasController::~LabelCanvasController()
{
    dispose();
}

void LabelCanvasController::dispose()
{
    // The check lets the destructor call this again after an explicit dispose. Resetting the
    // pointer also marks the controller as disposed for a tick still in the queue.
    if (_timer) {
        _timer->stop();
        _timer.reset();
    }
    InfiniteCanvasController::dispose();
}

QList<InfiniteCanvasController::LateBuild> LabelCanvasController::buildEachNode(const QList<CanvasNodePtr> &nodes)
{
    const LabelInherited host(this);
    QList<LateBuild> late;
    // Walks a copy: a build notifies, and a listener may change the list.
    const QList<CanvasNodePtr> current = nodes;
    for (const CanvasNodePtr &node : current) {
        auto *label = dynamic_cast<LabelCanvasNode *>(node.get());
        if (!label)
            continue;
        if (auto *date = dynamic_cast<LvDateTimeNode *>(label)) {
            // Only the tick calls it, and the tick comes from this controller: both outlive the call.
            date->setRebuildCallback([this, date] {
                date->build(LabelInherited(this));
                emit redrawRequested();
            });
        }
        // Only builds still running are handed back, each with its node; one that finished at once
        // needs no waiting for.
        if (QFuture<void> built = label->build(host); !built.isFinished())
            late.append({node, std::move(built)});
    }
    return late;
}

void LabelCanvasController::onTimer()
{
    // A capture of the label images must see one moment: its ticks are dropped, not delayed.
    if (screenshotting())
        return;
    // Queued so that a listener disposing of the controller does not destroy the timer inside its
    // own callback. The timer is checked again on delivery, because dispose may have run in
    // between.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (_timer)
                emit tick();
        },
        Qt::QueuedConnection);
}

// A lookup that returns its own key counts as missing, and then the stored locale is used.
// Otherwise "en" and "US" make en_US, which is also stored and becomes the later fallback.
QLocale LabelCanvasController::locale()
{
    const QString languageKey = QStringLiteral("language_code");
    const QString countryKey = QStringLiteral("country_code");
    const QString language = vlTr(languageKey);
    const QString country = vlTr(countryKey);
    if (language == languageKey || country == countryKey)
        return _locale;
    _locale = QLocale(language + u'_' + country);
    return _locale;
}

void LabelCanvasController::setLocale(const QLocale &locale)
{
    // Stored before the notifications, so a listener asking for the locale already falls back to
    // the new one.
    _locale = locale;
    LabelLocalizationsDelegate &strings = LabelLocalizationsDelegate::instance();
    strings.setCurrentString(strings.stringFromLocale(locale), std::nullopt);
    notifyListeners();
    emit localeChanged();
}

// ---- clipboard

void LabelCanvasController::copy(const QList<CanvasNodePtr> &nodes)
{
    // The live nodes, not copies: a paste copies their state at paste time. Shared ownership keeps
    // them valid after their label is closed or they are deleted.
    *_clipboard = nodes;
    _pasteCount = 0;
    notifyListeners();
}

// Nodes are matched by key, not by pointer, and those kept stay in their order. The clipboard is
// filled first.
void LabelCanvasController::cut(const QList<CanvasNodePtr> &nodes)
{
    copy(nodes);
    QSet<QString> cutKeys;
    for (const CanvasNodePtr &node : nodes)
        cutKeys.insert(node->key());
    QList<CanvasNodePtr> kept;
    QList<CanvasNodePtr> removed;
    for (const CanvasNodePtr &node : this->nodes())
        (cutKeys.contains(node->key()) ? removed : kept).append(node);
    // The label's list is replaced before the nodes are disposed, so it does not hold disposed
    // ones.
    replaceNodes(kept);
    for (const CanvasNodePtr &node : std::as_const(removed))
        node->dispose();
    // Must follow copy, which sets 0. The first paste after a cut thus runs at -1 and the second
    // at 0, the count of a first paste after a copy.
    _pasteCount = -1;
    checkSelected();
    notifyListeners();
    addChangeStack(true);
}

// All copies are made before any is added, so a node that cannot be copied leaves the label, the
// selection and the paste count as they were.
std::optional<QString> LabelCanvasController::paste()
{
    QList<std::shared_ptr<LabelCanvasNode>> sources;
    for (const CanvasNodePtr &node : std::as_const(*_clipboard)) {
        if (auto label = std::dynamic_pointer_cast<LabelCanvasNode>(node))
            sources.append(std::move(label));
    }
    if (sources.isEmpty())
        return std::nullopt;

    // Consecutive keys from the current microseconds, reserved so no other node can take them.
    const std::int64_t first = NodeKey::reserve(static_cast<int>(sources.size()));
    QList<CanvasNodePtr> copies;
    KeySet keys;
    try {
        for (qsizetype i = 0; i < sources.size(); ++i) {
            const QString key = QString::number(first + i);
            copies.append(sources[i]->copy(*this, key));
            keys.insert(key);
        }
    } catch (const UnimplementedError &error) {
        const QString reason = QString::fromUtf8(error.what());
        qWarning().noquote() << "paste:" << reason;
        return reason;
    }
    addAll(copies);
    setSelection(keys);
    // Raised only after copying, so the copies are made while the count still tells the earlier
    // pastes.
    ++_pasteCount;
    return std::nullopt;
}
