/*
 * Shows the record's title centred on a white background, as a tab with nothing to edit.
 */
#include "PlainTemplatePage.h"

#include <QLabel>
#include <QVBoxLayout>

PlainTemplatePage::PlainTemplatePage(TemplateBean record, QWidget *parent)
    : EditorTab(std::move(record), parent)
{
    // A child widget does not paint its palette's window colour unless this is set.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    // Read from the base class, as the parameter has been moved from.
    auto *title = new QLabel(this->record().title, this);
    title->setTextFormat(Qt::PlainText);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color: #1F2329; font-size: 16px;"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
}
