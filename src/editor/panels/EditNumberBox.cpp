#include "EditNumberBox.h"

#include "EditPanelFrame.h"

#include "label/LabelNumberBox.h"

#include <QVBoxLayout>

EditNumberBoxBase::EditNumberBoxBase(NumberKind kind, const QString &caption, FocusLost onFocusLost, NumberValue value,
                                     EditNumberSettings settings, QWidget *parent)
    : QWidget(parent)
    , _kind(kind)
    , _caption(caption)
    , _onFocusLost(std::move(onFocusLost))
    , _settings(std::move(settings))
    , _value(value)
{
    _field = new LabelNumberBox(fieldOptions(), this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_field);
}

LabelNumberBoxOptions EditNumberBoxBase::fieldOptions()
{
    LabelNumberBoxOptions options;
    options.settings.kind = _kind;
    options.settings.value = _value;
    options.settings.precision = _precision;
    options.settings.smallChange = _settings.smallChange;
    options.settings.largeChange = qMax(1, qRound(_settings.largeChange));
    options.settings.min = _settings.min;
    options.settings.max = _settings.max;
    // The callbacks stay the row's own: a rebuild only hands the box new values, so a callback never
    // replaces itself while it runs.
    options.callbacks.onChanged = [this](NumberValue applied) { this->applied(applied); };
    options.callbacks.onFocusLost = _onFocusLost;
    options.callbacks.onSubmitted = _settings.onSubmitted;
    options.height = boxHeight;
    options.unit = _settings.unit;
    options.unitStyle = EditPanelFrame::unitStyle();
    options.style = EditPanelFrame::contentStyle();
    options.caption = _caption;
    options.captionStyle = EditPanelFrame::labelStyle();
    options.captionAxis = Qt::Vertical;
    options.captionMargin = QMargins(0, 0, 0, 4);
    return options;
}

FluentNumberBox *EditNumberBoxBase::numberBox() const
{
    return _field->numberBox();
}

QLineEdit *EditNumberBoxBase::lineEdit() const
{
    return numberBox()->lineEdit();
}

void EditNumberBoxBase::applied(NumberValue value)
{
    // The box shows the element's value rounded to its precision; applying that text unchanged
    // (a click into the box, leaving it untouched) must not write the rounded value back.
    if (value && _value && formatNumber(_kind, _precision, *value) == formatNumber(_kind, _precision, *_value))
        return;
    if (_settings.onChange)
        _settings.onChange(value);
}

void EditNumberBoxBase::setNumber(NumberValue value)
{
    _value = value;
    pushToBox();
}

void EditNumberBoxBase::setNumberBounds(NumberValue min, NumberValue max)
{
    _settings.min = min;
    _settings.max = max;
    pushToBox();
}

void EditNumberBoxBase::setUnit(const QString &unit, int precision)
{
    if (unit == _settings.unit && precision == _precision)
        return;
    _settings.unit = unit;
    _precision = precision;
    _field->setOptions(fieldOptions());
}

void EditNumberBoxBase::pushToBox()
{
    FluentNumberBoxState &state = numberBox()->state();
    // The user's uncommitted text stays; the box takes the values once it has lost the focus.
    if (state.focused())
        return;
    FluentNumberBoxSettings settings = state.settings();
    settings.value = _value;
    settings.min = _settings.min;
    settings.max = _settings.max;
    state.hostUpdate(settings);
}
