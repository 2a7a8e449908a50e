#pragma once
// The title line of a preview's right column: the label's name and its size and column count, in
// one line over a rule, cut with an ellipsis when the column is too narrow.

#include <QWidget>

class FluentOneLineText;

class PreviewTemplateTitleBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int barHeight = 38;

    explicit PreviewTemplateTitleBar(QWidget *parent = nullptr);

    void setValues(const QString &title, int columnCount, double widthMm, double heightMm);
    // "Label name：<title>   Specification：<size>，<columns> column", sizes in the chosen unit.
    static QString text(const QString &title, int columnCount, double widthMm, double heightMm);

    FluentOneLineText *label() const { return _label; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    FluentOneLineText *_label;
};
