#pragma once
// The insert bar along the editor's left edge: one button per element kind, each arming the kind
// so that the next press on the canvas creates it there. The shape button opens a menu of the four
// shapes; the material and symbol buttons open the picture picker and arm the chosen picture, or
// disarm when the picker is dismissed.

#include "LabelEnums.h"
#include "components/LabelComponent.h"
#include "fluent/BoxConstraints.h"
#include "fluent/FlyoutPlacement.h"

#include <functional>
#include <optional>

#include <QPointer>

class CustomFlyoutTargetBuilder;
class LabelButton;
class ScrollTabBar;
class QLabel;

class NewNodeBar : public LabelComponent<>
{
    Q_OBJECT

public:
    static constexpr int iconSize = 24;
    static constexpr int buttonHeight = 54;
    static constexpr int shapeMenuMinWidth = 145;
    // The shape menu opens this far below the shape button's top-right corner, the picture picker
    // this far below the material or symbol button's.
    static constexpr int shapeMenuDrop = 10;
    static constexpr int pickerDrop = 8;

    explicit NewNodeBar(QWidget *parent = nullptr);

    ScrollTabBar *strip() const { return _strip; }
    // The button showing the picture `name` ("ic_edit_tab_text", ...).
    LabelButton *button(const QString &name) const;
    // The anchors the shape menu and the two pickers open from.
    CustomFlyoutTargetBuilder *shapeAnchor() const { return _shapeAnchor; }
    CustomFlyoutTargetBuilder *materialAnchor() const { return _materialAnchor; }
    CustomFlyoutTargetBuilder *symbolAnchor() const { return _symbolAnchor; }

protected:
    bool rebuildsOnChange() const override { return true; }
    // The bar shows nothing that depends on the selection.
    void bBuild() override {}
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    LabelButton *makeButton(const QString &picture, const QString &captionKey, QMargins margin,
                            std::function<void()> press);
    // The button inside an anchor that opens flyouts from it.
    CustomFlyoutTargetBuilder *anchored(LabelButton *button, FlyoutPlacementMode placement,
                                        std::optional<BoxConstraints> constraints = {});
    // Arms the kind, or opens the shape menu or the kind's picture picker.
    void pressed(NodeCode code);
    void openShapeMenu();
    // Opens the picture picker of `code` (material or symbol) and arms what it closes with.
    void openPicker(NodeCode code, CustomFlyoutTargetBuilder *anchor);

    ScrollTabBar *_strip;
    QList<QPointer<LabelButton>> _buttons;
    QPointer<CustomFlyoutTargetBuilder> _shapeAnchor;
    QPointer<CustomFlyoutTargetBuilder> _materialAnchor;
    QPointer<CustomFlyoutTargetBuilder> _symbolAnchor;
    QLabel *_unfoldMark = nullptr;
};
