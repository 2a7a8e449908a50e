#pragma once
// One page of the emoji picker: the emoji in rows of a fixed number of cells, drawn at one size.
// A click chooses an emoji; a right click on an emoji with skin tones offers its toned forms.

#include <QStringList>
#include <QWidget>

#include <functional>

class EmojiGrid : public QWidget
{
    Q_OBJECT

public:
    EmojiGrid(int columns, int emojiSize, std::function<void(const QString &)> onChosen, QWidget *parent = nullptr);

    void setEmoji(const QStringList &emoji);
    const QStringList &emoji() const { return _emoji; }
    QRect cellRect(int index) const;
    int indexAt(const QPoint &point) const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    int cellSide() const;

    int _columns;
    int _emojiSize;
    std::function<void(const QString &)> _onChosen;
    QStringList _emoji;
    int _hovered = -1;
};
