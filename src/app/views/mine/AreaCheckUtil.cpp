/*
 * Keeps the chosen country, province and city as indexes into three lists, each lower list being a
 * copy of the children of the node chosen above it. loadData() restores the profile's choice;
 * pick() asks for a new one and hands it to choose(). Both loadData() and choose() end in
 * rebuild(), so that the view follows. onSend() checks the choice with refusal(), packs it with
 * change() and saves it.
 */
#include "AreaCheckUtil.h"

#include "AppTranslation.h"
#include "AppUtil.h"
#include "Dialogs.h"
#include "LoadingAnswer.h"
#include "WhenAnswered.h"
#include "design/dialog/BWDialogHelper.h"

#include <QWidget>

namespace {

// The first match wins; a code that is not in the list leaves the level unchosen.
std::optional<int> indexOfCode(const QList<AreaBean> &list, const QString &code)
{
    for (int index = 0; index < list.size(); ++index) {
        if (list[index].code == code)
            return index;
    }
    return std::nullopt;
}

} // namespace

AreaCheckUtil::AreaCheckUtil(QObject *parent)
    : QObject(parent)
    , _countries(AppUtil::all_area())
{
}

void AreaCheckUtil::loadData()
{
    const UserProfileBean &profile = currentUser().profile;
    _country = indexOfCode(_countries, profile.country_code);
    // Goes down one level at a time: an unknown country code leaves both lower lists as they are,
    // and an unknown province code leaves the cities so. Nothing is cleared here, so the lower
    // levels are expected to be still empty, as after construction.
    if (const AreaBean *found = country(); found && !found->children.isEmpty()) {
        _provinces = found->children;
        _province = indexOfCode(_provinces, profile.province_code);
    }
    if (const AreaBean *found = province(); found && !found->children.isEmpty()) {
        _cities = found->children;
        _city = indexOfCode(_cities, profile.city_code);
    }
    rebuild();
}

void AreaCheckUtil::choose(Level level, int index)
{
    switch (level) {
    case Level::country:
        // A bad index returns before anything changes, and without a rebuild.
        if (index < 0 || index >= _countries.size())
            return;
        _country = index;
        // The lower indexes belong to the lists being replaced, so they go even when the same
        // country is picked again.
        _province.reset();
        _city.reset();
        _provinces = _countries[index].children;
        _cities.clear();
        break;
    case Level::province:
        if (index < 0 || index >= _provinces.size())
            return;
        _province = index;
        _city.reset();
        _cities = _provinces[index].children;
        break;
    case Level::city:
        if (index < 0 || index >= _cities.size())
            return;
        _city = index;
        break;
    }
    rebuild();
}

void AreaCheckUtil::pick(Level level, QWidget *field)
{
    // The titles are taken from this list in its own order, so the index that comes back fits
    // choose() without any mapping.
    const QList<AreaBean> &offered = level == Level::country ? _countries : level == Level::province ? _provinces : _cities;
    BWSinglePickerOptions options;
    options.targetContext = field;
    if (field)
        options.maxWidth = field->width();
    options.hint = translate("hint_choose");
    options.title = translate("mine_country_area");
    options.positiveText = translate("generic_sure");
    options.negativeText = translate("generic_cancel");
    QStringList titles;
    for (const AreaBean &node : offered)
        titles << node.title();
    whenAnswered(BWDialogHelper::showSinglePickerIndex(titles, options), *this, [this, level](std::optional<int> index) {
        // No index means no choice was made, and the state stays as it was.
        if (index)
            choose(level, *index);
    });
}

// Asks only for levels that exist. A country without provinces passes at once; one with provinces
// but none chosen gives hint_province; a province without cities passes without a city.
std::optional<QString> AreaCheckUtil::refusal() const
{
    const AreaBean *chosenCountry = country();
    if (!chosenCountry)
        return QStringLiteral("hint_country");
    if (chosenCountry->children.isEmpty())
        return std::nullopt;
    const AreaBean *chosenProvince = province();
    if (!chosenProvince)
        return QStringLiteral("hint_province");
    if (!chosenProvince->children.isEmpty() && !city())
        return QStringLiteral("hint_city");
    return std::nullopt;
}

QString AreaCheckUtil::fullAreaName() const
{
    QStringList titles;
    // Unchosen levels are skipped, so a country alone gives its bare title without a trailing
    // blank.
    for (const AreaBean *node : {country(), province(), city()}) {
        if (node)
            titles << node->title();
    }
    return titles.join(QLatin1Char(' '));
}

ProfileChange AreaCheckUtil::change() const
{
    ProfileChange change;
    change.country_code = country() ? country()->code : QString();
    change.province_code = province() ? province()->code : QString();
    change.city_code = city() ? city()->code : QString();
    change.full_area_name = fullAreaName();
    return change;
}

void AreaCheckUtil::onSend()
{
    if (const std::optional<QString> refused = refusal()) {
        BWDialogHelper::showToast(translate(*refused));
        return;
    }
    const ProfileChange sent = change();
    // The save works on its own copy of the change, and the answer's handler captures nothing, so
    // neither needs this controller once the request is under way.
    underLoadingView([sent](std::function<void(bool)> done) { UserUtil::modifyUserProfile(sent, nullptr, std::move(done)); },
                      [](bool saved) {
                          // After a failed save the dialog is not closed here and the choice is
                          // kept, so it can be sent again.
                          if (!saved)
                              return;
                          BWDialogHelper::showToast(translate("success_set"));
                          dismissAreaCheckDialog(true);
                      });
}

void AreaCheckUtil::rebuild()
{
    if (_rebuild)
        _rebuild();
}
