#pragma once
// The small buttons of the tab strip: scroll back, scroll forward and new tab, 32 by 24, with a
// tooltip only while enabled.

#include <QAbstractButton>

class TabStripButton : public QAbstractButton
{
    Q_OBJECT

public:
    enum class Icon { caretLeft, caretRight, add, close };

    TabStripButton(Icon icon, int iconSize, const QString &label, QWidget *parent = nullptr);

    void setIconColor(const QColor &color);
    QSize sizeHint() const override { return {32, 24}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    Icon _icon;
    int _iconSize;
    QString _label;
    QColor _iconColor = QColor::fromRgba(0xE4000000);
    bool _hovered = false;
};
