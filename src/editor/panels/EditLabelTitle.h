#pragma once
// A row caption: the caption (14 px, dark grey) followed on the same line by a paler note (12 px)
// when the note is not empty, 4 px above what follows.

#include <QWidget>

class CustomTextHint;

class EditLabelTitle : public QWidget
{
    Q_OBJECT

public:
    EditLabelTitle(const QString &caption, const QString &note = {}, QWidget *parent = nullptr);

    void setTexts(const QString &caption, const QString &note = {});
    CustomTextHint *hint() const { return _hint; }

private:
    CustomTextHint *_hint;
    QString _caption;
    QString _note;
};
