#pragma once
// The buttons at the foot of the kit's dialogs: negative, then positive, at the right end. A press
// first closes the dialog with that button's type when `dismissAfterClick`, then runs the button's
// callback with the bar.

#include "BWDialogButtonType.h"

#include <QWidget>

#include <functional>

class BWButton;

using BWDialogCallback = std::function<void(QWidget *context)>;

struct BWDialogActions
{
    QString positiveText = QStringLiteral("确定");
    QString negativeText = QStringLiteral("取消");
    BWDialogCallback onPositive;
    BWDialogCallback onNegative;
    bool dismissAfterClick = true;
    bool warning = false;
    bool hidePositive = false;
    bool hideNegative = false;
};

class BWDialogActionBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr QRgb negativeFill = 0xFFF0F4FB;
    static constexpr QRgb negativeBorder = 0xFFE4E7ED;
    static constexpr QRgb negativeLabel = 0xFF3B434F;

    explicit BWDialogActionBar(BWDialogActions actions, QWidget *parent = nullptr);

    // Null when the button is hidden.
    BWButton *positiveButton() const { return _positive; }
    BWButton *negativeButton() const { return _negative; }

private:
    void press(BWDialogButtonType type);

    BWDialogActions _actions;
    BWButton *_positive = nullptr;
    BWButton *_negative = nullptr;
};
