#pragma once
// Rebuilds its content with a flag that says whether the pointer is over it.

#include <QWidget>

#include <functional>

class BWMouseStateBuilder : public QWidget
{
    Q_OBJECT

public:
    using Builder = std::function<QWidget *(bool hovered)>;

    BWMouseStateBuilder(Builder builder, Qt::CursorShape cursor = Qt::PointingHandCursor, QWidget *parent = nullptr);

    bool hovered() const { return _hovered; }
    QWidget *content() const { return _content; }

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void rebuild();

    Builder _builder;
    QWidget *_content = nullptr;
    bool _hovered = false;
};
