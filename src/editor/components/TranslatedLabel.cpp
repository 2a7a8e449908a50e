/*
 * Keeps the key rather than the text, so that each QEvent::LanguageChange can look the caption up
 * again through vlTr.
 */
#include "TranslatedLabel.h"

#include "LabelLocalizationsDelegate.h"

#include <QEvent>

TranslatedLabel::TranslatedLabel(QString key, const BWTextStyle &style, QWidget *parent)
    : QLabel(parent)
    , _key(std::move(key))
{
    setTextFormat(Qt::PlainText);
    setText(vlTr(_key));
    style.applyTo(this);
}

void TranslatedLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        setText(vlTr(_key));
}
