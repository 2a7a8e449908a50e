/*
 * Builds a row of three icon buttons and a finish button, and passes presses on to the callbacks
 * given by the owner. It keeps no editing state of its own; both turn buttons share one callback
 * and differ only in the direction constant they pass.
 */
#include "ImageEditMenuBar.h"

#include "AppTranslation.h"
#include "design/BWButton.h"
#include "design/BWPalette.h"

#include <QHBoxLayout>

namespace {

BWButton *iconButton(const QString &image, std::function<void()> onPressed)
{
    BWButtonOptions options;
    options.icon = QPixmap(image);
    options.width = 18;
    options.height = 18;
    options.cursor = Qt::PointingHandCursor;
    options.onPressed = std::move(onPressed);
    return new BWButton(options);
}

} // namespace

ImageEditMenuBar::ImageEditMenuBar(std::function<void(int)> onRotate, std::function<void()> onReset,
                                   std::function<void()> onFinish, QWidget *parent)
    : QWidget(parent)
{
    m_reset = iconButton(QStringLiteral(":/assets/images/rotate_reset.png"), std::move(onReset));
    // Two buttons need onRotate, so each lambda keeps a copy, whereas onReset and onFinish serve
    // one button each and are moved.
    m_right = iconButton(QStringLiteral(":/assets/images/rotate_90_n.png"), [onRotate] { onRotate(clockwise); });
    m_left = iconButton(QStringLiteral(":/assets/images/rotate_-90_n.png"), [onRotate] { onRotate(counterClockwise); });

    BWButtonOptions finish;
    finish.text = translate("generic_finish");
    finish.color = BWPalette::color(BWPalette::primary);
    finish.textStyle.color = Qt::white;
    finish.radius = 4;
    finish.height = 32;
    finish.padding = QMargins(20, 0, 20, 0);
    finish.cursor = Qt::PointingHandCursor;
    finish.onPressed = std::move(onFinish);
    m_finish = new BWButton(finish);

    // The buttons are made without a parent; adding them to this widget's layout makes them its
    // children, which then are deleted with it.
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(13);
    layout->addWidget(m_reset);
    layout->addWidget(m_right);
    layout->addWidget(m_left);
    layout->addStretch();
    layout->addWidget(m_finish);
}
