#pragma once
// A message's pictures by address, and its conversation: the replies (the first three until the
// user asks for all), each with its sender, time, text and pictures.

#include "ChatBean.h"
#include "FeedbackWrapRow.h"

#include <QWidget>

#include <functional>

class QLabel;

class FeedbackRecordNetImages : public FeedbackWrapRow
{
    Q_OBJECT

public:
    static constexpr int side = 120;

    explicit FeedbackRecordNetImages(const QStringList &addresses, QWidget *parent = nullptr);
    // Opens the preview on every address, starting at the one at `index`.
    void open(int index);

private:
    QStringList _addresses;
};

class FeedbackRecordContent : public QWidget
{
    Q_OBJECT

public:
    static constexpr int collapsedReplies = 3;

    FeedbackRecordContent(const ChatBean &message, std::function<void()> onToggle, QWidget *parent = nullptr);

    int shownReplies() const { return _shown; }
    // The "see all" or "pack up" link, or null for three replies or fewer.
    QLabel *toggleLink() const { return _toggle; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *reply(const ChatBean &reply);

    std::function<void()> _onToggle;
    int _shown = 0;
    QLabel *_toggle = nullptr;
};
