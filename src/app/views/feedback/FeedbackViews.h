#pragma once
// Small pieces the feedback screens share: their pictures, picture buttons, section labels and
// the boxes drawn around fields and tiles.

#include "design/BWTextStyle.h"

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <functional>

class BWButton;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QToolButton;

namespace FeedbackViews {

inline const QColor lightBlue = QColor::fromRgba(0xFFEBF0FF);
inline const QColor lightGrey = QColor::fromRgba(0xFFF5F6F7);
inline const QColor greyBorder = QColor::fromRgba(0xFFE1E1E1);
inline const QColor greyText = QColor::fromRgba(0xFF919191);
inline const QColor darkGrey = QColor::fromRgba(0xFF484A4D);

// The application picture "assets/images/" + name, `side` pixels square.
QPixmap picture(const QString &name, int side);
// A picture button: the picture `iconSide` pixels square, centred in a `box` pixels square.
BWButton *pictureButton(const QString &name, int box, int iconSide, std::function<void()> onPressed,
                        QWidget *parent = nullptr);
// The emoji button of a text box (a 30-pixel square); its picture says whether its pop-up is open.
QToolButton *emojiButton(std::function<void()> onPressed, QWidget *parent = nullptr);
void setEmojiPicture(QToolButton *button, bool open);
// The text of `key` followed by the full-width colon.
QString labelText(const char *key);
QLabel *sectionLabel(QWidget *parent = nullptr);
// `bytes` decoded and cut to cover a square of `side` pixels (sharp on a doubled screen); a null
// pixmap when they are no picture.
QPixmap coverPicture(const QByteArray &bytes, int side);
// The white page of a tab: a stack of its states filling `page`.
QStackedWidget *pageStack(QWidget *page);
// A frameless scroll area around `content`, which follows the area's width.
QScrollArea *scrollArea(QWidget *content, QWidget *parent);
// Opens a link of a message text: only http and https addresses are handed on.
void openMessageLink(const QUrl &url);

} // namespace FeedbackViews

// A rectangle with rounded corners, a fill and a border, behind its children.
class FeedbackBox : public QWidget
{
    Q_OBJECT

public:
    explicit FeedbackBox(QWidget *parent = nullptr);
    void setLook(const QColor &fill, const QColor &border, double radius);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor _fill = Qt::transparent;
    QColor _border = Qt::transparent;
    double _radius = 4;
};
