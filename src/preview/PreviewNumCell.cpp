/*
 * Keeps a count inside its range along three paths that share the text of the caller's controller.
 * Typed text passes the input formatters, the arrows step the parsed number, and losing the focus
 * runs a last correction. While typing, an empty field or a 0 is allowed, since the user may be
 * about to type more; only leaving the field turns it into the minimum. No number is stored apart
 * from the text, so each step parses it again.
 */
#include "PreviewNumCell.h"

#include "PreviewIcons.h"
#include "design/BWClick.h"
#include "design/BWFocusNode.h"
#include "design/BWPalette.h"
#include "design/BWTextEditingController.h"
#include "design/BWTextField.h"
#include "design/BWTextFilters.h"
#include "design/BWTextStyle.h"
#include "design/BWTranslation.h"
#include "design/dialog/BWSelectField.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// A number above the maximum becomes the maximum as it is typed: a count that cannot be served
// never stands in the field, not even until the field is left.
class AtMostFormatter : public BWInputFormatter
{
public:
    explicit AtMostFormatter(int maximum)
        : _maximum(maximum)
    {}

    BWEditValue formatEditUpdate(const BWEditValue &, const BWEditValue &newValue) const override
    {
        // Text that holds no number, such as the empty text while the user retypes the count,
        // passes unchanged.
        const std::optional<int> value = PreviewNumCell::number(newValue.text);
        if (!value || *value <= _maximum)
            return newValue;
        // With a maximum of 50, typing 7 after 12 would give 127, so the field gets 50 with the
        // cursor behind it.
        const QString text = QString::number(_maximum);
        return BWEditValue::collapsed(text, int(text.size()));
    }

private:
    int _maximum;
};

// The light outlined box of the kit's selection field, behind the field and its arrows.
class FieldBox : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The fill and border come from the same palette entries as the printer box, so the two
        // boxes in the column look alike.
        BWBoxDecoration{BWPalette::color(BWSelectField::fill), BWPalette::color(BWPalette::fieldBorder), 1, 5}.paint(
            painter, rect());
    }
};

} // namespace

PreviewNumCell::PreviewNumCell(BWTextEditingController *controller, int maxNum, const QString &title,
                               std::function<void()> onNumChange, QWidget *parent, BWMillisClock clock)
    : QWidget(parent)
    , _controller(controller)
    , _maxNum(maxNum)
    , _onNumChange(std::move(onNumChange))
    , _focusNode(new BWFocusNode(this))
{
    // The title may be wider than the box: it takes the column's width, the box keeps its own.
    setFixedHeight(cellHeight);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _title = plainLabel(title, BWTextStyle{14, QFont::Normal, BWPalette::color(BWPalette::bodyText)}, this);
    column->addWidget(_title);
    // The stretch pushes the box to the bottom: of the 56 pixels of height the box takes 32, which
    // leaves 24 for the title.
    column->addStretch(1);

    auto *box = new FieldBox(this);
    box->setFixedSize(cellWidth, boxHeight);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(10, 0, 4, 0);
    row->setSpacing(4);
    BWTextFieldOptions options;
    options.maxLength = maxLength;
    options.style = BWTextStyle{14, QFont::Normal, BWPalette::color(BWPalette::bodyText)};
    // The limit here and the one in `add` come from the same maximum, so typing and stepping stop
    // at the same number.
    options.inputFormatters << std::make_shared<BWDigitsOnlyFormatter>() << std::make_shared<AtMostFormatter>(maxNum);
    options.onChanged = [this](const QString &) {
        if (_onNumChange)
            _onNumChange();
    };
    _field = new BWTextField(_controller, _focusNode, options, box);
    row->addWidget(_field, 1);

    auto *arrows = new QWidget(box);
    arrows->setFixedSize(14, 22);
    auto *stack = new QVBoxLayout(arrows);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    // The lambda captures the constructor's locals by reference, so it may only be used here. The
    // tap handlers passed to it capture just the cell and can run later.
    const auto arrow = [&](const QString &name, std::function<void()> onTap) {
        auto *picture = new QLabel;
        picture->setPixmap(previewIcon(name, 11));
        picture->setAlignment(Qt::AlignCenter);
        auto *click = new BWClick(picture, std::move(onTap), {}, arrows, clock);
        // Two arrows of 11 pixels fill the 22 pixels of their container exactly, so neither is
        // squeezed and no gap lies between them.
        click->setFixedSize(14, 11);
        stack->addWidget(click);
        return click;
    };
    _up = arrow(QStringLiteral("arrow_data_up.png"), [this] { add(); });
    _down = arrow(QStringLiteral("arrow_data_down.png"), [this] { minus(); });
    row->addWidget(arrows);
    column->addWidget(box, 0, Qt::AlignLeft);

    // Gaining the focus changes nothing; the text is corrected only when the focus goes.
    connect(_focusNode, &BWFocusNode::focusChanged, this, [this](bool focus) {
        if (!focus)
            checkInputRange();
    });
}

std::optional<int> PreviewNumCell::number(const QString &text)
{
    // `toInt` reports failure for empty text and for numbers too large for an int, and both come
    // back as nothing, not as 0.
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

void PreviewNumCell::add()
{
    // The step starts from the parsed text, so a number just typed counts even though the field
    // was not left. A 0 steps up to 1.
    const std::optional<int> value = number(_controller->text());
    // An empty field stays empty: there is no count to step from.
    if (!value || *value >= _maxNum)
        return;
    _controller->setText(QString::number(*value + 1));
    onChange();
}

void PreviewNumCell::minus()
{
    const std::optional<int> value = number(_controller->text());
    // At 1 the arrow does nothing, and neither does it at a typed 0, which stays until the field
    // is left or the up arrow is used.
    if (!value || *value <= minNum)
        return;
    _controller->setText(QString::number(*value - 1));
    onChange();
}

void PreviewNumCell::onChange()
{
    // Tells the preview after an arrow step. The text is read again, so an empty or zero count is
    // not announced.
    const std::optional<int> value = number(_controller->text());
    if (value && *value != 0 && _onNumChange)
        _onNumChange();
}

void PreviewNumCell::checkInputRange()
{
    // With a maximum of 50, "0" and the empty text become "1", "007" becomes "7" and "80" set from
    // outside becomes "50".
    const std::optional<int> value = number(_controller->text());
    if (value && *value > 0)
        _controller->setText(QString::number(std::min(*value, _maxNum)));
    else
        _controller->setText(QString::number(minNum));
    // The callback runs each time the field is left, even when the count did not change, so it
    // must bear repeated calls.
    if (_onNumChange)
        _onNumChange();
}
