#pragma once
// The area chooser's controller: the country, and where the country has them the province and the
// city, chosen for the profile, and their saving through the profile change. It only reads the
// area tree: the lists it offers are copies of the chosen nodes' children.

#include "AreaBean.h"
#include "UserUtil.h"

#include <QList>
#include <QObject>

#include <functional>
#include <optional>

class QWidget;

class AreaCheckUtil : public QObject
{
    Q_OBJECT

public:
    enum class Level { country, province, city };

    // The countries are the area tree as it is now.
    explicit AreaCheckUtil(QObject *parent = nullptr);

    void setRebuild(std::function<void()> rebuild) { _rebuild = std::move(rebuild); }

    const QList<AreaBean> &countries() const { return _countries; }
    const QList<AreaBean> &provinces() const { return _provinces; }
    const QList<AreaBean> &cities() const { return _cities; }
    const AreaBean *country() const { return chosen(_countries, _country); }
    const AreaBean *province() const { return chosen(_provinces, _province); }
    const AreaBean *city() const { return chosen(_cities, _city); }

    // Preselects the profile's country, province and city.
    void loadData();
    // A choice at one level empties the levels below it and offers the chosen node's children.
    void choose(Level level, int index);
    // The list of one level attached to `field`, nothing preselected.
    void onCountry(QWidget *field) { pick(Level::country, field); }
    void onProvince(QWidget *field) { pick(Level::province, field); }
    void onCity(QWidget *field) { pick(Level::city, field); }

    // The text key of the toast that refuses the choice, or nothing when it can be saved.
    std::optional<QString> refusal() const;
    // The chosen titles joined by blanks.
    QString fullAreaName() const;
    // Every level's code: a level the choice lacks is sent empty, so no stale province or city
    // stays next to a new country.
    ProfileChange change() const;
    // Checks, then saves under the loading view; a saved choice closes the dialog with true.
    void onSend();

private:
    static const AreaBean *chosen(const QList<AreaBean> &list, std::optional<int> index)
    {
        return index && *index >= 0 && *index < list.size() ? &list[*index] : nullptr;
    }
    void pick(Level level, QWidget *field);
    void rebuild();

    QList<AreaBean> _countries;
    QList<AreaBean> _provinces;
    QList<AreaBean> _cities;
    std::optional<int> _country;
    std::optional<int> _province;
    std::optional<int> _city;
    std::function<void()> _rebuild;
};
