/*
 * Answers what the label editor asks of the application. Commands go to the tab's NewTemplateLogic
 * or to MainLogic, label settings are copied between the tab's record and the editor's controller
 * in either direction, and fonts, shapes and printers are offered from lists kept elsewhere.
 * Handlers that act on the tab do nothing without a logic. Where a tab's answer comes later, its
 * logic or controller is held by QPointer, since it can be gone by then.
 */
#include "ButtonDelegate.h"

#include "AppTranslation.h"
#include "AppUtil.h"
#include "CacheDBUtil.h"
#include "CacheHelper.h"
#include "Dialogs.h"
#include "LocaleUtil.h"
#include "MainLogic.h"
#include "NetClient.h"
#include "NewTemplateLogic.h"
#include "PickUtil.h"
#include "PickedPicture.h"
#include "PrinterUtil.h"
#include "SafeFileName.h"
#include "TemplateCustomUtil.h"
#include "WhenAnswered.h"
#include "design/BWNetworkImage.h"
#include "design/dialog/BWDialogHelper.h"
#include "image/LvImage.h"
#include "state/CorvanaController.h"

#include <QFileInfo>
#include <QPromise>

namespace {

constexpr int fontCoverHeight = 24;

std::shared_ptr<LvImage> cover(const QString &address)
{
    // No address means no image; addressOf later turns the null back into an empty string.
    if (address.isEmpty())
        return nullptr;
    return LvImage::create(address, SafeFileName::lastSegment(address), address, LvImageType::Network);
}

QString addressOf(const std::shared_ptr<LvImage> &image)
{
    return image && image->path() ? *image->path() : QString();
}

} // namespace

ButtonDelegate::ButtonDelegate()
{
    // A fresh list is copied at once; otherwise the copy is made when loading answers, and until
    // then there are no groups to offer. Shapes below load independently, so either list may
    // arrive first.
    if (AppUtil::isFresh(RemoteList::fontGroups))
        takeFontGroups();
    else
        AppUtil::loadFontGroups(this, [this] { takeFontGroups(); });
    if (AppUtil::isFresh(RemoteList::shapes))
        takeShapes();
    else
        AppUtil::loadShapes(this, [this] { takeShapes(); });
}

LabelTextFontListItemPtr ButtonDelegate::fontItem(const FontBean &font)
{
    // Designated initializers have to follow the order in which Fields declares its members.
    LvFontFamily::Fields fields{.fontFamily = font.fontFamily(),
                                .fileName = font.fileName(),
                                .name = font.name(),
                                .downloadURL = font.link(),
                                .locale = font.locale()};
    // The covers go by position: normal, downloaded, chosen. builderFontMenuFlyoutImage picks one
    // of them by the font's state.
    return std::make_shared<LabelTextFontListItem>(std::move(fields), font.id(),
                                                   LabelTextFontListItem::Covers{cover(font.coverNormal()),
                                                                                 cover(font.coverDownloaded()),
                                                                                 cover(font.coverChosen())});
}

void ButtonDelegate::takeFontGroups()
{
    _fontGroups.clear();
    // The ordered copy was built from the old groups. If it were kept, builderFontGroupList would
    // go on answering them for the same language.
    _orderedFontGroups.reset();
    for (const FontGroupBean &group : AppUtil::font_groups()) {
        LabelTextFontGroup copy{.locale = group.locale};
        for (const std::shared_ptr<FontBean> &font : group.fonts) {
            // Null fonts are skipped, but a group left without fonts is still added.
            if (font)
                copy.fonts << fontItem(*font);
        }
        _fontGroups << copy;
    }
}

LabelTemplateShapeEntity ButtonDelegate::shapeEntity(const TemplateBean &specification)
{
    return {.width = specification.width,
            .height = specification.height,
            .id = specification.id,
            .title = specification.title,
            .background = specification.background,
            .backgroundColor = NewTemplateLogic::backgroundColor(specification.background_color)};
}

