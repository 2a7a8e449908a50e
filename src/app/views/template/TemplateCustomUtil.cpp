/*
 * Keeps the choices and text fields of a label being set up and turns them into a TemplateBean.
 * loadConfig() fills the state through configData() and configSize(); the pickers replace it
 * through chooseKind() and chooseSpecification(). Edits go through resetCustom(), which drops the
 * chosen specification once the state no longer matches it. Listeners learn of changes through
 * updateUI, which the helpers configSize(), resetBg(), resetCustom() and switchToCustom() leave to
 * their callers. At the end onSend() checks the title, takes buildRecord() and closes the dialog
 * with the result.
 */
#include "TemplateCustomUtil.h"

#include "CacheUtil.h"
#include "AppTranslation.h"
#include "AppUtil.h"
#include "CachedLists.h"
#include "Dialogs.h"
#include "NetJsonExtension.h"
#include "PickUtil.h"
#include "PickedPicture.h"
#include "TimeUtil.h"
#include "UnitUtil.h"
#include "WhenAnswered.h"
#include "design/BWFocusNode.h"
#include "design/BWTextEditingController.h"
#include "design/dialog/BWDialogHelper.h"
#include "theme/AppTheme.h"

#include <QPointer>

#include <cmath>

namespace {

double fieldDouble(const BWTextEditingController *field)
{
    return NetStringNullExtension::toDouble(field->text());
}

int fieldInt(const BWTextEditingController *field)
{
    return int(NetStringNullExtension::toInt(field->text()));
}

// Two texts of a number field hold the same value.
bool sameValue(const QString &field, const QString &expected)
{
    // Compared as numbers, so a different spelling such as 3.9 for 3.90 is no change.
    return NetStringNullExtension::toDouble(field) == NetStringNullExtension::toDouble(expected);
}

BWSinglePickerOptions pickerAt(QWidget *target, std::optional<int> selected)
{
    BWSinglePickerOptions options;
    options.targetContext = target;
    options.selectedIndex = selected;
    options.title = translate("template_size");
    options.hint = translate("template_size");
    options.positiveText = translate("generic_sure");
    options.negativeText = translate("generic_cancel");
    return options;
}

} // namespace

TemplateCustomUtil::FieldTexts TemplateCustomUtil::fieldTexts(const TemplateBean &record, bool inch)
{
    FieldTexts texts;
    if (inch) {
        // Two decimals lose precision, 100 mm becomes 3.94, so configSize() keeps the exact sizes
        // beside the texts.
        texts.width = QString::number(UnitUtil::inch(record.width), 'f', 2);
        texts.height = QString::number(UnitUtil::inch(record.height), 'f', 2);
        texts.gap = UnitUtil::decimal0(UnitUtil::inch(record.column_gap));
    } else {
        // Whole millimetres, never smaller than the label.
        texts.width = QString::number(qint64(std::ceil(record.width)));
        texts.height = QString::number(qint64(std::ceil(record.height)));
        texts.gap = UnitUtil::decimal0(record.column_gap);
    }
    texts.columns = QString::number(record.column_count);
    return texts;
}

// The fields stay empty until loadConfig() runs. The unit is read once here, so configSize()
// writes and millimetres() reads in the same unit for the controller's whole life.
TemplateCustomUtil::TemplateCustomUtil(QObject *parent)
    : QObject(parent)
    , _inch(UnitUtil::isInch())
    , _kinds(MenuBean::templateShapeMenu())
    , _groups(AppUtil::template_shapes())
    , _title(new BWTextEditingController(QString(), this))
    , _titleFocus(new BWFocusNode(this))
    , _width(new BWTextEditingController(QString(), this))
    , _height(new BWTextEditingController(QString(), this))
    , _diameter(new BWTextEditingController(QString(), this))
    , _columns(new BWTextEditingController(QString(), this))
    , _gap(new BWTextEditingController(QString(), this))
{}

TemplateCustomUtil::~TemplateCustomUtil() = default;

QString TemplateCustomUtil::customSizeStr() const
{
    const QString size = _shape == 1 ? _diameter->text() : _width->text() + QLatin1Char('*') + _height->text();
    return size + UnitUtil::localName();
}

QList<TemplateBean> TemplateCustomUtil::specificationsOf(int kind) const
{
    // An index outside the list gives a default entry instead of failing, and the first group with
    // the code wins.
    const QString code = _kinds.value(kind).value;
    for (const ShapeBean &group : _groups) {
        if (group.code == code)
            return group.specifications;
    }
    return {};
}

void TemplateCustomUtil::loadConfig(const std::optional<TemplateBean> &record)
{
    // Set first, because configData() uses it to decide about the title.
    _editing = record.has_value();
    configData(record ? *record : CacheUtil::getTemplate());
    // The groups taken at the start stay; a fresher list serves the next opening.
    if (!AppUtil::isFresh(RemoteList::shapes))
        AppUtil::loadShapes(this, [this] { emit updateUI(); });
}

