#pragma once
// The library's row of top-level classifications: titles from the left, 32 pixels before the first
// and after each, the chosen one bold in the primary colour; it scrolls when they do not fit.

#include <QScrollArea>

#include <functional>

class QAbstractButton;

class SceneTabBar : public QScrollArea
{
    Q_OBJECT

public:
    static constexpr int barHeight = 56;

    // `titles` are shown as they are; `onSelected` hears the index of a tab tapped.
    SceneTabBar(const QStringList &titles, int selected, std::function<void(int index)> onSelected,
                QWidget *parent = nullptr);

    void setSelected(int index);
    int selected() const { return _selected; }
    const QList<QAbstractButton *> &tabs() const { return _tabs; }

private:
    QList<QAbstractButton *> _tabs;
    int _selected = 0;
};
