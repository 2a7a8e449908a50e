#include "NewTemplateLogic.h"

#include "AppEvents.h"
#include "CacheUtil.h"
#include "AppTranslation.h"
#include "CacheHelper.h"
#include "Dialogs.h"
#include "LocaleUtil.h"
#include "MainLogic.h"
#include "NetClient.h"
#include "PreviewTemplatePage.h"
#include "PreviewTemplateSerialPage.h"
#include "SaveQuestion.h"
#include "TemplateSave.h"
#include "TemplateSaveAs.h"
#include "TemplateUtil.h"
#include "WhenAnswered.h"
#include "design/dialog/BWDialogHelper.h"
#include "fluent/FluentNumberBox.h"
#include "image/LvImage.h"
#include "state/CorvanaController.h"
#include "utils/CvUtils.h"

#include <QColor>
#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QPromise>
#include <QUrl>

namespace {

// Elements copied in one tab paste in every other, also after the first tab closed.
NodeClipboard sharedClipboard()
{
    static const NodeClipboard copyNodes = [] {
        auto nodes = std::make_shared<QList<CanvasNodePtr>>();
        // Copied nodes are Qt objects: they go while the application still runs.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [nodes] { nodes->clear(); });
        return nodes;
    }();
    return copyNodes;
}

} // namespace

NewTemplateLogic::NewTemplateLogic(NewTemplateState &state, QObject *parent)
    : QObject(parent)
    , _state(state)
{
    onInit();
}

NewTemplateLogic::~NewTemplateLogic()
{
    for (EventSubscription &subscription : _state.subscriptions)
        subscription.cancel();
    _state.buttonDelegate.setLogic(nullptr);
}

QString NewTemplateLogic::lastPathPart(const QString &reference)
{
    return QFileInfo(QUrl(reference).path()).fileName();
}

QRgb NewTemplateLogic::backgroundColor(const QString &text)
{
    if (text.size() < 6)
        return 0xFFFFFFFF;
    // Stored without "#", as RRGGBB or AARRGGBB.
    const QColor colour = QColor::fromString(text.startsWith(u'#') ? text : QLatin1Char('#') + text);
    return colour.isValid() ? colour.rgba() : 0xFFFFFFFF;
}

std::shared_ptr<LvImage> NewTemplateLogic::templateBackgroundImage(const QByteArray &bytes, const QString &reference) const
{
    const QString name = lastPathPart(reference);
    if (!bytes.isEmpty())
        return LvImage::create(bytes, name, reference, LvImageType::Bytes);
    if (reference.isEmpty())
        return nullptr;
    if (!CvUtils::isUrl(reference))
        return LvImage::create(LvImageFile{reference}, name, reference, LvImageType::File);
    if (!reference.contains(u".svg") && !reference.contains(u".SVG"))
        return LvImage::create(reference, name, reference, LvImageType::Network);
    LvImage::Options options;
    options.svgSize = QSizeF(_state.templateBean.width, _state.templateBean.height);
    options.scale = 3.0;
    return LvImage::create(reference, name, reference, LvImageType::SvgNetwork, options);
}

void NewTemplateLogic::onInit()
{
    const TemplateBean &record = _state.templateBean;
    CorvanaSettings settings;
    settings.backgroundColor = backgroundColor(record.background_color);
    settings.backgroundImage = templateBackgroundImage(record.backgroundData, record.background);
    settings.columnCount = record.column_count;
    settings.columnSpacing = record.column_gap;
    settings.copyNodes = sharedClipboard();
    settings.fontDirPath = CacheHelper::fontsPath();
    settings.locale = LocaleUtil::currentLocale();
    settings.circular = record.type == 1;
    if (!record.shape_id.isEmpty())
        settings.templateShapeId = record.shape_id;
    settings.size = QSizeF(record.width, record.height);
    settings.title = record.title;
    settings.lengthUnit = CacheUtil::getUnit();
    _state.controller = std::make_unique<CorvanaController>(settings);
    connect(_state.controller.get(), &InfiniteCanvasController::nodesSettled, this, &NewTemplateLogic::settleBaseline);
    loadDocument();

    _state.buttonDelegate.setLogic(this);
    checkLocal();
    EventBus &bus = eventBus();
    _state.subscriptions = {
        // A library template uploaded by the queue is the user's copy from then on: a save
        // stores that copy instead of copying the library template again.
        bus.on<TemplateUtilLocalRefreshEvent>(this,
                                              [this](const TemplateUtilLocalRefreshEvent &event) {
                                                  TemplateUtil::takeUpload(_state.templateBean, event.templateRecord);
                                              }),
        bus.on<CurrentPrinterChange>(this,
                                     [this](const CurrentPrinterChange &) { _state.controller->updateTemplate(false); }),
        // The status bar shows the list as it now stands.
        bus.on<PrinterListChange>(this, [this](const PrinterListChange &) { _state.controller->notifyListeners(); }),
        bus.on<LanguageChangeEvent>(this, [this](const LanguageChangeEvent &) { _state.nodeDelegate.loadData(); }),
        // The bars, the panels, the status bar and the rulers show lengths in the unit now chosen.
        bus.on<UnitChangeEvent>(this,
                                [this](const UnitChangeEvent &) {
                                    _state.controller->setLengthUnit(CacheUtil::getUnit());
                                    _state.controller->notifyListeners();
                                }),
    };
    _state.visibility = record.visibility;
}

