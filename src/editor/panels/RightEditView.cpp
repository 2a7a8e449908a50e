#include "RightEditView.h"

#include "LabelSettingsView.h"
#include "config/CorvanaTheme.h"
#include "state/CorvanaController.h"

#include <QApplication>
#include <QEvent>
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
    if (_panels.isEmpty() && !_labelSettings)
        _panelsLanguage = controller().locale();
    QWidget *panel = panelFor(answeredAdapter());
    if (panel == _current)
        return;
    if (_current)
        _current->hide();
    _current = panel;
    // Showing it builds it with the current selection.
    _current->show();
}

void RightEditView::changeEvent(QEvent *event)
{
    LabelComponent::changeEvent(event);
    // The application announces its own language before it hands the editor the new one: only a
    // change of the editor's language makes the panels anew.
    if (event->type() != QEvent::LanguageChange || buildCount() == 0 || controller().locale() == _panelsLanguage)
        return;
    dropPanels();
    buildWhenShown();
}

void RightEditView::dropPanels()
{
    // A field being typed in applies its value while its panel still stands.
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    QList<QPointer<QWidget>> panels = _panels.values();
    panels.append(_labelSettings);
    for (const QPointer<QWidget> &panel : std::as_const(panels)) {
        if (!panel)
            continue;
        panel->hide();
        layout()->removeWidget(panel);
        panel->deleteLater();
    }
    _panels.clear();
    _labelSettings = nullptr;
    _current = nullptr;
}

void RightEditView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, 1, height()), CorvanaTheme::constant().dividerColor);
}
