/*
 * Builds the context menu's rows from the controller's state at the moment of the call. Texts,
 * icons and enabled flags are settled then, while the actions hold the controller by reference and
 * run later, so the controller must outlive the rows. The alignment and layer rows are made by
 * their own functions, which the selection menu reaches through subRows callbacks; their flags are
 * therefore worked out when the sub-menu's rows are asked for, not with the parent menu.
 */
#include "LabelCanvasMousRightItems.h"

#include "CorvanaAction.h"
#include "CorvanaController.h"

namespace LabelCanvasMousRightItems {

namespace {

// The row keeps the default enabled flag and has no action: calling that empty std::function would
// throw, so a caller has to look at the kind first.
CanvasMenuRow separator()
{
    return {.kind = CanvasMenuRow::Kind::Separator};
}

// Closes both top-level menus. The body context is fetched when the action runs, not when the row
// is built.
CanvasMenuRow labelSettings(CorvanaController &controller)
{
    return {.text = QStringLiteral("tbar_label_set"), .icon = QStringLiteral("menu_label_set"), .action = [&controller] {
                CorvanaAction::onFileLabelSettings(controller, controller.bodyContext());
            }};
}

} // namespace

QList<CanvasMenuRow> generalMenuItems(CorvanaController &controller)
{
    // Select all and paste carry a disabled icon because their flags can be false; the fit and
    // settings rows have none, so hasEnabledState() is false for them.
    return {
        {.text = QStringLiteral("menu_all_select"),
         .icon = QStringLiteral("menu_select_all"),
         .disabledIcon = QStringLiteral("menu_select_all_dis"),
         .enabled = !controller.nodes().isEmpty(),
         .action = [&controller] { controller.selectAll(); }},
        {.text = QStringLiteral("tbar_paste"),
         .icon = QStringLiteral("menu_paste"),
         .disabledIcon = QStringLiteral("menu_paste_dis"),
         .enabled = controller.hasCopy(),
         .action = [&controller] { controller.paste(); }},
        {.text = QStringLiteral("menu_adapt_window"),
         .icon = QStringLiteral("menu_adapta_win"),
         .action = [&controller] { controller.zoomReset(); }},
        separator(),
        labelSettings(controller),
    };
}

QList<CanvasMenuRow> hasSelectionNodeItems(CorvanaController &controller)
{
    // A snapshot of the selection: it decides the lock wording and the layers flag below, and goes
    // by value into the copy and cut actions.
    const QList<CanvasNodePtr> selected = controller.selection();
    // The last node of the selection decides for all: with three selected and just the last one
    // locked, the row reads as unlock. The emptiness test comes first because last() must not be
    // called on an empty list.
    const bool locked = !selected.isEmpty() && selected.last()->lock();
    const bool single = selected.size() == 1;
    return {
        {.text = locked ? QStringLiteral("menu_unlock") : QStringLiteral("menu_lock"),
         .icon = locked ? QStringLiteral("menu_unlock") : QStringLiteral("menu_lock"),
         .action = [&controller] { CorvanaAction::toggleLock(controller); }},
        {.text = QStringLiteral("tbar_copy"),
         .icon = QStringLiteral("menu_copy"),
         .action = [&controller, selected] { controller.copy(selected); }},
        {.text = QStringLiteral("tbar_cut"),
         .icon = QStringLiteral("menu_cut"),
         .action = [&controller, selected] { controller.cut(selected); }},
        {.kind = CanvasMenuRow::Kind::SubMenu,
         .text = QStringLiteral("menu_align"),
         .icon = QStringLiteral("menu_align"),
         .subRows = [&controller] { return alignItems(controller); }},
        {.kind = CanvasMenuRow::Kind::SubMenu,
         .text = QStringLiteral("menu_layers"),
         .icon = QStringLiteral("menu_layers"),
         .disabledIcon = QStringLiteral("menu_layers_dis"),
         .enabled = single,
         .subRows = [&controller] { return layerItems(controller); }},
        separator(),
        labelSettings(controller),
    };
}

QList<CanvasMenuRow> alignItems(CorvanaController &controller)
{
    // Distributing evens out the gaps between nodes, and two nodes have a single gap with nothing
    // to even: with 2 selected both distribution rows are disabled, with 3 they are enabled.
    const bool three = controller.selectionLength() >= 3;
    // The action copies the member pointer, so a row stays usable after this helper has gone out
    // of scope.
    const auto row = [&controller](const char *text, const char *icon, void (LabelCanvasController::*align)()) {
        return CanvasMenuRow{.text = QString::fromLatin1(text),
                             .icon = QString::fromLatin1(icon),
                             .action = [&controller, align] { (controller.*align)(); }};
    };
    // The distribution rows are kept in variables since they alone need a disabled icon and a flag
    // on top of what the helper sets.
    CanvasMenuRow horizontal = row("menu_horizontal_distribution", "menu_align_distribute_hor",
                                   &LabelCanvasController::alignSpaceBetweenHorizontal);
    horizontal.disabledIcon = QStringLiteral("menu_align_distribute_hor_dis");
    horizontal.enabled = three;
    CanvasMenuRow vertical = row("menu_vertical_distribution", "menu_align_distribute_ver",
                                 &LabelCanvasController::alignSpaceBetweenVertical);
    vertical.disabledIcon = QStringLiteral("menu_align_distribute_ver_dis");
    vertical.enabled = three;
    return {
        row("menu_align_left", "menu_align_left", &LabelCanvasController::alignLeft),
        row("menu_algin_horizontal_center", "menu_align_h_center", &LabelCanvasController::alignCenterHorizontal),
        row("menu_algin_right", "menu_align_right", &LabelCanvasController::alignRight),
        row("menu_algin_top", "menu_align_top", &LabelCanvasController::alignTop),
        row("menu_algin_vertical_center", "menu_align_w_center", &LabelCanvasController::alignCenterVertical),
        row("menu_algin_bottom", "menu_align_bottom", &LabelCanvasController::alignBottom),
        horizontal,
        vertical,
    };
}

// One forward test serves both bring to front and send forward, and one backward test serves the
// other two, so the rows of a pair are enabled or disabled together.
QList<CanvasMenuRow> layerItems(CorvanaController &controller)
{
    const QList<CanvasNodePtr> selected = controller.selection();
    const bool forward = CorvanaAction::canMoveForward(controller, selected);
    const bool backward = CorvanaAction::canMoveBackward(controller, selected);
    const auto row = [&controller](const char *text, const char *icon, bool enabled,
                                   void (InfiniteCanvasController::*move)()) {
        // The disabled icon's name is derived from the enabled one: menu_layer_front gives
        // menu_layer_front_dis, so a new row needs an image under both names.
        const QString name = QString::fromLatin1(icon);
        return CanvasMenuRow{.text = QString::fromLatin1(text),
                             .icon = name,
                             .disabledIcon = name + QStringLiteral("_dis"),
                             .enabled = enabled,
                             .action = [&controller, move] { (controller.*move)(); }};
    };
    return {
        row("menu_layers_bring_front", "menu_layer_front", forward, &InfiniteCanvasController::bringToFront),
        row("menu_layers_send_back", "menu_layer_back", backward, &InfiniteCanvasController::sendToBack),
        row("menu_layers_send_forward", "menu_layer_forward", forward, &InfiniteCanvasController::sendForward),
        row("menu_layers_send_backward", "menu_layer_backward", backward, &InfiniteCanvasController::sendBackward),
    };
}

} // namespace LabelCanvasMousRightItems