void NewTemplateLogic::loadDocument()
{
    const TemplateBean &record = _state.templateBean;
    if (record.editJsonString && !record.editJsonString->isEmpty()) {
        importDocument(*record.editJsonString);
        finishLoading();
        return;
    }
    if (record.link.isEmpty()) {
        finishLoading();
        return;
    }
    const QUrl address(record.link);
    std::function<QFuture<std::optional<QString>>()> fetch = [this, address] {
        auto promise = std::make_shared<QPromise<std::optional<QString>>>();
        promise->start();
        NetClient::instance().getSimple(address, this, [promise](std::optional<QString> body) {
            promise->addResult(std::move(body));
            promise->finish();
        });
        return promise->future();
    };
    whenAnswered(showLoading(fetch), *this, [this](const BWLoadingResult<std::optional<QString>> &result) {
        const std::optional<QString> body = result.value.value_or(std::nullopt);
        if (body)
            importDocument(*body);
        else
            _loadFailed = true;
        finishLoading();
    });
}

void NewTemplateLogic::importDocument(const QString &json)
{
    const auto onAppTemplate = [] {
        BWMessageAlertOptions options;
        options.hideNegative = true;
        BWDialogHelper::showMessageAlertDialog(translate("dialog_template_open_app"), translate("generic_sure"),
                                               translate("generic_tip"), options);
    };
    // Offers the fonts the document names and this computer lacks; once any were fetched the label
    // is drawn again with them. Declined, the label shows with the fonts at hand.
    const auto onMissingFonts = [this](const QList<LvFontFamilyPtr> &fonts) {
        whenAnswered(showMissingFontDialog(fonts), *this, [this](const std::optional<MissingFontDialogResult> &result) {
            if (result && *result != MissingFontDialogResult::cancel)
                _state.controller->notifyListeners();
        });
    };
    const auto onRepaired = [] { BWDialogHelper::showToast(translate("template_elements_repaired_toast")); };
    if (const std::optional<QString> failure = _state.controller->importJson(onAppTemplate, onMissingFonts, json, onRepaired)) {
        qWarning().noquote() << "template" << _state.templateBean.title << "opens empty:" << *failure;
        _loadFailed = true;
    }
}

void NewTemplateLogic::finishLoading()
{
    _loaded = true;
    // A row may tell another size than the document it names (a file made elsewhere or earlier):
    // the label as read is the one that is shown, printed and saved.
    if (!_loadFailed)
        takeLabelSize();
    configPreEditJson();
    writeOldData();
    writeNewData();
}

void NewTemplateLogic::takeLabelSize()
{
    const CorvanaController &controller = *_state.controller;
    _state.templateBean.width = CvUtils::toMM(controller.labelSize().width(), controller);
    _state.templateBean.height = CvUtils::toMM(controller.labelSize().height(), controller);
}

void NewTemplateLogic::configPreEditJson()
{
    // Taken at once, from the nodes as built: the label as the user first sees it, before any of
    // the user's input can be handled.
    _state.controller->buildNodes();
    _state.baselineJson = _state.controller->exportJson();
}

void NewTemplateLogic::settleBaseline(const QStringList &keys)
{
    // A picture fetched from the web after the baseline was taken is part of the document as
    // opened, not a change of the user's.
    if (!_state.baselineJson.isEmpty())
        _state.baselineJson = _state.controller->settledDocument(_state.baselineJson, keys);
}

