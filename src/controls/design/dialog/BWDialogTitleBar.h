#pragma once
// The title bar of the kit's dialogs: the title on the left and a close button that closes the
// most recent popup with no result.

#include <QWidget>

class BWButton;
class QLabel;

class BWDialogTitleBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int barHeight = 48;

    explicit BWDialogTitleBar(const QString &title, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return _title; }
    BWButton *closeButton() const { return _close; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *_title;
    BWButton *_close;
};