void ButtonDelegate::takeShapes()
{
    _rectangles.clear();
    _rounds.clear();
    for (const ShapeBean &shape : AppUtil::template_shapes()) {
        // The code picks the target list; any other code gives null, and the shape is passed over
        // with all its specifications.
        QList<LabelTemplateShapeEntity> *list = shape.code == u"RECTANGLE" ? &_rectangles
                                                : shape.code == u"CIRCLE"  ? &_rounds
                                                                           : nullptr;
        if (!list)
            continue;
        for (const TemplateBean &specification : shape.specifications)
            *list << shapeEntity(specification);
    }
}

void ButtonDelegate::onPressedNewLabel(QWidget *)
{
    MainLogic::onTabNewPressed();
}

void ButtonDelegate::onPressedOpenLabel(QWidget *)
{
    showTemplateOpenDialog();
}

void ButtonDelegate::onPressedSave(QWidget *)
{
    if (_logic)
        _logic->onSave([](bool) {});
}

void ButtonDelegate::onPressedSaveAsItem(int index)
{
    if (_logic)
        _logic->onSaveAs(index);
}

void ButtonDelegate::onPressedPrint(QWidget *)
{
    if (_logic)
        _logic->onPrint();
}

QFuture<void> ButtonDelegate::onPressedLabelSetting(QWidget *, CorvanaController &controller)
{
    // A finished future, so a caller waiting on it is not held up.
    if (!_logic)
        return QtFuture::makeReadyFuture();
    // The tab or its editor may go while the dialog is open, so the settings are taken only if
    // both still exist. A dialog closed without an answer changes nothing.
    const QPointer<NewTemplateLogic> logic = _logic;
    const QPointer<CorvanaController> editor(&controller);
    return whenAnswered(showTemplateAddDialog(logic->record()), *this,
                        [logic, editor](std::optional<TemplateBean> edited) {
                            if (edited && logic && editor)
                                takeLabelSettings(*logic, *editor, *edited);
                        });
}

// Copies the dialog's answer into the tab's record, then passes it from the record to the editor.
// writeNewData comes last, when both already hold the new settings.
void ButtonDelegate::takeLabelSettings(NewTemplateLogic &logic, CorvanaController &controller, const TemplateBean &edited)
{
    // Only the label's settings change: its row, cloud id, file, visibility, tags and opening
    // time stay the tab's.
    TemplateBean &record = logic.record();
    record.title = edited.title;
    record.type = edited.type;
    // Takes no argument, so the new type has to be in the record before this call.
    record.typeToShape();
    record.width = edited.width;
    record.height = edited.height;
    record.column_count = edited.column_count;
    record.column_gap = edited.column_gap;
    record.shape_id = edited.shape_id;
    record.background_color = edited.background_color;
    record.background = edited.background;
    record.backgroundData = edited.backgroundData;
    logic.titleChanged();

    const std::shared_ptr<LvImage> background = logic.templateBackgroundImage(record.backgroundData, record.background);
    controller.setTitle(record.title);
    // An empty id in the record stands for no shape, which the controller expresses as no value;
    // templateSettingsChange converts the other way.
    controller.setTemplateShapeId(record.shape_id.isEmpty() ? std::nullopt : std::optional<QString>(record.shape_id));
    controller.setColumnCount(record.column_count);
    controller.setColumnSpacing(record.column_gap);
    // One update carries colour, picture, outline and size together. Type 1 is circular and any
    // other type is not. Without a background the removal flag is set as well, so the previous
    // picture is not meant to stay.
    controller.updateTemplate(TemplateUpdate{.backgroundColor = NewTemplateLogic::backgroundColor(record.background_color),
                                             .backgroundImage = background,
                                             .circular = record.type == 1,
                                             .removeBackgroundImage = !background,
                                             .size = QSizeF(record.width, record.height)});
    logic.writeNewData();
}

