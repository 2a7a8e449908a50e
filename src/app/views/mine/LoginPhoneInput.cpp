/*
 * Joins a region button and a number field in one frame. The region is not stored here: a callback
 * supplies it for the caption, the length limit and the picker's first selection, and a choice is
 * only reported to the owner. The owner has to store the new code and then call refresh(), or the
 * button goes on showing the old one.
 */
#include "LoginPhoneInput.h"

#include "AppTranslation.h"
#include "AppUtil.h"
#include "LoginTextField.h"
#include "PreviewIcons.h"
#include "WhenAnswered.h"
#include "design/BWClick.h"
#include "design/BWTextFilters.h"
#include "design/BWTextStyle.h"
#include "design/dialog/BWDialogHelper.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

// At most 11 digits while the region is "+86"; any number for other regions.
class RegionLengthFormatter : public BWInputFormatter
{
public:
    explicit RegionLengthFormatter(std::function<QString()> region)
        : _region(std::move(region))
    {
    }
    // The region is asked at each edit rather than kept, so one formatter serves the field through
    // changes of region. A new region counts from the next edit on.
    BWEditValue formatEditUpdate(const BWEditValue &oldValue, const BWEditValue &newValue) const override
    {
        if (!LoginPhoneInput::isChina(_region()))
            return newValue;
        return BWLengthLimitFormatter(LoginPhoneInput::chinaDigits).formatEditUpdate(oldValue, newValue);
    }

private:
    std::function<QString()> _region;
};

} // namespace

LoginPhoneInput::LoginPhoneInput(std::function<QString()> region, BWTextEditingController *controller,
                                 std::function<void(const QString &)> onChanged,
                                 std::function<void(const QString &)> onRegion, QWidget *parent)
    : LoginFrameBox(parent)
    , _region(std::move(region))
    , _onRegion(std::move(onRegion))
{
    LoginTextFieldOptions options;
    options.hint = translate("hint_phone");
    // The digits filter stands before the limit so that separators do not use up the 11 places:
    // "12345 678901" has 12 characters but 11 digits. The formatter gets a copy of the member,
    // because the parameter `region` has already been moved from.
    options.inputFormatters = {std::make_shared<BWDigitsOnlyFormatter>(), std::make_shared<RegionLengthFormatter>(_region)};
    options.onChanged = std::move(onChanged);
    _number = new LoginTextField(controller, std::move(options));

    auto *regionRow = new QWidget;
    auto *regionLayout = new QHBoxLayout(regionRow);
    regionLayout->setContentsMargins(10, 0, 10, 0);
    regionLayout->setSpacing(2);
    _regionText = plainLabel(QString(), BWTextStyle{14});
    regionLayout->addWidget(_regionText);
    _arrow = new QLabel;
    _arrow->setPixmap(previewIcon(QStringLiteral("arrow_down.png"), 20));
    regionLayout->addWidget(_arrow);
    _regionButton = new BWClick(regionRow, [this] { pickRegion(); }, BWClickOptions{5, std::nullopt, std::nullopt});
    _regionButton->setCursor(Qt::PointingHandCursor);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 12, 0);
    row->setSpacing(5);
    row->addWidget(_regionButton);
    row->addWidget(_number, 1);
    // The caption was created empty; this fills in the first region.
    refresh();
}

void LoginPhoneInput::refresh()
{
    _regionText->setText(_region());
}

void LoginPhoneInput::setRegionFixed(bool fixed)
{
    _regionButton->setEnabled(!fixed);
    // Nothing to choose: no arrow.
    _arrow->setVisible(!fixed);
}

// Opens the picker on the current region and hands the chosen code to the owner. With no regions
// to offer, no dialog opens.
void LoginPhoneInput::pickRegion()
{
    const QList<PhoneCountryBean> &regions = AppUtil::all_phone_country();
    if (regions.isEmpty())
        return;
    BWSinglePickerOptions options;
    options.targetContext = _regionButton;
    options.maxWidth = 300;
    // The first entry with the current code is preselected, so of two regions sharing a code the
    // earlier one in the list is marked. Without a match the option keeps its default.
    const QString current = _region();
    for (int i = 0; i < regions.size(); ++i) {
        if (regions[i].code == current) {
            options.selectedIndex = i;
            break;
        }
    }
    options.title = translate("generic_tip");
    options.positiveText = translate("generic_sure");
    options.negativeText = translate("generic_cancel");
    const QFuture<std::optional<PhoneCountryBean>> picked = BWDialogHelper::showSinglePickerDialog<PhoneCountryBean>(
        [](const PhoneCountryBean &entry) { return entry.title() + QStringLiteral("  ") + entry.code; }, regions,
        options);
    // The answer comes later and may be empty, in which case the region stays as it was. Only the
    // code is passed on, not the title.
    whenAnswered(picked, *this, [this](std::optional<PhoneCountryBean> chosen) {
        if (chosen && _onRegion)
            _onRegion(chosen->code);
    });
}
