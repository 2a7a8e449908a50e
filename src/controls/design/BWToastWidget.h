#pragma once
// The look of a toast: a short white message on a dark rounded box.

#include <QWidget>

class QLabel;

class BWToastWidget : public QWidget
{
    Q_OBJECT

public:
    // Distance the box keeps from every edge of the space the toast is given.
    static constexpr int edgeMargin = 32;

    explicit BWToastWidget(const QString &message, QWidget *parent = nullptr);

    QString message() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *_message;
};
