/*
 * Implements a number field with limits whose text lives in a controller supplied by the caller,
 * along with the caption and frame drawn around it. Two paths change the text: a focus loss runs
 * checkInput(), which brings it into range, and an arrow runs step(). Both write the field before
 * they call onChange, so the callback finds the new text. The rules themselves are static
 * functions on strings and numbers, and a flag set at construction selects whole or two-decimal
 * handling.
 */
#include "TemplateCustomInput.h"

#include "NetJsonExtension.h"
#include "UnitUtil.h"
#include "design/BWBoxDecoration.h"
#include "design/BWButton.h"
#include "design/BWFocusNode.h"
#include "design/BWPalette.h"
#include "design/BWTextEditingController.h"
#include "design/BWTextField.h"
#include "design/BWTextFilters.h"
#include "design/BWTextStyle.h"
#include "theme/AppTheme.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Decimals are rounded to two places, so 7.4803 gives "7.48"; for whole numbers the cast drops any
// fraction.
QString writtenLimit(double value, bool decimal)
{
    return decimal ? QString::number(value, 'f', 2) : QString::number(qint64(value));
}

BWButton *arrowButton(const QString &image, std::function<void()> onPressed)
{
    BWButtonOptions options;
    options.icon = assetPixmap(mipmap(image)).scaled(10, 10, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    options.width = 16;
    options.height = 13;
    options.hoverColor = QColor::fromRgba(0x14000000);
    options.radius = 2;
    options.onPressed = std::move(onPressed);
    options.cursor = Qt::PointingHandCursor;
    return new BWButton(options);
}

} // namespace

// The minimum width of 1 lets a narrow column squeeze the caption, and the tooltip then still
// gives the full text.
TemplateCustomCaption::TemplateCustomCaption(const QString &caption, const QString &hint, QWidget *parent)
    : QWidget(parent)
    , _caption(caption)
    , _hint(hint)
{
    setToolTip(caption + hint);
    setMinimumWidth(1);
    setFixedHeight(QFontMetrics(BWTextStyle{14}.font()).height());
}

// Measures each part in the font paintEvent() uses for it, 14 and 12. height() is already right
// here, because the constructor fixed it.
QSize TemplateCustomCaption::sizeHint() const
{
    const int width = QFontMetrics(BWTextStyle{14}.font()).horizontalAdvance(_caption)
                      + QFontMetrics(BWTextStyle{12}.font()).horizontalAdvance(_hint);
    return {width, height()};
}

void TemplateCustomCaption::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const BWTextStyle captionStyle{14};
    const BWTextStyle hintStyle{12, QFont::Normal, QColor::fromRgba(BWPalette::secondaryText)};
    const QFontMetrics captionMetrics(captionStyle.font());
    const QString caption = captionMetrics.elidedText(_caption, Qt::ElideRight, width());
    painter.setFont(captionStyle.font());
    painter.setPen(captionStyle.color);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, caption);
    // The hint starts where the drawn caption ends, so the caption has first claim on the room.
    // With a width of 100 and a caption of 60, the hint is cut to 40; with nothing left it is not
    // drawn.
    const int left = captionMetrics.horizontalAdvance(caption);
    if (_hint.isEmpty() || left >= width())
        return;
    const QFontMetrics hintMetrics(hintStyle.font());
    painter.setFont(hintStyle.font());
    painter.setPen(hintStyle.color);
    painter.drawText(rect().adjusted(left, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     hintMetrics.elidedText(_hint, Qt::ElideRight, width() - left));
}

void TemplateCustomFrame::setHighlighted(bool highlighted)
{
    // Repeated calls with the same state cause no repaint.
    if (highlighted == _highlighted)
        return;
    _highlighted = highlighted;
    update();
}

void TemplateCustomFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    BWBoxDecoration{Qt::white, QColor::fromRgba(_highlighted ? BWPalette::primary : BWPalette::fieldBorder), 1, 4}.paint(
        painter, rect());
}

// With limits 10 and 190 for whole numbers, "" and "5" become "10", "250" becomes "190" and "42"
// is returned untouched. An empty text is handled first, so it never reaches the number
// conversion.
QString TemplateCustomNumberInput::checkInputRange(const QString &text, double lower, double upper, bool decimal)
{
    if (text.isEmpty())
        return writtenLimit(lower, decimal);
    const double value = decimal ? NetStringNullExtension::toDouble(text) : double(NetStringNullExtension::toInt(text));
    if (value < lower)
        return writtenLimit(lower, decimal);
    if (value > upper)
        return writtenLimit(upper, decimal);
    return text;
}

std::optional<QString> TemplateCustomNumberInput::stepped(const QString &text, double lower, double upper, bool decimal,
                                                          bool up)
{
    if (text.isEmpty())
        return std::nullopt;
    const double value = NetStringNullExtension::toDouble(text);
    // Only the limit in the direction of the step counts. With 10 to 190, "190" does not step up,
    // but "300" steps down to "299" and "5" steps up to "6", so a value outside the range can move
    // back towards it.
    if (up ? value >= upper : value <= lower)
        return std::nullopt;
    // Writing two places hides the binary error of adding 0.01: "2.54" becomes "2.55". It also
    // pads, so "3" becomes "3.01".
    if (decimal)
        return QString::number(value + (up ? 0.01 : -0.01), 'f', 2);
    return QString::number(NetStringNullExtension::toInt(text) + (up ? 1 : -1));
}

