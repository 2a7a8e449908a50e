#pragma once
// The framed phone number field: the region button, which opens the list of regions, and the
// number, digits only and at most 11 of them in the region "+86".

#include "LoginFrame.h"

#include <functional>

class BWClick;
class QLabel;
class BWTextEditingController;
class LoginTextField;

class LoginPhoneInput : public LoginFrameBox
{
    Q_OBJECT

public:
    // `region` is asked whenever a digit is typed and the region button is shown anew.
    LoginPhoneInput(std::function<QString()> region, BWTextEditingController *controller,
                    std::function<void(const QString &)> onChanged, std::function<void(const QString &)> onRegion,
                    QWidget *parent = nullptr);

    // Shows the current region.
    void refresh();
    BWClick *regionButton() const { return _regionButton; }
    LoginTextField *numberField() const { return _number; }
    // A bound account's region is not chosen.
    void setRegionFixed(bool fixed);

    static constexpr int chinaDigits = 11;
    static bool isChina(const QString &region) { return region == QStringLiteral("+86"); }

private:
    void pickRegion();

    std::function<QString()> _region;
    std::function<void(const QString &)> _onRegion;
    BWClick *_regionButton;
    QLabel *_regionText;
    QLabel *_arrow;
    LoginTextField *_number;
};
