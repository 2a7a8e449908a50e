#pragma once
// The account screens against the fake service: a signed-in user whose profile the test gives, the
// area tree and the classifications the service answers, the profile changes the service received,
// and the kit's pickers and the calendar driven by clicks.

#include "DialogServiceFixture.h"

#include "UserBean.h"

#include <QStringList>

#include <string>
#include <vector>

class BWSinglePickerWidget;

// The keys every profile change sends, in their order.
const std::vector<std::string> &profileKeys();
std::vector<std::string> keysOf(const Json &object);

class AccountTest : public DialogServiceTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Signs in with the token "tok-1" as account "u1" with this profile.
    void signIn(const UserProfileBean &profile);
    // China (Guangdong with Shenzhen and Guangzhou, Beijing without cities), Singapore (no
    // provinces), the United States (California with Los Angeles), loaded from the service.
    void loadAreas();

    // The bodies of the profile changes sent, oldest first.
    QList<Json> profileChanges() const;
    // The attached list on top of the layer, or null.
    static BWSinglePickerWidget *shownList();
    // Clicks `row` of the attached list opened by clicking `field` (a field takes one tap a second).
    static void chooseFrom(QWidget *field, int row);
    // Every toast shown since SetUp.
    QStringList toasts() const { return recorder.shown; }

    ToastRecorder recorder;
};