// `options` has been moved from once the members are set up, so the body reads _options. The
// constructor is protected; instances come from the whole-number and decimal subclasses.
TemplateCustomNumberInput::TemplateCustomNumberInput(TemplateCustomInputOptions options, bool decimal, QWidget *parent)
    : QWidget(parent)
    , _options(std::move(options))
    , _decimal(decimal)
    , _focus(new BWFocusNode(this))
    , _frame(new TemplateCustomFrame)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *caption = new TemplateCustomCaption(_options.caption, _options.hint);
    column->addWidget(caption);

    _frame->setFixedHeight(32);
    auto *row = new QHBoxLayout(_frame);
    row->setContentsMargins(10, 0, 6, 0);
    row->setSpacing(6);
    BWTextFieldOptions fieldOptions;
    fieldOptions.maxLength = _options.maxLength;
    fieldOptions.style = BWTextStyle{14};
    if (_decimal) {
        fieldOptions.inputFormatters = {std::make_shared<BWNumInputFormatter>(),
                                        std::make_shared<BWLeadingMatchFormatter>(QStringLiteral("^[0-9.]*"))};
    } else {
        fieldOptions.inputFormatters = {std::make_shared<BWDigitsOnlyFormatter>()};
    }
    // Added for both kinds, behind the filters that restrict the characters.
    fieldOptions.inputFormatters << std::make_shared<BWLengthLimitFormatter>(_options.maxLength);
    _textField = new BWTextField(_options.field, _focus, fieldOptions);
    row->addWidget(_textField, 1);
    if (_options.showUnit)
        row->addWidget(plainLabel(UnitUtil::localName(),
                                  BWTextStyle{12, QFont::Normal, QColor::fromRgba(BWPalette::secondaryText)}));
    // The column fills the frame's 32 exactly: two buttons of 13, a gap of 2 and margins of 2
    // above and below. A taller button needs a taller frame.
    auto *arrows = new QVBoxLayout;
    arrows->setContentsMargins(0, 2, 0, 2);
    arrows->setSpacing(2);
    _up = arrowButton(QStringLiteral("arrow_data_up.png"), [this] { add(); });
    _down = arrowButton(QStringLiteral("arrow_data_down.png"), [this] { minus(); });
    arrows->addWidget(_up);
    arrows->addWidget(_down);
    row->addLayout(arrows);
    column->addWidget(_frame);

    // Losing focus is what triggers the range check, so while typing the text may be empty or
    // outside the limits.
    connect(_focus, &BWFocusNode::focusChanged, this, [this](bool focused) {
        _frame->setHighlighted(focused);
        if (!focused)
            checkInput();
    });
}

// _focus is a child object, deleted by the base class destructor after _options is gone. The
// connection names this input as its receiver, which is what lets the call below find and cut it.
TemplateCustomNumberInput::~TemplateCustomNumberInput()
{
    // The field loses its focus while the children go: nothing of this input may answer then.
    disconnect(_focus, nullptr, this, nullptr);
}

// onChange is called even when the text was already in range, so a focus loss is reported whether
// or not anything changed.
void TemplateCustomNumberInput::checkInput()
{
    BWTextEditingController *field = _options.field;
    field->setText(checkInputRange(field->text(), _options.lower, _options.upper, _decimal));
    if (_options.onChange)
        _options.onChange();
}

void TemplateCustomNumberInput::add()
{
    step(true);
}

void TemplateCustomNumberInput::minus()
{
    step(false);
}

void TemplateCustomNumberInput::step(bool up)
{
    BWTextEditingController *field = _options.field;
    const std::optional<QString> next = stepped(field->text(), _options.lower, _options.upper, _decimal, up);
    if (!next)
        return;
    field->setText(*next);
    // A step that ends at zero changes the field but is not reported: with a lower limit of 0,
    // stepping "1" down writes "0" without calling onChange. checkInput() has no such exception.
    if (_options.onChange && !field->text().isEmpty() && NetStringNullExtension::toDouble(field->text()) != 0)
        _options.onChange();
}

// maxLength stays as the caller set it; the default of 3 has room for "190".
TemplateCustomInputInt::TemplateCustomInputInt(TemplateCustomInputOptions options, QWidget *parent)
    : TemplateCustomNumberInput(std::move(options), false, parent)
{}

TemplateCustomInputDouble::TemplateCustomInputDouble(TemplateCustomInputOptions options, QWidget *parent)
    : TemplateCustomNumberInput(
        [&options] {
            options.maxLength = 4;
            return std::move(options);
        }(),
        true, parent)
{}

// The flag only picks the class and converts nothing, so the limits must already be in the
// matching unit. Without a parent, the new input belongs to the caller until a layout or widget
// adopts it.
TemplateCustomNumberInput *TemplateCustomInput::create(TemplateCustomInputOptions options, bool inch, QWidget *parent)
{
    if (inch)
        return new TemplateCustomInputDouble(std::move(options), parent);
    return new TemplateCustomInputInt(std::move(options), parent);
}
