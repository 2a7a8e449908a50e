/*
 * Supplies the feedback views with their common pieces: pictures, buttons, labels, page
 * scaffolding and a rounded box. Pictures are prepared at twice their logical size with a device
 * pixel ratio of 2, so callers give sizes in logical pixels. The builders return new widgets that
 * belong to the parent passed in, and the box repaints itself from the look last given to
 * setLook().
 */
#include "FeedbackViews.h"

#include "AppTranslation.h"
#include "LaunchUtil.h"
#include "design/BWButton.h"
#include "theme/AppTheme.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

QPixmap FeedbackViews::picture(const QString &name, int side)
{
    const QPixmap source = assetPixmap(mipmap(name));
    if (source.isNull())
        return source;
    // Drawn from twice the pixels, so that it stays sharp on a doubled screen.
    QPixmap shown = source.scaled(side * 2, side * 2, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    shown.setDevicePixelRatio(2);
    return shown;
}

BWButton *FeedbackViews::pictureButton(const QString &name, int box, int iconSide, std::function<void()> onPressed,
                                       QWidget *parent)
{
    BWButtonOptions options;
    options.icon = picture(name, iconSide);
    options.width = box;
    options.height = box;
    options.radius = 4;
    options.hoverColor = QColor::fromRgba(0x14000000);
    options.cursor = Qt::PointingHandCursor;
    options.onPressed = std::move(onPressed);
    return new BWButton(options, parent);
}

QToolButton *FeedbackViews::emojiButton(std::function<void()> onPressed, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setFixedSize(30, 30);
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    // The button is also the connection's context, so the callback goes away with it.
    QObject::connect(button, &QToolButton::clicked, button, std::move(onPressed));
    setEmojiPicture(button, false);
    return button;
}

void FeedbackViews::setEmojiPicture(QToolButton *button, bool open)
{
    button->setIcon(
        QIcon(picture(open ? QStringLiteral("feedback_emo_s.png") : QStringLiteral("feedback_emo_n.png"), 24)));
}

QString FeedbackViews::labelText(const char *key)
{
    return translate(key) + QStringLiteral("：");
}

QLabel *FeedbackViews::sectionLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    BWTextStyle{14, QFont::Medium, QColor::fromRgba(0xFF111111)}.applyTo(label);
    return label;
}

// Returns a null pixmap for bytes that are not a readable image; callers have to test for it.
QPixmap FeedbackViews::coverPicture(const QByteArray &bytes, int side)
{
    const QImage image = QImage::fromData(bytes);
    if (image.isNull())
        return {};
    const int pixels = side * 2;
    // The shorter side fills the square, the rest is cut off evenly.
    const QSize covered = image.size().scaled(pixels, pixels, Qt::KeepAspectRatioByExpanding);
    QPixmap cover = QPixmap::fromImage(
        image.scaled(covered, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .copy((covered.width() - pixels) / 2, (covered.height() - pixels) / 2, pixels, pixels));
    cover.setDevicePixelRatio(2);
    return cover;
}

// Installs the page's layout, so the page must not have one yet.
QStackedWidget *FeedbackViews::pageStack(QWidget *page)
{
    fillBackground(page, Qt::white);
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *stack = new QStackedWidget(page);
    outer->addWidget(stack);
    return stack;
}

QScrollArea *FeedbackViews::scrollArea(QWidget *content, QWidget *parent)
{
    auto *area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    // Lets the content grow to the area's width and height; scrolling starts once its minimum size
    // no longer fits.
    area->setWidgetResizable(true);
    fillBackground(content, Qt::white);
    // The area takes ownership of the content, which may come without a parent.
    area->setWidget(content);
    return area;
}

// Links with another scheme, or with none, are silently ignored.
void FeedbackViews::openMessageLink(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        LaunchUtil::openUrl(url.toString());
}

FeedbackBox::FeedbackBox(QWidget *parent)
    : QWidget(parent)
{}

void FeedbackBox::setLook(const QColor &fill, const QColor &border, double radius)
{
    _fill = fill;
    _border = border;
    _radius = radius;
    update();
}

void FeedbackBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(_fill);
    // A fully transparent border means no outline at all.
    painter.setPen(_border.alpha() ? QPen(_border, 1) : Qt::NoPen);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), _radius, _radius);
}
