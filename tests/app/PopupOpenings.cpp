/*
 * Watches the application's Show events and notes each pop-up view the first time it appears,
 * together with the tags open at that moment and the number of earlier views not yet destroyed.
 * The seen views are held as weak pointers, which turn null on deletion; both the count in each
 * record and allGone() rest on that.
 */
#include "PopupOpenings.h"

#include "Dialogs.h"
#include "design/BWLoadingWidget.h"
#include "design/dialog/BWDialogFrame.h"
#include "design/dialog/BWOverlayService.h"

#include <QApplication>
#include <QEvent>

#include <algorithm>

PopupOpenings::PopupOpenings()
{
    qApp->installEventFilter(this);
}

PopupOpenings::~PopupOpenings()
{
    qApp->removeEventFilter(this);
}

bool PopupOpenings::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show)
        return false;
    auto *view = qobject_cast<QWidget *>(watched);
    QString name;
    if (auto *frame = qobject_cast<BWDialogFrame *>(watched))
        name = QString::fromLatin1(frame->content()->metaObject()->className());
    else if (qobject_cast<BWLoadingWidget *>(watched))
        name = QString::fromLatin1(watched->metaObject()->className());
    // An empty name means that the object is no pop-up view. A view shown again after being hidden
    // is not a new opening.
    if (name.isEmpty() || m_seen.contains(view))
        return false;
    Opening opening{name, {}, 0};
    if (const BWOverlayService *layer = BWOverlayService::instance()) {
        for (const QString &tag : DialogTag::all()) {
            if (layer->isShowing(tag) && !opening.openTags.contains(tag))
                opening.openTags << tag;
        }
    }
    // Counted before this view joins the list, so it doesn't count itself.
    for (const QPointer<QWidget> &earlier : m_seen)
        opening.earlierViewsLeft += earlier ? 1 : 0;
    m_seen << view;
    openings << opening;
    if (onOpening)
        onOpening(opening);
    // The event is only observed and goes on to its widget.
    return false;
}

QList<PopupOpenings::Opening> PopupOpenings::of(const QString &view) const
{
    QList<Opening> found;
    for (const Opening &opening : openings) {
        if (opening.view == view)
            found << opening;
    }
    return found;
}

bool PopupOpenings::allGone() const
{
    // Also true when no view has been seen yet.
    return std::all_of(m_seen.cbegin(), m_seen.cend(), [](const QPointer<QWidget> &view) { return view.isNull(); });
}
