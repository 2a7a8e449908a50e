/*
 * Builds a menu of five rows and runs what they lead to. Two rows open a sub-menu, either by a
 * click or by the pointer resting on them: an event filter records the hovered row and starts a
 * single-shot timer, whose timeout calls the same show methods as a click. Both sub-menus go
 * through openSubMenu, which first closes the one on show, so one tag serves them both. The other
 * three rows dismiss the menu before they open a dialog or start the version check.
 */
#include "TitleBarMoreDialog.h"

#include "AppEvents.h"
#include "CacheUtil.h"
#include "AppTranslation.h"
#include "DialogInfoCell.h"
#include "Dialogs.h"
#include "EventBus.h"
#include "LaunchUtil.h"
#include "UpdateDialog.h"
#include "barcode/ZintModules.h"
#include "design/BWClick.h"
#include "design/BWPalette.h"
#include "design/BWTextStyle.h"
#include "design/dialog/BWDialogHelper.h"
#include "theme/AppTheme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr QRgb subMenuHover = 0xFFEBF0FA;
constexpr QRgb itemHover = 0x1E999999;
// zint's number for QR Code (BARCODE_QRCODE).
constexpr int zintQrCode = 58;

// The label has no parent yet, so the caller must put it into a layout, which then owns it.
QLabel *picture(const QString &image, int size)
{
    auto *label = new QLabel;
    label->setFixedSize(size, size);
    label->setScaledContents(true);
    label->setPixmap(assetPixmap(mipmap(image)));
    return label;
}

} // namespace

QPixmap qrCodePicture(const QString &text, int size)
{
    ModuleMatrix matrix;
    try {
        matrix = encodeWithZint(ZintSettings{.symbology = zintQrCode}, text.toUtf8());
    } catch (const std::exception &) {
        // A null pixmap tells the caller that the text could not be encoded; no exception leaves
        // this function.
        return {};
    }
    const int quiet = 2;
    const int modules = matrix.width + 2 * quiet;
    // Whole pixels per module, so every module is drawn alike; the rest is white margin.
    const int module = std::max(1, size / modules);
    // For size 150 and a symbol 29 modules wide, modules is 33, module is 4 and offset is (150 -
    // 132) / 2 + 8 = 17. The symbol covers pixels 17 to 132 and leaves 17 white pixels on either
    // side.
    const int offset = (size - module * modules) / 2 + quiet * module;
    QPixmap picture(size, size);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    for (int y = 0; y < matrix.rows && y < int(matrix.modules.size()); ++y)
        for (int x = 0; x < matrix.width; ++x)
            if (matrix.modules[y][x])
                painter.fillRect(offset + x * module, offset + y * module, module, module, Qt::black);
    return picture;
}

QString TitleBarMoreDialog::subMenuTag()
{
    return QStringLiteral("TitleBarMoreSub");
}

TitleBarMoreDialog::TitleBarMoreDialog(QWidget *parent)
    : QWidget(parent)
    , _hover(new QTimer(this))
{
    setFixedWidth(menuWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(0);
    _download = row("hint_app_download", true, [this] { showDownloadCode(); });
    _unit = row("mine_change_unit", true, [this] { showUnits(); });
    _language = row("mine_change_language", false, &TitleBarMoreDialog::onSystem);
    _update = row("mine_version_update", false, &TitleBarMoreDialog::onUpdate);
    _about = row("mine_about", false, &TitleBarMoreDialog::onAbout);
    for (BWClick *each : {_download, _unit, _language, _update, _about})
        column->addWidget(each);

    _hover->setSingleShot(true);
    _hover->setInterval(hoverOpenMs);
    // The row is looked up when the timer fires, not when it starts, so the sub-menu belongs to
    // the row under the pointer at that moment.
    connect(_hover, &QTimer::timeout, this, [this] {
        if (_hovered == _download)
            showDownloadCode();
        else if (_hovered == _unit)
            showUnits();
    });
}

// The key serves twice: it is translated for the title and becomes the row's object name. The row
// also gets this dialog as its event filter, which drives opening by hover.
BWClick *TitleBarMoreDialog::row(const char *key, bool subMenu, std::function<void()> onTap)
{
    auto *content = new QWidget;
    content->setFixedHeight(DialogInfoCell::rowHeight);
    auto *line = new QHBoxLayout(content);
    line->setContentsMargins(0, 0, 8, 0);
    // The title sits closer to the edge here than in the item menu, the arrow ends the row.
    auto *cell = new DialogInfoCell(translate(key));
    cell->titleLabel()->setContentsMargins(12, 0, 0, 0);
    line->addWidget(cell, 1);
    if (subMenu)
        line->addWidget(picture(QStringLiteral("arrow_right.png"), 16));
    BWClickOptions options;
    options.borderRadius = 4;
    options.hoverColor = QColor::fromRgba(subMenu ? subMenuHover : itemHover);
    auto *click = new BWClick(content, std::move(onTap), options);
    click->setObjectName(QString::fromLatin1(key));
    // WA_Hover has Qt repaint the row as the pointer comes and goes; the filter itself works from
    // Enter and Leave.
    click->setAttribute(Qt::WA_Hover);
    click->installEventFilter(this);
    return click;
}

bool TitleBarMoreDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter) {
        _hovered = qobject_cast<BWClick *>(watched);
        // Starting a running timer begins its wait anew. Rows without a sub-menu close an open one
        // at once, while the other sub-menu row leaves it up until its own opens.
        if (_hovered == _download || _hovered == _unit)
            _hover->start();
        else
            BWDialogHelper::dismiss({}, subMenuTag());
    } else if (event->type() == QEvent::Leave && watched == _hovered) {
        // Only the row recorded last may cancel the wait, so a Leave from an earlier row cannot
        // stop the timer of a newer one. An open sub-menu stays, which lets the pointer move over
        // to it.
        _hover->stop();
        _hovered = nullptr;
    }
    return QWidget::eventFilter(watched, event);
}

