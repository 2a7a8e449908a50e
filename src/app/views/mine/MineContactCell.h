#pragma once
// One support contact of the about dialog and the customer-service pop-up: an optional icon, the
// contact's name and its value; resting on it tells "Copy", a tap copies the value.

#include <QWidget>

class BWClick;

namespace SupportContact {
// The maker's support, the same in every dialog that shows it.
inline constexpr const char *phone = "400-820-6618";
inline constexpr const char *email = "support@vellora.com";
} // namespace SupportContact

class MineContactCell : public QWidget
{
    Q_OBJECT

public:
    static constexpr int tooltipWaitMs = 800;

    struct Look
    {
        int height;
        int inset;
        // An application image shown at 18 by 18 before the text; none when empty.
        QString icon;
    };

    // `nameKey` is the text key of the contact's name ("mine_customer_service", "mine_mail").
    MineContactCell(const char *nameKey, const QString &value, const Look &look, QWidget *parent = nullptr);

    BWClick *button() const { return _button; }
    const QString &value() const { return _value; }

    // Puts the value on the clipboard and says so (also for an empty value, which copies nothing).
    void copy() const;

private:
    QString _value;
    BWClick *_button;
};
