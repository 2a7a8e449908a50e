#pragma once
// A captioned control row: an EditLabelTitle of the caption and note over the caller's control in
// a slot exactly 32 high, both left-aligned inside the outer margin.

#include <QMargins>
#include <QWidget>

class EditLabelTitle;

class EditOptions : public QWidget
{
    Q_OBJECT

public:
    static constexpr int controlHeight = 32;

    // Takes the control over.
    EditOptions(const QString &caption, const QString &note, QWidget *control, const QMargins &margin = {},
                QWidget *parent = nullptr);

    EditLabelTitle *title() const { return _title; }
    QWidget *control() const { return _control; }

private:
    EditLabelTitle *_title;
    QWidget *_control;
};
