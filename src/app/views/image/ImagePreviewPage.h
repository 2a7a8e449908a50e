#pragma once
// The image preview dialog, 700 by 500: one picture a page in a horizontal gallery that starts at
// the input's index, dragged from page to page (springing back at either end) or moved by the
// previous and next arrows; the page shown is written back into the input's index.

#include "ImageEditBeans.h"

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <memory>
#include <optional>

class BWClick;
class PreviewPicture;

class ImagePreviewPage : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize pageSize{700, 500};
    static constexpr int arrowSize = 36;
    static constexpr int arrowMargin = 25;
    static constexpr int turnMs = 200;

    explicit ImagePreviewPage(std::shared_ptr<ImagePreviewBean> bean, QWidget *parent = nullptr);

    int index() const { return m_bean->index; }
    QList<PreviewPicture *> pictures() const { return m_pictures; }
    BWClick *previousArrow() const { return m_previous; }
    BWClick *nextArrow() const { return m_next; }
    // The gallery's scroll position, in pixels from the first page.
    double offset() const { return m_offset; }

    void turnTo(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setIndex(int index);
    void layoutPages();
    void updateArrows();
    void animateTo(double offset);

    std::shared_ptr<ImagePreviewBean> m_bean;
    QWidget *m_gallery;
    QList<PreviewPicture *> m_pictures;
    BWClick *m_previous;
    BWClick *m_next;
    double m_offset = 0;
    QVariantAnimation m_animation;
    std::optional<QPointF> m_dragStart;
    double m_offsetAtDrag = 0;
};