void TemplateCustomUtil::configData(const TemplateBean &record)
{
    _title->setText(record.title);
    _background = record.background;
    _backgroundData = record.backgroundData;
    configSize(record);
    if (!_editing)
        _title->setText(CacheUtil::getTemplateName());
    // Has to follow configSize(), which sets _shape. Kinds 0 and 1 share their index with the
    // shape, so the shape serves as the kind here.
    _specifications = specificationsOf(_shape);
    _selectedId.clear();
    _selected.reset();
    if (!record.shape_id.isEmpty()) {
        _selectedId = record.shape_id;
        for (const TemplateBean &specification : std::as_const(_specifications)) {
            if (specification.id == record.shape_id) {
                _selected = specification;
                break;
            }
        }
        // An id missing from the list shows the custom kind, but _selectedId keeps it, so
        // buildRecord() still writes it until resetCustom() clears it.
        _kindIndex = _selected ? _shape : customKind;
    } else {
        _kindIndex = customKind;
    }
    emit updateUI();
}

void TemplateCustomUtil::configSize(const TemplateBean &record)
{
    _shape = record.type;
    const FieldTexts texts = fieldTexts(record, _inch);
    _width->setText(texts.width);
    _height->setText(texts.height);
    _diameter->setText(texts.width);
    _columns->setText(texts.columns);
    _gap->setText(texts.gap);
    // millimetres() needs the texts and sizes as a pair, so both are replaced together.
    _filledTexts = texts;
    _filledWidth = record.width;
    _filledHeight = record.height;
    _filledGap = record.column_gap;
    _color = record.background_color.isEmpty() ? QStringLiteral("ffffffff") : record.background_color;
    _background = record.background;
}

void TemplateCustomUtil::onCustom(QWidget *target)
{
    QStringList names;
    for (const MenuBean &kind : std::as_const(_kinds))
        names << kind.caption;
    whenAnswered(BWDialogHelper::showSinglePickerIndex(names, pickerAt(target, _kindIndex)), *this,
                 [this](std::optional<int> index) {
                     if (index)
                         chooseKind(*index);
                 });
}

void TemplateCustomUtil::chooseKind(int index)
{
    if (index < 0 || index >= _kinds.size())
        return;
    _kindIndex = index;
    _selectedId.clear();
    _selected.reset();
    // Comes before configSize(), which sets colour and background path but leaves the picture
    // bytes alone; without it the old picture would stay with the new specification.
    resetBg();
    if (index == customKind) {
        _specifications.clear();
    } else {
        _shape = index;
        _specifications = specificationsOf(index);
        if (!_specifications.isEmpty()) {
            _selected = _specifications.first();
            _selectedId = _selected->id;
            configSize(*_selected);
        }
    }
    emit updateUI();
}

void TemplateCustomUtil::onCustomSize(QWidget *target)
{
    if (_specifications.isEmpty())
        return;
    QStringList sizes;
    std::optional<int> selected;
    for (const TemplateBean &specification : std::as_const(_specifications)) {
        // Where an id occurs twice the first entry is marked.
        if (!selected && specification.id == _selectedId)
            selected = int(sizes.size());
        sizes << UnitUtil::localSizeString(specification.width, specification.height);
    }
    // The answer comes after the list was shown and _specifications may have been replaced by
    // then, so the index is looked up in a copy of what was offered.
    const QList<TemplateBean> offered = _specifications;
    whenAnswered(BWDialogHelper::showSinglePickerIndex(sizes, pickerAt(target, selected)), *this,
                 [this, offered](std::optional<int> index) {
                     if (index && *index >= 0 && *index < offered.size())
                         chooseSpecification(offered[*index]);
                 });
}

void TemplateCustomUtil::chooseSpecification(const TemplateBean &specification)
{
    _selectedId = specification.id;
    _selected = specification;
    resetBg();
    configSize(specification);
    emit updateUI();
}

void TemplateCustomUtil::resetBg()
{
    _color = QStringLiteral("ffffff");
    _background.clear();
    _backgroundData.clear();
}

bool TemplateCustomUtil::selectionChanged(const TemplateBean &selected) const
{
    // The fields are compared with what choosing the specification wrote into them, so a field
    // left as it was (a width of 40.5 mm shows 41) still matches.
    const FieldTexts texts = fieldTexts(selected, _inch);
    const bool sizeChanged = _shape == 1
                                 ? !sameValue(_diameter->text(), texts.width)
                                 : !sameValue(_width->text(), texts.width) || !sameValue(_height->text(), texts.height);
    // A specification without a background or colour accepts whatever the user sets there; its
    // gap, shape and column count must match in every case.
    return sizeChanged || !sameValue(_gap->text(), texts.gap) || selected.type != _shape
           || selected.column_count != fieldInt(_columns)
           || (!selected.background.isEmpty() && selected.background != _background)
           || (!selected.background_color.isEmpty()
               && selected.background_color.compare(_color, Qt::CaseInsensitive) != 0);
}