void TitleBarMoreDialog::openSubMenu(BWClick *row, QPoint anchor, QWidget *menu)
{
    // After a click the timer may still be running; left alone, it would open the same sub-menu a
    // second time.
    _hover->stop();
    BWDialogHelper::dismiss({}, subMenuTag());
    // A point-sized anchor: the sub-menu's top left corner lies on it.
    auto *point = new QWidget(row);
    point->setFixedSize(0, 0);
    point->move(anchor);
    BWAttachOptions options;
    options.tag = subMenuTag();
    // The rows of the menu stay reachable while a sub-menu shows.
    options.usePenetrate = true;
    // The anchor is a child of the row and dies with it. If the menu goes first, the guarded
    // pointer is null here and nothing is deleted twice.
    options.onDismiss = [point = QPointer<QWidget>(point)] {
        if (point)
            point->deleteLater();
    };
    BWDialogHelper::showAttach<QVariant>(point, menu, Qt::AlignLeft | Qt::AlignBottom, std::move(options));
}

void TitleBarMoreDialog::showDownloadCode()
{
    // The sub-menu is 166 wide and starts at x = -174, so it ends at -8, eight pixels short of the
    // row's left edge.
    openSubMenu(_download, QPoint(-downloadCodeShift, 0), new AppDownloadCodeDialog);
}

void TitleBarMoreDialog::showUnits()
{
    openSubMenu(_unit, QPoint(_unit->width(), 0), new AppUnitDialog);
}

// Static like the two handlers below: once the menu is dismissed, no member of it is needed.
void TitleBarMoreDialog::onSystem()
{
    dismissTitleBarMoreDialog();
    showSystemDialog();
}

void TitleBarMoreDialog::onUpdate()
{
    dismissTitleBarMoreDialog();
    UpdateDialog::checkOnRequest();
}

void TitleBarMoreDialog::onAbout()
{
    dismissTitleBarMoreDialog();
    showMineAboutDialog();
}

AppDownloadCodeDialog::AppDownloadCodeDialog(QWidget *parent)
    : QWidget(parent)
{
    setFixedWidth(dialogWidth);
    fillBackground(this, Qt::white);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 12);
    column->setSpacing(6);
    auto *code = new QLabel;
    code->setObjectName(QStringLiteral("appDownloadCode"));
    // With margins of 8 on both sides, a width of 166 leaves exactly the 150 pixels of the code.
    // The fixed size keeps the space even when the picture is null.
    code->setFixedSize(codeSize, codeSize);
    code->setPixmap(qrCodePicture(QString::fromLatin1(LaunchUtil::mobileAppPageAddress), codeSize));
    column->addWidget(code, 0, Qt::AlignHCenter);
    for (QLabel *text : {plainLabel(translate("hint_phone_scan_download"), BWTextStyle{13}),
                         plainLabel(translate("hint_phone_scan_download_tip"),
                                    BWTextStyle{12, QFont::Normal, QColor::fromRgba(0xFF999999)})}) {
        text->setAlignment(Qt::AlignHCenter);
        text->setWordWrap(true);
        column->addWidget(text);
    }
}

AppUnitDialog::AppUnitDialog(QWidget *parent)
    : QWidget(parent)
{
    setFixedWidth(dialogWidth);
    fillBackground(this, Qt::white);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(2);
    // Read once for each build. The mark need not follow a change, as a tap closes the menu and
    // the next opening builds the rows again.
    const UnitType current = CacheUtil::getUnit();
    for (UnitType unit : {UnitType::mm, UnitType::inch}) {
        const bool marked = unit == current;
        auto *content = new QWidget;
        content->setFixedHeight(32);
        auto *line = new QHBoxLayout(content);
        line->setContentsMargins(10, 0, 8, 0);
        line->addWidget(plainLabel(unitTypeName(unit),
                                   BWTextStyle{13, QFont::Normal,
                                               marked ? QColor::fromRgba(BWPalette::primary) : BWTextStyle().color}),
                        1);
        if (marked)
            line->addWidget(picture(QStringLiteral("check_gou.png"), 16));
        BWClickOptions options;
        options.borderRadius = 4;
        options.hoverColor = QColor::fromRgba(subMenuHover);
        if (marked)
            options.decoration = BWBoxDecoration{QColor::fromRgba(subMenuHover), Qt::transparent, 0, 4};
        auto *click = new BWClick(content, [unit] { onTap(unit); }, options);
        click->setProperty("marked", marked);
        (unit == UnitType::mm ? _mm : _inch) = click;
        column->addWidget(click);
    }
}

void AppUnitDialog::onTap(UnitType unit)
{
    // The unit is stored before the event fires, because the event is built without a value and a
    // listener that reads the cache must find the new one.
    CacheUtil::setUnit(unit);
    eventBus().fire(UnitChangeEvent{});
    dismissTitleBarMoreDialog();
}