void ButtonDelegate::onPressedOptions(QWidget *)
{
    showSystemDialog();
}

void ButtonDelegate::onPressedExit(QWidget *)
{
    if (!_logic)
        return;
    // The callback reads the record from the logic, so it needs the logic to be alive as well as
    // the answer to be yes.
    const QPointer<NewTemplateLogic> logic = _logic;
    logic->templateClosed([logic](bool close) {
        if (close && logic)
            MainLogic::closedTemplate(logic->state().templateBean);
    });
}

QFuture<QStringList> ButtonDelegate::builderRecentlyOpened()
{
    // The records are kept because the menu returns only an index, which onPressedRecentlyOpened
    // looks up in this same list.
    _recent = CacheDBUtil::queryTemplates(0);
    QStringList titles;
    for (const TemplateBean &record : std::as_const(_recent))
        titles << record.title;
    return QtFuture::makeReadyFuture(titles);
}

void ButtonDelegate::onPressedRecentlyOpened(int index)
{
    // The index counts in the list of the last builderRecentlyOpened call; one outside it is
    // ignored.
    if (index >= 0 && index < _recent.size())
        MainLogic::openTemplate(_recent.at(index).copyNew());
}

// The reverse of takeLabelSettings: the editor has changed, and its settings are copied back into
// the tab's record and written.
void ButtonDelegate::templateSettingsChange(CorvanaController &controller)
{
    if (!_logic)
        return;
    TemplateBean &record = _logic->state().templateBean;
    record.type = controller.circular() ? 1 : 0;
    record.shape_id = controller.templateShapeId().value_or(QString());
    record.column_count = controller.columnCount();
    record.column_gap = controller.columnSpacing();
    // Stored as hexadecimal text without a prefix: 0xFFFF8000 becomes "ffff8000".
    record.background_color = QString::number(controller.backgroundColor(), 16);
    _logic->takeLabelSize();
    const std::shared_ptr<LvImage> &background = controller.backgroundImage();
    // The path and the loaded bytes are stored separately, and whichever is missing becomes empty.
    // With no background both are emptied, so the record keeps nothing of an earlier picture.
    record.background = background ? background->path().value_or(QString()) : QString();
    record.backgroundData = background && background->loadedBytes() ? *background->loadedBytes() : QByteArray();
    _logic->writeNewData();
}

QFuture<bool> ButtonDelegate::onPressedChangeBackgroundImage(CorvanaController &controller)
{
    // QPromise can be moved but not copied, so it is shared: the callback can then be copied and
    // keeps the promise alive until the picker answers.
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    const QPointer<CorvanaController> guarded(&controller);
    PickUtil::pickImage(this, [promise, guarded](std::optional<QString> path) {
        // The same picture, under the same bound, as the new-label dialog's background.
        std::optional<PickedPicture> picture =
            guarded ? PickedPicture::read(path, TemplateCustomUtil::maxBackgroundBytes, "hint_background_too_large")
                    : std::nullopt;
        // A picture exists only if the editor was still there, so guarded needs no second test.
        // Using *path likewise relies on read giving a picture only for a path.
        if (picture) {
            auto image = LvImage::create(std::move(picture->bytes), QFileInfo(*path).fileName(), *path,
                                         LvImageType::Bytes);
            guarded->updateTemplate(TemplateUpdate{.backgroundImage = image});
        }
        // Answered with false too, when nothing was picked or the editor is gone, so the caller is
        // not left waiting. The result has to be added before finish, as a finished promise takes
        // no more.
        promise->addResult(picture.has_value());
        promise->finish();
    });
    return promise->future();
}

void ButtonDelegate::timeFormatNoneTip()
{
    BWDialogHelper::showToast(translate("template_time_format_none_toast"));
}

