#pragma once
// The sections of the feedback form: category tiles, the description box with its emoji button
// and counter, the picture row, and the contact field. Each shows the controller's state again
// when refresh() is called.

#include "FeedbackViews.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QWidget>

class BWButton;
class BWFocusNode;
class BWTextField;
class FeedbackSendUtil;
class QHBoxLayout;
class QLabel;
class QToolButton;

// One category: its picture over its title, in the selected look or the plain one.
class FeedbackTypeTile : public FeedbackBox
{
    Q_OBJECT

public:
    FeedbackTypeTile(std::function<void()> onTap, QWidget *parent = nullptr);
    void setContent(const QString &pictureBase, const QString &title, bool selected);
    QLabel *titleLabel() const { return _title; }
    bool selected() const { return _selected; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> _onTap;
    QLabel *_picture;
    QLabel *_title;
    bool _selected = false;
};

class FeedbackSendTypeWidget : public QWidget
{
    Q_OBJECT

public:
    explicit FeedbackSendTypeWidget(FeedbackSendUtil *util, QWidget *parent = nullptr);
    void refresh();
    FeedbackTypeTile *tile(int index) const { return _tiles.value(index); }

private:
    FeedbackSendUtil *_util;
    QLabel *_label;
    QList<FeedbackTypeTile *> _tiles;
};

class FeedbackSendContentWidget : public FeedbackBox
{
    Q_OBJECT

public:
    static constexpr int limit = 400;

    explicit FeedbackSendContentWidget(FeedbackSendUtil *util, QWidget *parent = nullptr);
    void refresh();
    BWTextField *field() const { return _field; }
    QToolButton *emojiButton() const { return _emoji; }
    QLabel *counter() const { return _counter; }

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    FeedbackSendUtil *_util;
    BWFocusNode *_focus;
    BWTextField *_field;
    QToolButton *_emoji;
    QLabel *_counter;
};

// A picked picture: the bytes drawn to cover the square; under the mouse, a dark cover with the
// view and delete buttons.
class FeedbackSendImageCell : public QWidget
{
    Q_OBJECT

public:
    static constexpr int side = 72;

    FeedbackSendImageCell(const QByteArray &bytes, std::function<void()> onSee, std::function<void()> onDelete,
                          QWidget *parent = nullptr);
    bool hovered() const { return _hovered; }
    BWButton *seeButton() const { return _see; }
    BWButton *deleteButton() const { return _delete; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void setHovered(bool hovered);

    QPixmap _cover;
    QWidget *_actions;
    BWButton *_see;
    BWButton *_delete;
    bool _hovered = false;
};

class FeedbackSendImagesWidget : public QWidget
{
    Q_OBJECT

public:
    explicit FeedbackSendImagesWidget(FeedbackSendUtil *util, QWidget *parent = nullptr);
    void refresh();
    QList<FeedbackSendImageCell *> cells() const { return _cells; }
    BWButton *addTile() const { return _add; }
    QLabel *label() const { return _label; }

private:
    FeedbackSendUtil *_util;
    QLabel *_label;
    QHBoxLayout *_row;
    QList<FeedbackSendImageCell *> _cells;
    QList<QByteArray> _shown;
    BWButton *_add;
};

class FeedbackSendPhoneWidget : public QWidget
{
    Q_OBJECT

public:
    explicit FeedbackSendPhoneWidget(FeedbackSendUtil *util, QWidget *parent = nullptr);
    void refresh();
    BWTextField *field() const { return _field; }

private:
    QLabel *_label;
    BWFocusNode *_focus;
    BWTextField *_field;
};
