#pragma once
// The menu of a feedback message: one row that deletes the message after the user confirms it.

#include "ChatBean.h"

#include <QWidget>

class DialogInfoCell;

class FeedbackMoreDialog : public QWidget
{
    Q_OBJECT

public:
    static constexpr int menuWidth = 150;

    explicit FeedbackMoreDialog(const ChatBean &message, QWidget *parent = nullptr);

    DialogInfoCell *deleteRow() const { return _delete; }
    void onDelete();

private:
    QString _id;
    DialogInfoCell *_delete;
};