QVariantMap NewTemplateLogic::settingsOfRecord() const
{
    // Every label setting a save writes from the record beside the document.
    const TemplateBean &record = _state.templateBean;
    return {{QStringLiteral("title"), record.title},
            {QStringLiteral("column"), record.column_count},
            {QStringLiteral("column_space"), record.column_gap},
            {QStringLiteral("width"), record.width},
            {QStringLiteral("height"), record.height},
            {QStringLiteral("type"), record.type},
            {QStringLiteral("shape_id"), record.shape_id},
            {QStringLiteral("background_color"), record.background_color},
            {QStringLiteral("background"), record.background},
            {QStringLiteral("background_data"), record.backgroundData}};
}

void NewTemplateLogic::writeOldData()
{
    _state.savedSettings = settingsOfRecord();
}

void NewTemplateLogic::writeNewData()
{
    _state.currentSettings = settingsOfRecord();
}

bool NewTemplateLogic::isOld() const
{
    if (_state.savedSettings != _state.currentSettings)
        return false;
    if (_state.baselineJson.isEmpty())
        return true;
    // Like the baseline, the label is compared as built, whether or not it was painted since.
    _state.controller->buildNodes();
    return _state.controller->isEqualTemplate(_state.baselineJson) != -1;
}

void NewTemplateLogic::checkLocal()
{
    TemplateSave::checkLocal(_state.templateBean);
}

bool NewTemplateLogic::refusesSave() const
{
    if (_loadFailed)
        BWDialogHelper::showToast(translate("failure_save_unread"));
    return _loadFailed;
}

void NewTemplateLogic::onSave(std::function<void(bool)> answer)
{
    // The file holds what the boxes show, a number still held in its box too.
    FluentNumberBox::applyHeldEntry();
    if (refusesSave()) {
        answer(false);
        return;
    }
    TemplateSave::onSave(*this, std::move(answer));
}

void NewTemplateLogic::onSaveAs(int index)
{
    FluentNumberBox::applyHeldEntry();
    if (!refusesSave())
        TemplateSaveAs::onPressedSaveAsItem(*this, index);
}

void NewTemplateLogic::markSaved(const QString &json)
{
    _state.baselineJson = json;
    writeOldData();
    writeNewData();
}

void NewTemplateLogic::titleChanged()
{
    if (MainLogic *main = MainLogic::of())
        emit main->changed();
}

void NewTemplateLogic::templateClosed(std::function<void(bool)> done)
{
    // The selection stays: the images a save takes carry no selection marks, and a close the user
    // cancels leaves the tab as it was, its panel and keyboard with it.
    if (isOld()) {
        done(true);
        return;
    }
    checkLocal();
    askToSaveTemplate(_state.templateBean, *this, [this, done](std::optional<BWDialogButtonType> button) {
        if (!button) {
            done(false);
            return;
        }
        if (*button == BWDialogButtonType::negative) {
            done(true);
            return;
        }
        onSave(done);
    });
}

TemplateCropBean NewTemplateLogic::getTemplateImage()
{
    // A label too large for the label images still opens the preview, with smaller ones: whether
    // it prints is the printer's resolution's to say.
    using Image = InfiniteCanvasController::LabelImage;
    CorvanaController &controller = *_state.controller;
    const QHash<QString, QByteArray> images =
        controller.screenshotToImage({Image::Cover, Image::Print}, controller.labelImageScale());
    QMap<QString, QByteArray> map;
    for (auto it = images.cbegin(); it != images.cend(); ++it)
        map.insert(it.key(), it.value());
    return TemplateCropBean::fromJson(map);
}

void NewTemplateLogic::onPrint()
{
    FluentNumberBox::applyHeldEntry();
    TemplateBean copy = _state.templateBean.copyNew();
    copy.editJsonString = _state.controller->exportJson();
    copy.quarterTurns = 0;
    if (_state.controller->isIncludeSerialNumber()) {
        showPreviewTemplateSerialDialog(copy);
        return;
    }
    std::function<QFuture<TemplateCropBean>()> render = [this] { return QtFuture::makeReadyFuture(getTemplateImage()); };
    whenAnswered(showLoading(render), *this, [copy](const BWLoadingResult<TemplateCropBean> &result) mutable {
        if (!result.value || result.value->bg_image.isEmpty())
            return;
        copy.editCoverData = result.value->bg_image;
        copy.printData = result.value->bg_white;
        showPreviewTemplateDialog(copy);
    });
}
