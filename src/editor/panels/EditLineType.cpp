/*
 * Offers the line types as pictures and works throughout with an index into lineTypes, which also
 * numbers the picture files and the menu items. The owner converts an element's type with indexOf
 * and passes the result in; refresh then rebuilds the face and the menu from it. A choice is
 * deferred by a zero timer and reported as an index, while the row's own index waits for setIndex.
 */
#include "EditLineType.h"

#include "EditLabelTitle.h"
#include "components/DropdownDecoration.h"
#include "utils/CvUtils.h"

#include "LabelLocalizationsDelegate.h"
#include "custom/CustomDropdownButton.h"
#include "fluent/FluentMenuFlyoutItem.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Returns a builder instead of a widget, so that the face and each menu item get a label of their
// own; one QWidget cannot stand in two places.
FluentViewBuilder picture(int index)
{
    return [index] {
        auto *view = new QLabel;
        QPixmap image(EditLineType::picturePath(index));
        // Scales by pixel ratio and keeps the full resolution: an image 96 pixels wide gets 96 /
        // 48 = 2 and is drawn 48 wide.
        image.setDevicePixelRatio(qreal(image.width()) / EditLineType::pictureSize.width());
        view->setPixmap(image);
        view->setFixedSize(EditLineType::pictureSize);
        return view;
    };
}

} // namespace

const QList<LvLineType> &EditLineType::lineTypes()
{
    // The order is a contract with the picture numbers and the reported indexes: moving an entry
    // means renumbering the pictures too.
    static const QList<LvLineType> types = {LvLineType::SolidLine, LvLineType::DottedLine, LvLineType::DottedLinePoint,
                                            LvLineType::DottedLineOnePoint, LvLineType::DottedLineTwoPoint};
    return types;
}

int EditLineType::indexOf(std::optional<LvLineType> type)
{
    // A type missing from the list gives -1, which qMax lifts to 0, the solid line.
    // DottedLinePoint gives 2, and no type gives 0.
    return qMax(0, lineTypes().indexOf(type.value_or(LvLineType::SolidLine)));
}

QString EditLineType::picturePath(int index)
{
    return CvUtils::imgPath(QStringLiteral("line_type_%1.png").arg(index));
}

EditLineType::EditLineType(int index, std::function<void(int index)> onChanged, QWidget *parent)
    : QWidget(parent)
    , _index(index)
    , _onChanged(std::move(onChanged))
    , _dropdown(new CustomDropdownButton({}, this))
{
    auto *layout = new QVBoxLayout(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new EditLabelTitle(vlTr(QStringLiteral("shape_style")), {}, this));
    layout->addWidget(_dropdown);
    refresh();
}

void EditLineType::setIndex(int index)
{
    if (index == _index)
        return;
    _index = index;
    refresh();
}

void EditLineType::refresh()
{
    QPointer<EditLineType> self(this);
    CustomDropdownButtonOptions options;
    options.height = 32;
    options.contentPadding = QMargins(10, 0, 6, 0);
    options.placement = FlyoutPlacementMode::bottomLeft;
    options.hoverSelect = true;
    options.shape = dropdownButtonPressingShape();
    options.backgroundColor = dropdownButtonBackgroundColor();
    // The index is copied into the builder, so the face keeps the picture of this refresh; a later
    // setIndex shows only because it refreshes again.
    options.title = [index = _index] {
        auto *face = new QWidget;
        auto *row = new QHBoxLayout(face);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(picture(index)(), 0, Qt::AlignLeft | Qt::AlignVCenter);
        row->addStretch();
        face->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        return face;
    };
    for (int i = 0; i < lineTypes().size(); ++i) {
        // Handed on after the menu's press has finished: the panel's write rebuilds this row.
        options.items.push_back(std::make_shared<FluentMenuFlyoutItem>(
            [self, i] {
                // With the row as the timer's context, a row deleted in the meantime gets no call.
                QTimer::singleShot(0, self, [self, i] {
                    if (self && self->_onChanged)
                        self->_onChanged(i);
                });
            },
            picture(i)));
    }
    _dropdown->setOptions(std::move(options));
}
