#pragma once
// The crop editor dialog, 660 by 550: its title bar, the tool row and the crop view over the
// given picture; finish closes it with the cropped picture.

#include "ImageEditBeans.h"
#include "ImageEditUtil.h"

#include <QWidget>

class ImageCropView;
class ImageEditMenuBar;

class ImageEditPage : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize pageSize{660, 550};

    explicit ImageEditPage(const ImageEditBean &bean, QWidget *parent = nullptr);

    ImageEditUtil &util() { return m_util; }
    ImageCropView *cropView() const { return m_view; }
    ImageEditMenuBar *menuBar() const { return m_menu; }

private:
    ImageEditUtil m_util;
    ImageCropView *m_view;
    ImageEditMenuBar *m_menu;
};
