/*
 * Fills a vertical strip with buttons from one table and turns a press into a call of
 * CorvanaAction::onNewNodeBar. For plain kinds that call comes at once; for shapes it comes from
 * the chosen menu row, and for materials and symbols once the picker's flyout has closed. Buttons
 * are found again by picture name, which doubles as their object name, so the constructor makes
 * the shape button before it hangs the mark on it.
 */
#include "NewNodeBar.h"

#include "adapters/CvMaterialAdapter.h"
#include "components/DividerBorder.h"
#include "components/LabelButton.h"
#include "components/ScrollTabBar.h"
#include "config/CorvanaTheme.h"
#include "custom/CustomFlyoutTargetBuilder.h"
#include "pickers/LabelMaterialDropdown.h"
#include "state/CorvanaAction.h"
#include "state/CorvanaController.h"
#include "state/LabelCanvasMousRightItems.h"
#include "theme/AppTheme.h"
#include "utils/CvUtils.h"
#include "views/menu/CanvasContextMenu.h"

#include "WhenAnswered.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

constexpr int captionSize = 12;
constexpr int unfoldMarkSize = 8;
constexpr int unfoldMarkInset = 6;

} // namespace

NewNodeBar::NewNodeBar(QWidget *parent)
    : LabelComponent<>(parent)
{
    setObjectName(QStringLiteral("NewNodeBar"));
    auto *fill = new QVBoxLayout(this);
    // The divider line along the right edge lies beside the strip.
    fill->setContentsMargins(DividerBorder{.side = DividerBorderPosition::right}.insets().toMargins());
    _strip = new ScrollTabBar(Qt::Vertical, nullptr, this);
    fill->addWidget(_strip);

    // The order here is the order in the strip. `picture` is both the icon and the lookup name:
    // "ic_edit_tab_shape" is searched for by that literal below, in openShapeMenu and in
    // eventFilter, so renaming it in the table alone makes those lookups return null.
    const struct
    {
        const char *picture;
        const char *caption;
        NodeCode code;
    } rows[] = {
        {"ic_edit_tab_text", "new_text", NodeCode::Text},
        {"ic_edit_tab_bar", "new_barcode", NodeCode::Barcode},
        {"ic_edit_tab_qr", "new_qrcode", NodeCode::Qrcode},
        {"ic_edit_tab_serial", "new_serial", NodeCode::SerialNumber},
        {"ic_edit_tab_img", "new_image", NodeCode::Image},
        {"ic_edit_tab_shape", "new_shape", NodeCode::Path},
        {"ic_edit_tab_material", "new_material", NodeCode::Material},
        {"ic_edit_tab_date", "new_time", NodeCode::Datetime},
        {"ic_edit_tab_symbol", "new_symbol", NodeCode::Symbol},
    };
    const int count = int(std::size(rows));
    for (int i = 0; i < count; ++i) {
        const NodeCode code = rows[i].code;
        // 12 above the first and below the last, 6 between.
        const QMargins margin(0, i == 0 ? 12 : 6, 0, i == count - 1 ? 12 : 0);
        LabelButton *button = makeButton(QString::fromLatin1(rows[i].picture), QString::fromLatin1(rows[i].caption),
                                         margin, [this, code] { pressed(code); });
        // A kind that opens a flyout has its button wrapped in an anchor, and the anchor goes into
        // the strip in the button's place; it is kept because showFlyout is called on it later.
        // Other buttons go in bare.
        switch (code) {
        case NodeCode::Path:
            // Automatic: hanging from its point to the right, turned up where it would not fit.
            _shapeAnchor = anchored(button, FlyoutPlacementMode::automatic,
                                    BoxConstraints{.minWidth = shapeMenuMinWidth});
            _strip->addControl(_shapeAnchor);
            break;
        case NodeCode::Material:
            _materialAnchor = anchored(button, FlyoutPlacementMode::bottomLeft);
            _strip->addControl(_materialAnchor);
            break;
        case NodeCode::Symbol:
            _symbolAnchor = anchored(button, FlyoutPlacementMode::bottomLeft);
            _strip->addControl(_symbolAnchor);
            break;
        default:
            _strip->addControl(button);
        }
    }

    // The shape button opens a menu: a small mark in its bottom-right corner says so.
    LabelButton *shape = button(QStringLiteral("ic_edit_tab_shape"));
    // A child of the button, so it moves along with it in the strip; eventFilter sets its place
    // inside the button on each resize.
    _unfoldMark = new QLabel(shape);
    _unfoldMark->setObjectName(QStringLiteral("NewNodeBarUnfoldMark"));
    _unfoldMark->setFixedSize(unfoldMarkSize, unfoldMarkSize);
    _unfoldMark->setAttribute(Qt::WA_TransparentForMouseEvents);
    loadAssetResource();
    _unfoldMark->setPixmap(QPixmap(CvUtils::imgPath(QStringLiteral("icon_unfold.png")))
                               .scaled(unfoldMarkSize, unfoldMarkSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // Installed after _unfoldMark is set, because the filter moves the mark without a null check.
    shape->installEventFilter(this);
}

// The button is made without a parent; the constructor then hands it to the strip or to an anchor.
// The list keeps guarded pointers, so an entry turns null if its button is destroyed, rather than
// dangling.
LabelButton *NewNodeBar::makeButton(const QString &picture, const QString &captionKey, QMargins margin,
                                    std::function<void()> press)
{
    const CorvanaTheme &look = CorvanaTheme::constant();
    LabelButtonOptions options;
    options.onPressed = std::move(press);
    options.icon = CvUtils::imgPath(picture);
    options.iconSize = QSize(iconSize, iconSize);
    options.textKey = captionKey;
    options.textStyle = look.textStyle(look.textColor, captionSize);
    options.axis = Qt::Vertical;
    options.space = 4;
    // Every button is as high, whatever its caption.
    options.height = buttonHeight;
    options.margin = margin;
    auto *button = new LabelButton(std::move(options));
    button->setObjectName(picture);
    _buttons.append(button);
    return button;
}

CustomFlyoutTargetBuilder *NewNodeBar::anchored(LabelButton *button, FlyoutPlacementMode placement,
                                                std::optional<BoxConstraints> constraints)
{
    CustomFlyoutTargetBuilderOptions options;
    // Hands back the button already made instead of creating one, so the anchor shows the same
    // widget that button() finds.
    options.builder = [button](CustomFlyoutTargetBuilder *, const CustomFlyoutTargetBuilderOptions::ShowFlyout &) {
        return button;
    };
    options.placementMode = placement;
    options.constraints = constraints;
    auto *anchor = new CustomFlyoutTargetBuilder(std::move(options));
    anchor->setObjectName(button->objectName() + QStringLiteral("Anchor"));
    return anchor;
}

LabelButton *NewNodeBar::button(const QString &name) const
{
    for (const QPointer<LabelButton> &button : _buttons) {
        if (button && button->objectName() == name)
            return button;
    }
    return nullptr;
}

void NewNodeBar::pressed(NodeCode code)
{
    switch (code) {
    case NodeCode::Path:
        openShapeMenu();
        break;
    case NodeCode::Material:
        openPicker(code, _materialAnchor);
        break;
    case NodeCode::Symbol:
        openPicker(code, _symbolAnchor);
        break;
    default:
        CorvanaAction::onNewNodeBar(controller(), code);
    }
}

void NewNodeBar::openShapeMenu()
{
    CorvanaController &editor = controller();
    // The row's action runs after this function has returned. Its reference capture is bound to
    // the controller itself, not to the local name, so it holds as long as the controller lives;
    // `code` and `type` are copied.
    const auto row = [&editor](const char *caption, const char *picture, NodeCode code,
                               std::optional<LvShapeNodeType> type) {
        return CanvasMenuRow{.text = QString::fromLatin1(caption),
                             .icon = QString::fromLatin1(picture),
                             .action = [&editor, code, type] {
                                 CorvanaAction::onNewNodeBar(editor, code, std::nullopt, type);
                             }};
    };
    const QList<CanvasMenuRow> rows = {
        row("new_shape_line", "ic_edit_tab_shape_line.png", NodeCode::Line, std::nullopt),
        row("new_shape_rectangle", "ic_edit_tab_shape_rectangle.png", NodeCode::Path, LvShapeNodeType::Rectangle),
        row("new_shape_circular", "ic_edit_tab_shape_circular.png", NodeCode::Path, LvShapeNodeType::Oval),
        row("new_shape_triangle", "ic_edit_tab_shape_triangle.png", NodeCode::Path, LvShapeNodeType::Triangle),
    };
    LabelButton *shape = button(QStringLiteral("ic_edit_tab_shape"));
    // In window coordinates: the button's right edge, shapeMenuDrop below its top. A button 60
    // wide whose top-left corner is at (0, 320) gives (60, 330).
    const QPoint corner = shape->mapTo(shape->window(), QPoint(shape->width(), shapeMenuDrop));
    // Hanging from the corner to the right, over the canvas, turned up where it would not fit.
    _shapeAnchor->showFlyout(
        {.additionalOffset = 0,
         .autoModeConfiguration = FlyoutAutoModeConfiguration{.preferredMode = FlyoutPlacementMode::bottomLeft},
         .items = CanvasContextMenu::entries(rows),
         .position = corner});
}

void NewNodeBar::openPicker(NodeCode code, CustomFlyoutTargetBuilder *anchor)
{
    CorvanaController &editor = controller();
    // The cast gives null both when there is no adapter for the code and when it is of another
    // type; the picker then does not open and nothing new is armed.
    const auto *adapter = dynamic_cast<const CvMaterialAdapter *>(editor.adapterOfCode(code));
    if (!adapter || !anchor)
        return;
    QWidget *trigger = anchor->trigger();
    const QPoint corner = trigger->mapTo(trigger->window(), QPoint(trigger->width(), pickerDrop));
    // Bound to the editor, not to this bar: the flyout may close (with nothing) as the window goes,
    // after this bar.
    const QFuture<QVariant> closed = anchor->showFlyout({.additionalOffset = 0,
                                                         .builder = [&editor, adapter](FlyoutView *) -> QWidget * {
                                                             return new LabelMaterialDropdown(editor, *adapter);
                                                         },
                                                         .position = corner});
    // The answer comes later, so this function returns while the picker is still open; `code` is
    // copied to tell then whether a material or a symbol was picked.
    whenAnswered(closed, editor, [&editor, code](const QVariant &result) {
        // Dismissed, the picker arms nothing and clears what was armed before.
        CorvanaAction::onNewNodeBar(editor, code, LabelMaterialDropdown::chosenOf(result));
    });
}

bool NewNodeBar::eventFilter(QObject *watched, QEvent *event)
{
    // The type is tested first, so the search by name runs for resizes alone. A match also proves
    // that `watched` is a LabelButton, which the static casts below depend on.
    if (event->type() == QEvent::Resize && watched == button(QStringLiteral("ic_edit_tab_shape"))) {
        const auto *shape = static_cast<QWidget *>(watched);
        const QMargins margin = static_cast<LabelButton *>(watched)->options().margin;
        // The margin is part of the widget's size, so it is taken off first. With width and height
        // 60 and the shape's right and bottom margins of 0, the mark lands at 60 - 0 - 6 - 8 = 46
        // both ways.
        _unfoldMark->move(shape->width() - margin.right() - unfoldMarkInset - unfoldMarkSize,
                          shape->height() - margin.bottom() - unfoldMarkInset - unfoldMarkSize);
    }
    return LabelComponent<>::eventFilter(watched, event);
}

void NewNodeBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Drawn in the space the constructor's layout margins leave free on the right; both must name
    // the same side, or the child strip would cover the line.
    DividerBorder{.side = DividerBorderPosition::right}.paint(painter, rect());
}
