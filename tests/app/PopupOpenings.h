#pragma once
// Each pop-up view of the layer (a dialog's frame or the loading view) as it comes on screen, with
// what the layer held at that moment: which popups were open and whether the views of earlier
// popups were still in the window. Tells whether a popup opened only after the one before it had
// gone.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class PopupOpenings : public QObject
{
public:
    struct Opening
    {
        // The class of the dialog's content, or of the loading view.
        QString view;
        // The tags of the popups open then (DialogTag).
        QStringList openTags;
        // Views of popups seen before that were still in the window, closed or not.
        int earlierViewsLeft = 0;
    };

    // Watches the whole application from now until it goes.
    PopupOpenings();
    ~PopupOpenings() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

    // The openings of views of that class, in order.
    QList<Opening> of(const QString &view) const;
    // No view seen is in the window any more.
    bool allGone() const;

    QList<Opening> openings;
    // Called at each opening, for what the test wants to note about that moment.
    std::function<void(const Opening &)> onOpening;

private:
    QList<QPointer<QWidget>> m_seen;
};
