#pragma once
// The editor's host in tests: both callback interfaces, recording every call with its arguments in
// order and answering each operation as the test scripted it: with a value, with nothing (none, an
// empty list, an empty view, or simply finished), either at once, after a delay, or held until the
// test releases it (to look at the editor while the host is still at work). An operation
// without a script answers nothing at once; the custom-node builder then keeps the interface's own
// answer. A scripted value has exactly the operation's answer type (std::optional<int> for the
// printer index, QList<LabelDownLoadState> for the progress a download reports, CorvanaViewBuilder
// for a font row's picture).

#include "delegate/CorvanaButtonDelegate.h"
#include "delegate/CorvanaNodeDelegate.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPromise>
#include <QString>
#include <QTimer>
#include <QVariantList>

#include <any>
#include <chrono>
#include <memory>
#include <optional>
#include <type_traits>

// Contexts, controllers and nodes are recorded as their QObject, kinds by their stored names,
// records by what tells them apart (a font by its id, a group by its title).
struct HostCall
{
    QString operation;
    QVariantList arguments = {};

    bool operator==(const HostCall &) const = default;
};

void PrintTo(const HostCall &call, std::ostream *out);

class FakeCorvanaHost : public CorvanaButtonDelegate, public CorvanaNodeDelegate
{
public:
    template <class T>
    void answer(const QString &operation, T value, std::chrono::milliseconds delay = {})
    {
        _scripts.insert(operation, Script{std::any(std::move(value)), delay});
    }
    void answerNothing(const QString &operation, std::chrono::milliseconds delay = {})
    {
        _scripts.insert(operation, Script{{}, delay});
    }
    // The answers of `operation` wait until `release`, which gives those asked for so far in order;
    // later ones come as scripted again. Answers still held die with the host, which cancels them.
    void hold(const QString &operation) { _held.insert(operation, {}); }
    void release(const QString &operation);

    const QList<HostCall> &calls() const { return _calls; }
    // The calls less the reads every rebuild of a bar makes (the status bar's printer index, the edit
    // tool bar's font list): what a command of the editor asked of the host.
    QList<HostCall> requests() const;

    void onPressedNewLabel(QWidget *context) override;
    void onPressedOpenLabel(QWidget *context) override;
    void onPressedSave(QWidget *context) override;
    void onPressedSaveAsItem(int index) override;
    void onPressedPrint(QWidget *context) override;
    QFuture<void> onPressedLabelSetting(QWidget *context, CorvanaController &controller) override;
    void onPressedOptions(QWidget *context) override;
    void onPressedExit(QWidget *context) override;
    QFuture<QStringList> builderRecentlyOpened() override;
    void onPressedRecentlyOpened(int index) override;
    QStringList builderHelpItems() override;
    void templateSettingsChange(CorvanaController &controller) override;
    QFuture<bool> onPressedChangeBackgroundImage(CorvanaController &controller) override;
    void timeFormatNoneTip() override;
    QList<LabelTextFontGroup> builderFontGroupList() override;
    QWidget *builderFontMenuFlyoutImage(CorvanaController &controller, const LabelTextFontListItem &item,
                                        bool selected) override;
    QFuture<void> downloadFont(const LabelTextFontListItemPtr &item, DownloadProgress onProgress) override;
    std::optional<int> returnBottomBarPrinterSelectedIndex() override;
    void onChangeBottomBarPrinterIndex(int index) override;
    QList<LabelTemplateShapeEntity> rectangleSpecifications() override;
    QList<LabelTemplateShapeEntity> roundSpecifications() override;

    QFuture<LabelNodePtr> builderCustomNode(CvBaseAdapter &adapter, CorvanaController &controller, QPointF offset,
                                            const WillNewNodeInfo &info) override;
    QFuture<std::optional<WillNewNodeInfo>> onPressedNewNodeBar(NodeCode code, CorvanaController &controller) override;
    QFuture<QList<LabelMaterialGroup>> builderMaterialGroup(CorvanaController &controller) override;
    QFuture<QList<LabelMaterialGroup>> builderSymbolGroup(CorvanaController &controller) override;
    QFuture<QList<LabelMaterialGroupChild>> builderMaterialChildren(CorvanaController &controller,
                                                                    const LabelMaterialGroup &group,
                                                                    int index) override;
    QFuture<QList<LabelMaterialGroupChild>> builderSymbolChildren(CorvanaController &controller,
                                                                  const LabelMaterialGroup &group, int index) override;
    QFuture<void> imageCrop(CorvanaController &controller, const std::shared_ptr<CvImageNode> &node) override;
    QFuture<void> imageReplaceDataSource(CorvanaController &controller,
                                         const std::shared_ptr<CvImageNode> &node) override;

private:
    struct Script
    {
        std::any value = {};
        std::chrono::milliseconds delay = {};
    };

    QString record(const char *operation, QVariantList arguments = {});
    // The scripted value, or the answer type's empty value.
    template <class T>
    T valueOf(const QString &operation) const
    {
        const std::any &value = _scripts.value(operation).value;
        return value.has_value() ? std::any_cast<T>(value) : T{};
    }
    // Runs `give` now, after the scripted delay or at the release of a held operation; an answer
    // not given yet dies with the host, which cancels its future.
    void whenDue(const QString &operation, std::function<void()> give);
    template <class T>
    QFuture<T> later(const QString &operation)
    {
        auto promise = std::make_shared<QPromise<T>>();
        promise->start();
        QFuture<T> future = promise->future();
        if constexpr (std::is_void_v<T>) {
            whenDue(operation, [promise] { promise->finish(); });
        } else {
            whenDue(operation, [promise, value = valueOf<T>(operation)] {
                promise->addResult(value);
                promise->finish();
            });
        }
        return future;
    }

    QHash<QString, Script> _scripts;
    QHash<QString, QList<std::function<void()>>> _held;
    QList<HostCall> _calls;
    QObject _timers;
};
