/*
 * Holds one flyout's content and keeps two rectangles apart: the widget, which includes the shadow
 * room, and the box, which does not. Callers measure with boxSizeHint and place with setBox, both
 * in terms of the box. Transition frames come in through showFrame, and the latest one is kept so
 * that a resize lays the content out with the same shift and clip.
 */
#include "FlyoutView.h"

#include "EnclosingWidget.h"

#include "design/RetireWidget.h"

#include <QGraphicsOpacityEffect>

FlyoutTransitionFrame fadeTransition(double t, bool, bool, FlyoutPlacementMode, QSizeF)
{
    return {t, {}, false};
}

FlyoutView::FlyoutView(double additionalOffset, double margin, QWidget *parent)
    : QWidget(parent)
    , _additionalOffset(additionalOffset)
    , _margin(margin)
{
}

FlyoutView *FlyoutView::of(const QWidget *widget)
{
    return enclosingWidget<FlyoutView>(widget);
}

void FlyoutView::setContent(QWidget *content)
{
    retireWidget(_content);
    _content = content;
    // The new parent leaves the content hidden, hence the explicit show.
    content->setParent(this);
    content->show();
    layoutContent();
}

QMargins FlyoutView::shadowRoom() const
{
    return _content ? _content->contentsMargins() : QMargins();
}

QSize FlyoutView::boxSizeHint() const
{
    if (!_content)
        return {};
    const QMargins room = shadowRoom();
    // A content of a fixed size may hint at less than it takes: it is placed at the size it takes.
    const QSize whole = _content->sizeHint().expandedTo(_content->minimumSizeHint()).expandedTo(_content->minimumSize());
    // A content that asks for 220x140 with margins of 10 all round gives a box of 200x120; setBox
    // adds the margins back.
    return whole.shrunkBy(room).expandedTo(QSize(0, 0));
}

void FlyoutView::setBox(const QRect &box)
{
    setGeometry(box.marginsAdded(shadowRoom()));
}

QRect FlyoutView::box() const
{
    return geometry().marginsRemoved(shadowRoom());
}

void FlyoutView::showFrame(const FlyoutTransitionFrame &frame)
{
    _frame = frame;
    if (frame.opacity < 1) {
        if (!_opacity) {
            _opacity = new QGraphicsOpacityEffect(this);
            setGraphicsEffect(_opacity);
        }
        _opacity->setOpacity(frame.opacity);
    } else if (_opacity) {
        // Setting a null effect deletes the old one, so the pointer has to be cleared with it. At
        // full opacity the flyout is then painted without an effect.
        setGraphicsEffect(nullptr);
        _opacity = nullptr;
    }
    if (frame.clip)
        setMask(QRegion(rect().marginsRemoved(shadowRoom())));
    else
        clearMask();
    layoutContent();
}

void FlyoutView::resizeEvent(QResizeEvent *)
{
    layoutContent();
}

void FlyoutView::layoutContent()
{
    if (!_content)
        return;
    _content->setGeometry(QRect(_frame.contentShift.toPoint(), size()));
    // The mask is computed from the widget's size, so it has to be set again after each resize.
    if (_frame.clip)
        setMask(QRegion(rect().marginsRemoved(shadowRoom())));
}
