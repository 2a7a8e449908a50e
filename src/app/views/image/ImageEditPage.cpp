/*
 * Puts the crop editor together and wires the tool row to the crop view and the controller. The
 * order matters: the controller is loaded first because the view is built from its values, and it
 * receives the view before a finish press can reach cropImage(), which does nothing without one.
 */
#include "ImageEditPage.h"

#include "AppTranslation.h"
#include "ImageCropView.h"
#include "ImageEditMenuBar.h"
#include "design/dialog/BWDialogTitleBar.h"

#include <QVBoxLayout>

ImageEditPage::ImageEditPage(const ImageEditBean &bean, QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(pageSize);
    m_util.loadConfig(bean);
    m_view = new ImageCropView(m_util.bytes(), m_util.aspectRatio(), m_util.cropShape() == ImageEditBean::circleShape);
    m_util.setCropView(m_view);
    m_menu = new ImageEditMenuBar([this](int direction) { m_view->rotate(direction == ImageEditMenuBar::clockwise); },
                                  [this] { m_view->reset(); }, [this] { m_util.cropImage(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new BWDialogTitleBar(translate("mine_image_edit")));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(20, 12, 20, 20);
    body->setSpacing(12);
    body->addWidget(m_menu);
    body->addWidget(m_view, 1);
    layout->addLayout(body, 1);
}
