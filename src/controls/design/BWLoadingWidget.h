#pragma once
// The look of the loading overlay: a white spinner, with a message under it when there is one,
// on a dark rounded box.

#include <QWidget>

class QLabel;

class BWLoadingWidget : public QWidget
{
    Q_OBJECT

public:
    explicit BWLoadingWidget(const QString &message = {}, QWidget *parent = nullptr);

    // 50 without a message, 40 with one.
    int spinnerSize() const { return _spinnerSize; }
    QLabel *messageLabel() const { return _message; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int _spinnerSize;
    QLabel *_message = nullptr;
};
