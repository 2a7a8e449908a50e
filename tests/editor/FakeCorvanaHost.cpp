/*
 * Logs the editor's calls and hands back scripted answers. A callback first goes through record,
 * which appends to _calls and returns the operation's name; that name is the key into _scripts,
 * both for valueOf, which answers on the spot, and for later, which answers through a future.
 * whenDue then picks the moment: queued in _held, after a timer, or at once. The value is read
 * when the call arrives, so a script changed afterwards does not touch an answer that is already
 * waiting.
 */
#include "FakeCorvanaHost.h"

#include "adapters/CvBaseAdapter.h"
#include "state/CorvanaController.h"
#include "views/nodes/CvImageNode.h"

#include <QDebug>
#include <QWidget>

#include <ostream>

namespace {

// Widgets and nodes convert to QObject * at the call, so the recorded variant has one type
// whatever the class. An expected HostCall has to wrap its pointer the same way.
QVariant objectOf(QObject *object)
{
    return QVariant::fromValue(object);
}

QVariant objectOf(CorvanaController &controller)
{
    return objectOf(static_cast<QObject *>(&controller));
}

// The pending creation as one text: its kind, then what it carries.
QString describe(const WillNewNodeInfo &info)
{
    // Parts that are absent leave no gap: a material with title T, child index 2 and source s.svg
    // reads as the stored kind name followed by "T 2 s.svg".
    QStringList parts{storedName(info.code)};
    if (info.shapeType)
        parts << storedName(*info.shapeType);
    if (info.image)
        parts << info.image->source;
    if (info.material)
        parts << info.material->group.title << QString::number(info.material->childIndex)
              << info.material->child.source;
    return parts.join(QLatin1Char(' '));
}

} // namespace

// GoogleTest finds this by argument-dependent lookup, so it has to stay in HostCall's own
// namespace, outside the unnamed one above.
void PrintTo(const HostCall &call, std::ostream *out)
{
    QString text;
    // The temporary QDebug is destroyed at the end of this statement, which flushes it, so text is
    // complete when the next line reads it.
    QDebug(&text) << call.operation << call.arguments;
    *out << text.toStdString();
}

// Returning the name lets callers nest this inside valueOf or later. As an argument it runs first,
// so a call is on the log before its answer is looked up, even if that answer is held.
QString FakeCorvanaHost::record(const char *operation, QVariantList arguments)
{
    const QString name = QString::fromLatin1(operation);
    _calls.append({name, std::move(arguments)});
    return name;
}

void FakeCorvanaHost::whenDue(const QString &operation, std::function<void()> give)
{
    // A hold takes precedence over the scripted delay, and release then gives the answer without
    // waiting that delay out.
    if (const auto held = _held.find(operation); held != _held.end()) {
        held->append(std::move(give));
        return;
    }
    const std::chrono::milliseconds delay = _scripts.value(operation).delay;
    // _timers is the context object: destroying it drops the pending timers along with the
    // promises they hold. With no delay the answer runs inside the call, so the caller receives a
    // future that is already finished.
    if (delay.count() > 0)
        QTimer::singleShot(delay, &_timers, std::move(give));
    else
        give();
}

void FakeCorvanaHost::release(const QString &operation)
{
    // take removes the entry before the first answer runs, so a call made from within an answer is
    // no longer held. For an operation that is not held it yields an empty list and nothing
    // happens.
    for (const std::function<void()> &give : _held.take(operation))
        give();
}

void FakeCorvanaHost::onPressedNewLabel(QWidget *context)
{
    record("onPressedNewLabel", {objectOf(context)});
}

void FakeCorvanaHost::onPressedOpenLabel(QWidget *context)
{
    record("onPressedOpenLabel", {objectOf(context)});
}

void FakeCorvanaHost::onPressedSave(QWidget *context)
{
    record("onPressedSave", {objectOf(context)});
}

void FakeCorvanaHost::onPressedSaveAsItem(int index)
{
    record("onPressedSaveAsItem", {index});
}

void FakeCorvanaHost::onPressedPrint(QWidget *context)
{
    record("onPressedPrint", {objectOf(context)});
}

QFuture<void> FakeCorvanaHost::onPressedLabelSetting(QWidget *context, CorvanaController &controller)
{
    return later<void>(record("onPressedLabelSetting", {objectOf(context), objectOf(controller)}));
}

void FakeCorvanaHost::onPressedOptions(QWidget *context)
{
    record("onPressedOptions", {objectOf(context)});
}

void FakeCorvanaHost::onPressedExit(QWidget *context)
{
    record("onPressedExit", {objectOf(context)});
}

QFuture<QStringList> FakeCorvanaHost::builderRecentlyOpened()
{
    return later<QStringList>(record("builderRecentlyOpened"));
}

void FakeCorvanaHost::onPressedRecentlyOpened(int index)
{
    record("onPressedRecentlyOpened", {index});
}

QStringList FakeCorvanaHost::builderHelpItems()
{
    return valueOf<QStringList>(record("builderHelpItems"));
}

void FakeCorvanaHost::templateSettingsChange(CorvanaController &controller)
{
    record("templateSettingsChange", {objectOf(controller)});
}

QFuture<bool> FakeCorvanaHost::onPressedChangeBackgroundImage(CorvanaController &controller)
{
    return later<bool>(record("onPressedChangeBackgroundImage", {objectOf(controller)}));
}

void FakeCorvanaHost::timeFormatNoneTip()
{
    record("timeFormatNoneTip");
}

