#pragma once
// The kit's dialog box: an optional title bar, the caller's content and the action bar, 430 wide
// and at most 430 high. Screens put their own content into it and show it with
// BWDialogHelper::showCenterDialog.

#include "BWDialogActionBar.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <optional>

class BWDialogTitleBar;
class QLabel;
class QScrollArea;

struct BWAlertDialogTitle
{
    bool showTitle = true;
    // None: the translated text of "generic_tip".
    std::optional<QString> title;
};

class BWAlertDialog : public QWidget
{
    Q_OBJECT

public:
    static constexpr int boxWidth = 430;
    static constexpr int maxHeight = 430;
    static constexpr int contentMargin = 25;
    static constexpr int contentWidth = boxWidth - 2 * contentMargin;

    // The action bar gets `actions` unchanged.
    BWAlertDialog(QWidget *content, BWDialogActions actions, BWAlertDialogTitle title = {}, QWidget *parent = nullptr);

    QWidget *content() const { return _content; }
    // Null when the dialog has no title bar.
    BWDialogTitleBar *titleBar() const { return _titleBar; }
    BWDialogActionBar *actionBar() const { return _actionBar; }

private:
    QWidget *_content;
    BWDialogTitleBar *_titleBar = nullptr;
    BWDialogActionBar *_actionBar;
};

// The body of a message alert: the message, and under it the question the alert asks, when it asks
// one. A message taller than the room the dialog gives it scrolls (by the wheel or its bar), while
// the question stays in view below it. The pieces of the message to keep whole are laid out for the
// width the message has (KeptWholeText).
class BWAlertMessageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit BWAlertMessageWidget(const QString &message, const QString &question = {},
                                  QList<QStringList> keptWhole = {}, QWidget *parent = nullptr);

    QLabel *messageLabel() const { return _message; }
    // The area the message scrolls in.
    QScrollArea *messageArea() const { return _area; }
    // Null without a question.
    QLabel *questionLabel() const { return _question; }

    // The whole message and the question at the dialog's content width; the dialog bounds it.
    QSize sizeHint() const override;
    // The question and a few lines of the message.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The message as the label shows it at `width`.
    void layMessage(int width);
    // The question's height with the gap above it at `width`; 0 without a question.
    int questionHeight(int width) const;

    QString _text;
    QList<QStringList> _keptWhole;
    QLabel *_message;
    QScrollArea *_area;
    QLabel *_question = nullptr;
};
