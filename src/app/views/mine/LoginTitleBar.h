#pragma once
// The head of a sign-in page: an optional back arrow and the page's captions as tabs, the selected
// one bold and underlined, over a light line.

#include <QWidget>

#include <functional>

class BWButton;
class QLabel;

class LoginTitleBar : public QWidget
{
    Q_OBJECT

public:
    LoginTitleBar(const QStringList &captions, bool showBack, std::function<void()> onBack,
                  std::function<void(int index)> onTab, QWidget *parent = nullptr);

    void setSelectedIndex(int index);
    int selectedIndex() const { return _selected; }
    QLabel *caption(int index) const { return _captions.at(index); }
    BWButton *backButton() const { return _back; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QLabel *> _captions;
    BWButton *_back = nullptr;
    std::function<void(int)> _onTab;
    int _selected = 0;
};
