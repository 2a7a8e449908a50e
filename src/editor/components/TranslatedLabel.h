#pragma once
// A plain-text caption given as a key of the editor's string tables: it shows the key's text in
// the editor's language, and shows it anew when the language changes.

#include "design/BWTextStyle.h"

#include <QLabel>

class TranslatedLabel : public QLabel
{
    Q_OBJECT

public:
    TranslatedLabel(QString key, const BWTextStyle &style, QWidget *parent = nullptr);

    const QString &key() const { return _key; }

protected:
    void changeEvent(QEvent *event) override;

private:
    QString _key;
};
