#include "LabelComponent.h"

#include "config/CorvanaTheme.h"
#include "state/CorvanaController.h"
#include "views/CorvanaInherited.h"

LabelComponentBase::LabelComponentBase(QWidget *parent)
    : QWidget(parent)
{}

void LabelComponentBase::build()
{
    CorvanaInherited &inherited = rebuildsOnChange() ? CorvanaInherited::of(this, [this] { buildWhenShown(); })
                                                     : CorvanaInherited::of(static_cast<const QWidget *>(this));
    _controller = &inherited.controller();
    _answered = _controller->curAdapter();
    _stale = false;
    ++_buildCount;
    bBuild();
}

void LabelComponentBase::buildWhenShown()
{
    _stale = true;
    // A hidden component shows nothing: it catches up when it shows again. A window being
    // destroyed has already left the focus chain; a build then would add widgets to it.
    if (isVisible() && window()->nextInFocusChain())
        build();
}

void LabelComponentBase::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (_stale)
        build();
}

CorvanaController &LabelComponentBase::controller() const
{
    Q_ASSERT(_controller);
    return *_controller;
}

CanvasNodePtr LabelComponentBase::selectedNode(const QString &key) const
{
    return controller().isSelected(key) ? controller().getNode(key) : nullptr;
}

const CorvanaTheme &LabelComponentBase::theme() const
{
    return CorvanaTheme::constant();
}