QList<LabelTextFontGroup> FakeCorvanaHost::builderFontGroupList()
{
    return valueOf<QList<LabelTextFontGroup>>(record("builderFontGroupList"));
}

QWidget *FakeCorvanaHost::builderFontMenuFlyoutImage(CorvanaController &controller, const LabelTextFontListItem &item,
                                                     bool selected)
{
    const auto build = valueOf<CorvanaViewBuilder>(
        record("builderFontMenuFlyoutImage", {objectOf(controller), item.id(), selected}));
    // Without a script the builder is empty and a plain widget is returned, so the caller gets a
    // new widget rather than null.
    return build ? build() : new QWidget;
}

// Does not use later, because progress has to be reported before the future finishes. A null item
// is recorded with an empty id.
QFuture<void> FakeCorvanaHost::downloadFont(const LabelTextFontListItemPtr &item, DownloadProgress onProgress)
{
    const QString operation = record("downloadFont", {item ? item->id() : QString()});
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> future = promise->future();
    // The scripted states are reported in order and then the future finishes, all in one go.
    // Without a script the list is empty and onProgress is not called.
    whenDue(operation, [promise, onProgress, states = valueOf<QList<LabelDownLoadState>>(operation)] {
        for (LabelDownLoadState state : states)
            onProgress(QVariant(), state);
        promise->finish();
    });
    return future;
}

QList<HostCall> FakeCorvanaHost::requests() const
{
    QList<HostCall> requests;
    for (const HostCall &call : _calls) {
        // These literals must match the names passed to record; if one is renamed there alone, its
        // reads show up among the requests.
        if (call.operation != u"returnBottomBarPrinterSelectedIndex" && call.operation != u"builderFontGroupList")
            requests << call;
    }
    return requests;
}

std::optional<int> FakeCorvanaHost::returnBottomBarPrinterSelectedIndex()
{
    // The script must hold a std::optional<int>. A plain int would make any_cast throw
    // std::bad_any_cast.
    return valueOf<std::optional<int>>(record("returnBottomBarPrinterSelectedIndex"));
}

void FakeCorvanaHost::onChangeBottomBarPrinterIndex(int index)
{
    record("onChangeBottomBarPrinterIndex", {index});
}

QList<LabelTemplateShapeEntity> FakeCorvanaHost::rectangleSpecifications()
{
    return valueOf<QList<LabelTemplateShapeEntity>>(record("rectangleSpecifications"));
}

QList<LabelTemplateShapeEntity> FakeCorvanaHost::roundSpecifications()
{
    return valueOf<QList<LabelTemplateShapeEntity>>(record("roundSpecifications"));
}

QFuture<LabelNodePtr> FakeCorvanaHost::builderCustomNode(CvBaseAdapter &adapter, CorvanaController &controller,
                                                         QPointF offset, const WillNewNodeInfo &info)
{
    const QString operation = record("builderCustomNode",
                                     {storedName(adapter.code()), objectOf(controller), offset, describe(info)});
    // Tells an operation without a script from one set by answerNothing, which has an entry with
    // no value and so gives an empty node pointer. The interface's own answer bypasses whenDue, so
    // a hold has no effect on this operation unless it is scripted too.
    if (!_scripts.contains(operation))
        return CorvanaNodeDelegate::builderCustomNode(adapter, controller, offset, info);
    return later<LabelNodePtr>(operation);
}

QFuture<std::optional<WillNewNodeInfo>> FakeCorvanaHost::onPressedNewNodeBar(NodeCode code,
                                                                             CorvanaController &controller)
{
    return later<std::optional<WillNewNodeInfo>>(
        record("onPressedNewNodeBar", {storedName(code), objectOf(controller)}));
}

QFuture<QList<LabelMaterialGroup>> FakeCorvanaHost::builderMaterialGroup(CorvanaController &controller)
{
    return later<QList<LabelMaterialGroup>>(record("builderMaterialGroup", {objectOf(controller)}));
}

QFuture<QList<LabelMaterialGroup>> FakeCorvanaHost::builderSymbolGroup(CorvanaController &controller)
{
    return later<QList<LabelMaterialGroup>>(record("builderSymbolGroup", {objectOf(controller)}));
}

QFuture<QList<LabelMaterialGroupChild>> FakeCorvanaHost::builderMaterialChildren(CorvanaController &controller,
                                                                                 const LabelMaterialGroup &group,
                                                                                 int index)
{
    return later<QList<LabelMaterialGroupChild>>(
        record("builderMaterialChildren", {objectOf(controller), group.title, index}));
}

QFuture<QList<LabelMaterialGroupChild>> FakeCorvanaHost::builderSymbolChildren(CorvanaController &controller,
                                                                               const LabelMaterialGroup &group,
                                                                               int index)
{
    return later<QList<LabelMaterialGroupChild>>(
        record("builderSymbolChildren", {objectOf(controller), group.title, index}));
}

QFuture<void> FakeCorvanaHost::imageCrop(CorvanaController &controller, const std::shared_ptr<CvImageNode> &node)
{
    // The node is recorded by address alone, so a test compares which node was passed, not its
    // contents.
    return later<void>(record("imageCrop", {objectOf(controller), objectOf(node.get())}));
}

QFuture<void> FakeCorvanaHost::imageReplaceDataSource(CorvanaController &controller,
                                                      const std::shared_ptr<CvImageNode> &node)
{
    return later<void>(record("imageReplaceDataSource", {objectOf(controller), objectOf(node.get())}));
}
