#include "RightEditView.h"

#include "LabelSettingsView.h"
#include "config/CorvanaTheme.h"

#include <QPainter>
#include <QVBoxLayout>

RightEditView::RightEditView(QWidget *parent)
    : LabelComponent(parent)
{
    setObjectName(QStringLiteral("RightEditView"));
    auto *layout = new QVBoxLayout(this);
    // The divider line is painted in the left margin.
    layout->setContentsMargins(1, 0, 0, 0);
    layout->setSpacing(0);
    fillBackground(this, Qt::white);
}

QWidget *RightEditView::panelFor(CvBaseAdapter *adapter)
{
    if (!adapter) {
        if (!_labelSettings) {
            _labelSettings = new LabelSettingsView(this);
            _labelSettings->hide();
            layout()->addWidget(_labelSettings);
        }
        return _labelSettings;
    }
    QPointer<QWidget> &panel = _panels[adapter];
    if (!panel) {
        panel = adapter->createPanel(this);
        panel->hide();
        layout()->addWidget(panel);
    }
    return panel;
}

void RightEditView::bBuild()
{
    QWidget *panel = panelFor(answeredAdapter());
    if (panel == _current)
        return;
    if (_current)
        _current->hide();
    _current = panel;
    // Showing it builds it with the current selection.
    _current->show();
}

void RightEditView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, 1, height()), CorvanaTheme::constant().dividerColor);
}
