/*
 * Stacks a title over a fixed-height slot and places the caller's control inside it, so rows line
 * up whatever height the control itself has.
 */
#include "EditOptions.h"

#include "EditLabelTitle.h"

#include <QVBoxLayout>

EditOptions::EditOptions(const QString &caption, const QString &note, QWidget *control, const QMargins &margin,
                         QWidget *parent)
    : QWidget(parent)
    , _title(new EditLabelTitle(caption, note, this))
    , _control(control)
{
    auto *layout = new QVBoxLayout(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout->setContentsMargins(margin);
    layout->setSpacing(0);
    layout->addWidget(_title, 0, Qt::AlignLeft);
    auto *slot = new QWidget(this);
    slot->setFixedHeight(controlHeight);
    auto *slotLayout = new QHBoxLayout(slot);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    // A control that grows takes the width; any other stands at the left edge.
    const bool grows = control->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag;
    // Adding the control to this layout makes the slot its parent, which is how the row takes it
    // over. A Preferred policy lacks ExpandFlag and so stands at the left; an Expanding one fills
    // the width.
    slotLayout->addWidget(control, 1, grows ? Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(slot);
}
