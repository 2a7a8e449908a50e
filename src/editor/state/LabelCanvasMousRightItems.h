#pragma once
// The rows of the canvas's context menu as plain data: which rows, in which order, which are
// enabled and what each does. The menu widget only shows them; tests read them as a table.

#include <QList>
#include <QString>

#include <functional>

class CorvanaController;

struct CanvasMenuRow
{
    enum class Kind { Action, SubMenu, Separator };

    Kind kind = Kind::Action;
    // A key of the editor's string tables.
    QString text = {};
    // Editor image names; a row without a disabled icon is always enabled.
    QString icon = {};
    QString disabledIcon = {};
    bool enabled = true;
    // Runs whether or not the row is enabled; disabled, it finds nothing to do.
    std::function<void()> action = {};
    // A sub-menu's rows, built when it opens.
    std::function<QList<CanvasMenuRow>()> subRows = {};

    // An enabled row closes the menu when pressed; a disabled one leaves it open.
    bool hasEnabledState() const { return !disabledIcon.isEmpty(); }
};

namespace LabelCanvasMousRightItems {

// Nothing selected: select all, paste, fit the view, label settings.
QList<CanvasMenuRow> generalMenuItems(CorvanaController &controller);
// Something selected: lock or unlock, copy, cut, alignment, layers, label settings. The rows act
// on the selection as it is now.
QList<CanvasMenuRow> hasSelectionNodeItems(CorvanaController &controller);
QList<CanvasMenuRow> alignItems(CorvanaController &controller);
QList<CanvasMenuRow> layerItems(CorvanaController &controller);

} // namespace LabelCanvasMousRightItems
