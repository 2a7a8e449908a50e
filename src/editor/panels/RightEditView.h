#pragma once
// The property column at the right of the editor: the panel of the current selection's adapter
// (made once per adapter, then the same panel every time), or the label settings when no single
// kind is selected (nothing, mixed kinds, several images). 290 wide, white, a 1-px divider along
// its left edge. A panel writes its captions, hints and choices as it is made: when the editor's
// language changes the panels are made anew in it.

#include "components/LabelComponent.h"

#include <QHash>
#include <QLocale>
#include <QPointer>

class RightEditView : public LabelComponent<CvBaseAdapter, LabelCanvasNode>
{
    Q_OBJECT

public:
    static constexpr int preferredWidth = 290;

    explicit RightEditView(QWidget *parent = nullptr);

    // The panel shown now; null before the first build.
    QWidget *currentPanel() const { return _current; }

protected:
    bool rebuildsOnChange() const override { return true; }
    void bBuild() override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QWidget *panelFor(CvBaseAdapter *adapter);
    void dropPanels();

    QHash<const CvBaseAdapter *, QPointer<QWidget>> _panels;
    QPointer<QWidget> _labelSettings;
    QPointer<QWidget> _current;
    // The editor's language when the panels kept were made.
    QLocale _panelsLanguage;
};