QList<LabelTextFontGroup> ButtonDelegate::builderFontGroupList()
{
    // The pickers ask on every change of the editor and build their menus again for another list:
    // the same list is answered until the groups or the language change.
    const QString locale = LocaleUtil::getLocaleCode();
    // The language is part of the key, so a switch makes the next call build a new list even
    // though the groups are the same.
    if (_orderedFontGroups && _orderedFontGroups->first == locale)
        return _orderedFontGroups->second;
    QList<LabelTextFontGroup> ordered;
    // Two passes put the current language first and keep the order within each part. For language
    // A, groups of A and B arriving as B1, A1, B2, A2 come out as A1, A2, B1, B2.
    for (const LabelTextFontGroup &group : std::as_const(_fontGroups)) {
        if (group.locale == locale)
            ordered << group;
    }
    for (const LabelTextFontGroup &group : std::as_const(_fontGroups)) {
        if (group.locale != locale)
            ordered << group;
    }
    _orderedFontGroups.emplace(locale, ordered);
    return ordered;
}

QWidget *ButtonDelegate::builderFontMenuFlyoutImage(CorvanaController &controller, const LabelTextFontListItem &item,
                                                    bool selected)
{
    // The chosen cover wins over the downloaded one, and the normal cover is the fallback.
    std::shared_ptr<LvImage> picture = item.coverNormal();
    if (selected) {
        picture = item.coverChosen();
    } else if (item.fileName()) {
        // The disk is checked on each call, so a font fetched since the last one shows its
        // downloaded cover. A name for which join gives no path keeps the normal cover.
        const std::optional<QString> file = SafeFileName::join(controller.fontFolder(), *item.fileName());
        if (file && QFileInfo::exists(*file))
            picture = item.coverDownloaded();
    }
    BWNetworkImageOptions options;
    options.url = addressOf(picture);
    options.height = fontCoverHeight;
    options.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // Created without a parent, so the caller has to take ownership of the widget.
    auto *image = new BWNetworkImage(options);
    image->setFixedHeight(fontCoverHeight);
    return image;
}

// Reports Start and then Done or Fail through onProgress. The future carries no result and
// finishes alike in both cases, so only onProgress tells success from failure.
QFuture<void> ButtonDelegate::downloadFont(const LabelTextFontListItemPtr &item, DownloadProgress onProgress)
{
    const QString address = item ? item->downloadURL().value_or(QString()) : QString();
    // A null item or one without an address finishes at once, with no progress reported.
    if (address.isEmpty())
        return QtFuture::makeReadyFuture();
    onProgress({}, LabelDownLoadState::Start);
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    // The file is renamed into place only once complete: a broken download leaves no font behind.
    NetClient::instance().downloadSimple(QUrl(address), CacheHelper::getFontFilePath(address), this,
                                         [promise, onProgress](std::optional<QString> written) {
                                             if (written) {
                                                 // Reported before the promise finishes, so whoever
                                                 // waits on the future already has the final state.
                                                 onProgress({}, LabelDownLoadState::Done);
                                             } else {
                                                 BWDialogHelper::showToast(translate("failure_download"));
                                                 onProgress({}, LabelDownLoadState::Fail);
                                             }
                                             promise->finish();
                                         });
    return promise->future();
}

std::optional<int> ButtonDelegate::returnBottomBarPrinterSelectedIndex()
{
    const qsizetype index = PrinterUtil::printers().indexOf(PrinterUtil::currentPrinter());
    // indexOf gives -1 for a printer that is no longer listed. An empty current name counts as no
    // selection even if the list held an empty entry.
    if (index < 0 || PrinterUtil::currentPrinter().isEmpty())
        return std::nullopt;
    return int(index);
}

void ButtonDelegate::onChangeBottomBarPrinterIndex(int index)
{
    const QStringList &printers = PrinterUtil::printers();
    // The index is checked against the list as it is now, which may be shorter than when the
    // choice was offered; one out of range keeps the current printer.
    if (index >= 0 && index < printers.size())
        PrinterUtil::setCurrentPrinter(printers.at(index));
}
