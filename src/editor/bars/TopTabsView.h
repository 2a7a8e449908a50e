#pragma once
// The strip across the top of the editor: the file menu, the document commands (new, open, save,
// print), undo and redo, the clipboard commands, the label's settings and rotation, and five number
// boxes that show the position, size and angle of the front-most selected node and set them on
// every selected node. It keeps no state: each build reads the controller afresh.

#include "bars/TopTabFileButton.h"
#include "components/LabelButton.h"
#include "components/LabelComponent.h"

#include "fluent/NumberText.h"
#include "label/LabelNumberBox.h"

#include <QLabel>
#include <QPointer>

#include <functional>

class TopTabsView : public LabelComponent<>
{
    Q_OBJECT

public:
    static constexpr int preferredHeight = 75;
    static constexpr int separatorHeight = 36;
    static constexpr QSize boxSize = {120, 30};
    static constexpr int boxCaptionSize = 12;
    // Between the two rows of boxes.
    static constexpr int rowGap = 6;

    explicit TopTabsView(QWidget *parent = nullptr);

    TopTabFileButton *fileButton() const { return _file; }

protected:
    bool rebuildsOnChange() const override { return true; }
    void bBuild() override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct Box
    {
        QPointer<QLabel> caption;
        QPointer<LabelNumberBox> box;
        // None for a length: the unit the user reads lengths in.
        QString unit;
    };

    LabelButton *command(const QString &name, const QString &captionKey, const QString &tipKey,
                         std::function<void()> action);
    QWidget *buildBoxes();
    Box makeBox(const QString &name, const QString &captionKey, const QString &unit);
    void showBox(const Box &box, double value, bool enabled, NumberValue min, NumberValue max,
                 std::function<void(double)> onChange, std::function<NumberValue(NumberValue)> onFocusLost);
    static void setDisabled(LabelButton *button, bool disabled);

    QPointer<TopTabFileButton> _file;
    QPointer<LabelButton> _undo;
    QPointer<LabelButton> _redo;
    QPointer<LabelButton> _cut;
    QPointer<LabelButton> _copy;
    QPointer<LabelButton> _paste;
    QPointer<LabelButton> _delete;
    Box _x;
    Box _y;
    Box _width;
    Box _height;
    Box _rotation;
    QMetaObject::Connection _followsHistory;
};
