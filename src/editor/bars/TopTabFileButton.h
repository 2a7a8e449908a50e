#pragma once
// The "File" button at the left end of the main tool bar. A press asks the host for the titles of
// the recently opened labels, and once they arrived opens the menu of the document commands; the
// menu is built anew at every opening, so a label saved a moment ago is listed. A host that has not
// answered within recentTitlesWait gets the menu without recent labels.

#include "components/LabelComponent.h"

#include "components/LabelButton.h"
#include "custom/CustomFlyoutTargetBuilder.h"
#include "fluent/FluentMenuEntry.h"

#include <QPointer>
#include <QStringList>

#include <chrono>

class CorvanaController;

class TopTabFileButton : public LabelComponent<>
{
    Q_OBJECT

public:
    static constexpr int anchorWidth = 70;
    static constexpr int menuWidth = 200;
    static constexpr QRgb hoverColor = 0xFFEEF3FF;
    static constexpr int menuTextSize = 12;
    static constexpr int pictureSize = 16;
    // How long a press waits for the recent titles before the menu opens without them.
    static constexpr std::chrono::milliseconds recentTitlesWait{2000};

    explicit TopTabFileButton(QWidget *parent = nullptr);

    // The menu: the recently opened sub-menu only with `recentTitles`, the help sub-menu only with
    // `helpItems`. The commands reach the host with `context` as the caller's widget.
    static FluentMenuEntries menuItems(CorvanaController &controller, QWidget *context, const QStringList &recentTitles,
                                       const QStringList &helpItems);

    CustomFlyoutTargetBuilder *anchor() const { return _anchor; }
    LabelButton *button() const { return _button; }

protected:
    bool rebuildsOnChange() const override { return false; }
    void bBuild() override {}

private:
    void open();

    QPointer<CustomFlyoutTargetBuilder> _anchor;
    QPointer<LabelButton> _button;
    // The host's titles are on their way: a second press opens no second menu.
    bool _waiting = false;
    // Counts the presses that asked the host: an answer, or a wait's end, of an earlier press is
    // not this one's.
    quint64 _asked = 0;
};
