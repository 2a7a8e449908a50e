#pragma once
// The agreement row under the sign-in button: the box the user ticks and the sentence with the
// links to the privacy policy and the user agreement.

#include <QWidget>

#include <functional>

class QLabel;

class LoginAgreement : public QWidget
{
    Q_OBJECT

public:
    LoginAgreement(std::function<bool()> agreed, std::function<void()> onAgree, QWidget *parent = nullptr);

    // Shows the box as agreed or not.
    void refresh();
    QLabel *checkBox() const { return _box; }
    // The sentence; its links are "privacy" and "agreement".
    QLabel *sentence() const { return _sentence; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<bool()> _agreed;
    std::function<void()> _onAgree;
    QLabel *_box;
    QLabel *_sentence;
    bool _hovered = false;
};
