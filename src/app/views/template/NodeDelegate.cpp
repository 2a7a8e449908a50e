/*
 * Answers the label editor's requests for library pictures and for inserting, cropping or
 * replacing an image element. Library requests are served at once from two lists held in memory,
 * which are filled on construction and again whenever loadData() runs. Picture requests wait for a
 * file picker or dialog, so they return a future and hold the controller and the element only
 * weakly. When either is gone by the time the user answers, nothing is changed.
 */
#include "NodeDelegate.h"

#include "AppTranslation.h"
#include "AppUtil.h"
#include "Dialogs.h"
#include "ImageEditBeans.h"
#include "LabelUtils.h"
#include "PickUtil.h"
#include "PickedPicture.h"
#include "WhenAnswered.h"
#include "design/BWNetworkImage.h"
#include "design/dialog/BWDialogHelper.h"
#include "image/PictureLimits.h"
#include "state/CorvanaController.h"
#include "views/nodes/CvImageNode.h"

#include <QImage>
#include <QPromise>

namespace {

QList<LabelMaterialGroup> groupsOf(const QList<IconBean> &list)
{
    QList<LabelMaterialGroup> groups;
    for (const IconBean &group : list)
        groups << LabelMaterialGroup{.title = group.name};
    return groups;
}

// The index counts in the list as it stands now, which a reload may have replaced since the groups
// were handed out; one outside it gives no children instead of reading past the end.
QList<LabelMaterialGroupChild> childrenOf(const QList<IconBean> &list, int index)
{
    QList<LabelMaterialGroupChild> children;
    if (index < 0 || index >= list.size())
        return children;
    for (const IconBean &icon : list.at(index).icons) {
        const QString address = icon.icon;
        // The builder runs later, when the loop and perhaps the list are gone, so it captures its
        // own copy of the address.
        CorvanaViewBuilder preview = [address]() -> QWidget * {
            BWNetworkImageOptions options;
            options.url = address;
            return new BWNetworkImage(options);
        };
        children << LabelMaterialGroupChild{.preview = preview, .source = address, .imageType = NodeImageType::NetworkSvg};
    }
    return children;
}

} // namespace

NodeDelegate::NodeDelegate()
{
    loadData();
}

// Runs again when the language changes. A fresh list is copied immediately; otherwise the previous
// one stays in use until the load calls back, so right after the first start the groups can be
// empty.
void NodeDelegate::loadData()
{
    if (AppUtil::isFresh(RemoteList::icons))
        _materials = AppUtil::template_icons();
    else
        AppUtil::loadIcons(this, [this] { _materials = AppUtil::template_icons(); });
    if (AppUtil::isFresh(RemoteList::symbols))
        _symbols = AppUtil::template_symbols();
    else
        AppUtil::loadSymbols(this, [this] { _symbols = AppUtil::template_symbols(); });
}

QSizeF NodeDelegate::fitted(QSize pixels, QSizeF box)
{
    return LabelUtils::sizeZoom(QSizeF(pixels), box, true);
}

// Only an image needs something from the user first; any other code gets an empty answer at once.
QFuture<std::optional<WillNewNodeInfo>> NodeDelegate::onPressedNewNodeBar(NodeCode code, CorvanaController &controller)
{
    if (code != NodeCode::Image)
        return QtFuture::makeReadyFuture(std::optional<WillNewNodeInfo>());
    // A QPromise can be moved but not copied; the shared pointer lets the callback be copied and
    // keeps the promise alive until the picker answers.
    auto promise = std::make_shared<QPromise<std::optional<WillNewNodeInfo>>>();
    promise->start();
    const QPointer<CorvanaController> guarded(&controller);
    PickUtil::pickImage(this, [promise, guarded](std::optional<QString> path) {
        std::optional<WillNewNodeInfo> info;
        const std::optional<PickedPicture> picture = PickedPicture::read(path, PictureLimits::maxPictureBytes);
        if (picture && guarded) {
            const QSizeF label = guarded->labelSize();
            // The box is a square of half the label's shorter side: a 400 by 240 label gives 120
            // by 120, so the new picture starts well inside the label.
            const double side = std::min(label.width(), label.height()) / 2;
            info = WillNewNodeInfo{.code = NodeCode::Image,
                                   .image = WillNewImage{.imageType = NodeImageType::Binary,
                                                         .content = QString::fromLatin1(picture->bytes.toBase64()),
                                                         .source = picture->path,
                                                         .size = fitted(picture->pixels, QSizeF(side, side))}};
        }
        // Also reached when no picture was read or the editor has gone: the waiting caller then
        // gets an empty optional.
        promise->addResult(info);
        promise->finish();
    });
    return promise->future();
}

