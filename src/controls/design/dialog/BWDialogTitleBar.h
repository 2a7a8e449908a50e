#pragma once
// The title bar of the kit's dialogs: the title on the left, on as many lines as it takes, and a
// close button that closes the most recent popup with no result.

#include <QWidget>

class BWButton;
class QLabel;

class BWDialogTitleBar : public QWidget
{
    Q_OBJECT

public:
    // The height of a one-line title; a longer title wraps and the bar grows.
    static constexpr int barHeight = 48;
    static constexpr int titlePadding = 12;

    explicit BWDialogTitleBar(const QString &title, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return _title; }
    BWButton *closeButton() const { return _close; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *_title;
    BWButton *_close;
};