// Clearing the specifications also makes onCustomSize() return at once. Shape, fields and
// background stay as the user left them.
void TemplateCustomUtil::switchToCustom()
{
    _kindIndex = customKind;
    _specifications.clear();
    _selectedId.clear();
    _selected.reset();
}

void TemplateCustomUtil::resetCustom()
{
    // There is no way back by typing: with _selected gone, restoring the old values leaves the
    // label custom until a specification is picked again.
    if (!_selected || selectionChanged(*_selected))
        switchToCustom();
}

void TemplateCustomUtil::changeType(int shape)
{
    // _shape must change first, because selectionChanged() compares it with the specification's
    // type.
    _shape = shape;
    resetCustom();
    emit updateUI();
}

void TemplateCustomUtil::onChange()
{
    resetCustom();
    emit updateUI();
}

void TemplateCustomUtil::onBgImageAdd()
{
    PickUtil::pickImage(this, [this](std::optional<QString> path) {
        std::optional<PickedPicture> picture = PickedPicture::read(path, maxBackgroundBytes, "hint_background_too_large");
        if (!picture)
            return;
        _backgroundData = std::move(picture->bytes);
        _background = *path;
        resetCustom();
        emit updateUI();
    });
}

void TemplateCustomUtil::onBgImageDelete()
{
    _background.clear();
    _backgroundData.clear();
    resetCustom();
    emit updateUI();
}

void TemplateCustomUtil::onBgColor(QWidget *target)
{
    // The colour dialog gets no owner for its callback, so the guarded pointer is what stops a
    // late answer from reaching a deleted controller.
    const QPointer<TemplateCustomUtil> self(this);
    showColorDialog(target, colorHex(_color), [self](QColor, const QString &hex) {
        if (self)
            self->setColor(hex);
    });
}

void TemplateCustomUtil::setColor(const QString &hex)
{
    _color = hex;
    resetCustom();
    emit updateUI();
}

double TemplateCustomUtil::millimetres(const BWTextEditingController *field, const QString &filledText, double filled,
                                       double lower, double upper) const
{
    // A label 40.5 mm wide shows 41 and returns 40.5 as long as the field holds 41; typing 42
    // falls through to the typed value.
    if (sameValue(field->text(), filledText))
        return filled;
    const double typed = fieldDouble(field);
    // A field showing a limit returns the limit itself, since converting to inch and back could
    // land slightly outside the range.
    for (const double limit : {lower, upper}) {
        if (typed == (_inch ? UnitUtil::inch(limit) : limit))
            return limit;
    }
    return _inch ? UnitUtil::mm(typed) : typed;
}

TemplateBean TemplateCustomUtil::buildRecord() const
{
    const double width = millimetres(_width, _filledTexts.width, _filledWidth, minSize, maxSize);
    const double height = millimetres(_height, _filledTexts.height, _filledHeight, minSize, maxSize);
    // Compared with the width's text, because configSize() fills the diameter from the width.
    const double diameter = millimetres(_diameter, _filledTexts.width, _filledWidth, minSize, maxSize);
    const double gap = millimetres(_gap, _filledTexts.gap, _filledGap, 0, maxGap);
    TemplateBean record;
    record.title = _title->text();
    record.type = _shape;
    record.width = _shape == 1 ? diameter : width;
    record.height = _shape == 1 ? diameter : height;
    record.background = _background;
    record.backgroundData = _backgroundData;
    record.column_count = fieldInt(_columns);
    // A single column has no visible gap input, so a fixed 2.0 is stored whatever the field holds.
    record.column_gap = record.column_count == 1 ? 2.0 : gap;
    record.shape_id = _selectedId;
    record.background_color = _color.isEmpty() ? QStringLiteral("ffffffff") : _color;
    record.typeToShape();
    record.openedAt = TimeUtil::now_timestamp();
    return record;
}

void TemplateCustomUtil::onSend()
{
    if (_title->text().isEmpty()) {
        BWDialogHelper::showToast(translate("hint_rename"));
        return;
    }
    const TemplateBean record = buildRecord();
    // Editing hands the record back without touching the stored template.
    if (_editing) {
        dismissTemplateAddDialog(record);
        return;
    }
    // The record is copied into both steps, so neither needs this controller. The dialog closes
    // once saving is done, and the loading result is not looked at.
    showLoading<bool>([record] {
        saveData(record);
        return QtFuture::makeReadyFuture(true);
    }).then(QtFuture::Launch::Sync, [record](BWLoadingResult<bool>) { dismissTemplateAddDialog(record); });
}

void TemplateCustomUtil::saveData(const TemplateBean &record)
{
    // The offered default title moves on only once a label was created with it.
    if (record.title == CacheUtil::getTemplateName())
        CacheUtil::setNewTemplateName(true);
    // This is the record loadConfig() starts from at the next opening without one.
    CacheUtil::setTemplate(record);
    CachedLists::writeCustomTemplate(record);
}