QFuture<QList<LabelMaterialGroup>> NodeDelegate::builderMaterialGroup(CorvanaController &)
{
    return QtFuture::makeReadyFuture(groupsOf(_materials));
}

QFuture<QList<LabelMaterialGroup>> NodeDelegate::builderSymbolGroup(CorvanaController &)
{
    return QtFuture::makeReadyFuture(groupsOf(_symbols));
}

// The index alone picks the group; the group passed along is not consulted.
QFuture<QList<LabelMaterialGroupChild>> NodeDelegate::builderMaterialChildren(CorvanaController &,
                                                                              const LabelMaterialGroup &, int index)
{
    return QtFuture::makeReadyFuture(childrenOf(_materials, index));
}

QFuture<QList<LabelMaterialGroupChild>> NodeDelegate::builderSymbolChildren(CorvanaController &,
                                                                            const LabelMaterialGroup &, int index)
{
    return QtFuture::makeReadyFuture(childrenOf(_symbols, index));
}

QFuture<void> NodeDelegate::imageCrop(CorvanaController &controller, const std::shared_ptr<CvImageNode> &node)
{
    // A picture of the web shows its fetched bytes, never a cropped one: only a picture carried by
    // the label is cropped. The crop starts from the picture as inserted, so a second crop may
    // take back what a first one cut off.
    if (!node || node->type() != NodeImageType::Binary || node->content().isEmpty())
        return QtFuture::makeReadyFuture();
    const QPointer<CorvanaController> guarded(&controller);
    // The dialog must not keep alive an element that is deleted while it is open; lock() then
    // gives null and the crop is dropped.
    const std::weak_ptr<CvImageNode> weakNode = node;
    const QFuture<std::optional<ImageEditInfo>> edited = showImageEditDialog(
        ImageEditBean{.bytes = QByteArray::fromBase64(node->content().toLatin1())});
    return whenAnswered(edited, *this, [guarded, weakNode](const std::optional<ImageEditInfo> &info) {
        const std::shared_ptr<CvImageNode> image = weakNode.lock();
        // A cancelled dialog and bytes that cannot be decoded both end as a null image, which
        // leaves the element as it was.
        const QImage cropped = info ? QImage::fromData(info->bytes) : QImage();
        if (cropped.isNull() || !image || !guarded)
            return;
        // The crop is fitted into the space the element takes up now, with bundleSize() standing
        // in while no size is set.
        const QSizeF box = image->size().value_or(image->bundleSize());
        image->setClipContent(QString::fromLatin1(info->bytes.toBase64()));
        image->setSize(fitted(cropped.size(), box));
        // The cached image still shows the previous crop, so it is dropped before the listeners
        // are told to show the new one.
        image->clearCacheImage();
        image->notifyListeners();
        // Comes last, once picture and size are both set, so that one entry covers the whole crop.
        guarded->addChangeStack();
    });
}

QFuture<void> NodeDelegate::imageReplaceDataSource(CorvanaController &controller, const std::shared_ptr<CvImageNode> &node)
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    const QPointer<CorvanaController> guarded(&controller);
    const std::weak_ptr<CvImageNode> weakNode = node;
    PickUtil::pickImage(this, [promise, guarded, weakNode](std::optional<QString> path) {
        const std::shared_ptr<CvImageNode> image = weakNode.lock();
        const std::optional<PickedPicture> picture = PickedPicture::read(path, PictureLimits::maxPictureBytes);
        if (picture && image && guarded) {
            // Read before the picture is exchanged, so the new file is fitted into the space of
            // the old one.
            const QSizeF box = image->size().value_or(image->bundleSize());
            // Whatever the element showed (a web picture, SVG text) it now carries the picked file.
            image->setBinaryPicture(picture->bytes, picture->path);
            image->setSize(fitted(picture->pixels, box));
            image->notifyListeners();
            guarded->addChangeStack();
        }
        // Finishes after a cancelled or unreadable pick too, so the caller never waits forever;
        // the finished future does not tell whether the picture was replaced.
        promise->finish();
    });
    return promise->future();
}
