#pragma once
// Selectable plain text whose web addresses, e-mail addresses and telephone numbers are links. The
// text is never read as markup; a click on a link hands its address to `onOpen`. The selection menu
// offers Copy and Select all only.

#include "BWTextStyle.h"
#include "LinkFinder.h"

#include <QLabel>

#include <functional>

class QMenu;

class BWLinkText : public QLabel
{
    Q_OBJECT

public:
    BWLinkText(const QString &text, const BWTextStyle &style, Qt::Alignment textAlign,
               std::function<void(const QUrl &)> onOpen, QWidget *parent = nullptr);

    const QList<TextLink> &links() const { return _links; }
    // The text as shown, links without their scheme.
    const QString &shownText() const { return _shown; }
    // The selection menu; the caller owns it.
    QMenu *createSelectionMenu(QWidget *parent);
    // Opens the link at `index` through `onOpen` when its address is one the kit may open.
    void openLink(int index);

private:
    QList<TextLink> _links;
    QString _shown;
    std::function<void(const QUrl &)> _onOpen;
};
