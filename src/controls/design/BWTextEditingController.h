#pragma once
// The text of a field, held outside the field so that its owner can read, set and watch it.

#include <QObject>
#include <QString>

class BWTextEditingController : public QObject
{
    Q_OBJECT

public:
    explicit BWTextEditingController(const QString &text = {}, QObject *parent = nullptr)
        : QObject(parent)
        , _text(text)
    {
    }

    const QString &text() const { return _text; }
    void setText(const QString &text)
    {
        if (text == _text)
            return;
        _text = text;
        emit textChanged(_text);
    }
    void clear() { setText({}); }

signals:
    void textChanged(const QString &text);

private:
    QString _text;
};
