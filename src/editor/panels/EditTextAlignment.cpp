/*
 * Paints the bar and describes a button for each entry of `alignments`, marking the one equal to
 * `_textAlign` as selected. A press does not move the mark: it only calls the callback, and the
 * owner then has to call setTextAlign and build.
 */
#include "EditTextAlignment.h"

#include "config/CorvanaTheme.h"

#include <QPainter>

namespace {

// The picture names of one button. The table below is read with the same index as `alignments`, so
// both must keep the same order and length.
struct Pictures
{
    const char *icon;
    const char *selectedIcon;
};

// The left button's selected picture is named without its last letter.
constexpr Pictures alignmentPictures[] = {{"ic_align_left", "ic_align_left_selecte"},
                                 {"ic_align_center", "ic_align_center_selected"},
                                 {"ic_align_right", "ic_align_right_selected"},
                                 {"ic_align_divider", "ic_align_divider_selected"}};

} // namespace

EditTextAlignment::EditTextAlignment(std::function<void(TextAlignment)> onChanged, QWidget *parent)
    : EditButtonRow(barHeight, QMargins(inset, inset, inset, inset), 0, parent)
    , _onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("EditTextAlignment"));
    addButtons(int(std::size(alignments)));
}

LabelButtonOptions EditTextAlignment::_bulderButton(const QString &icon, const QString &selectedIcon,
                                                    std::function<void()> onPressed, bool selected) const
{
    LabelButtonOptions options = pictureButton(icon, selectedIcon, std::move(onPressed), selected);
    options.fillColor = Qt::transparent;
    options.selectedFillColor = Qt::white;
    options.radius = 4;
    // 32 - 2 * 2 = 28, which leaves 2 pixels of the bar visible above and below the buttons.
    options.height = barHeight - 2 * inset;
    return options;
}

LabelButtonOptions EditTextAlignment::optionsAt(int index) const
{
    const TextAlignment align = alignments[index];
    QPointer<const EditTextAlignment> self(this);
    return _bulderButton(
        QString::fromLatin1(alignmentPictures[index].icon), QString::fromLatin1(alignmentPictures[index].selectedIcon),
        [self, align] {
            // Compares with the alignment held at the moment of the press, not the one at the time
            // the options were made. The weak pointer covers a callback that outlives the bar.
            if (self && self->_textAlign != align && self->_onChanged)
                self->_onChanged(align);
        },
        _textAlign == align);
}

void EditTextAlignment::paintEvent(QPaintEvent *)
{
    const CorvanaTheme &theme = CorvanaTheme::constant();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.backgroundColor);
    painter.drawRoundedRect(QRectF(rect()), theme.shape.radius, theme.shape.radius);
}
