#pragma once
// The buttons at the right end of the main window's tab strip: minimise, maximise or restore, and
// close. Each is 40 by 40 with square corners, a 16 by 16 image of the title bar folder and a
// tooltip after the pointer rests.

#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class BWButton;
class FluentTooltip;

// An image of "assets/images/title_bar/" at `size` logical pixels, drawn in `tint` when given.
QPixmap titleBarIcon(const QString &fileName, int size, std::optional<QColor> tint = std::nullopt);

class TitleBarButton : public QWidget
{
    Q_OBJECT

public:
    static constexpr int size = 40;
    static constexpr int iconSize = 16;
    static constexpr int tooltipWaitMs = 800;

    // A close-style button turns grey with a white image under the pointer.
    TitleBarButton(const QString &tooltipKey, const QString &iconName, std::function<void()> onPressed,
                   bool closeStyle = false, QWidget *parent = nullptr);

    BWButton *button() const { return m_button; }
    FluentTooltip *tooltip() const { return m_tooltip; }

private:
    // The tooltip in the current interface language (again after each change of language).
    void wrapInTooltip();

    QString m_tooltipKey;
    BWButton *m_button;
    FluentTooltip *m_tooltip = nullptr;
};

// Opens the title bar menu below it.
class TitleBarMoreButton : public TitleBarButton
{
    Q_OBJECT
public:
    explicit TitleBarMoreButton(QWidget *parent = nullptr);
};

class TitleBarMinimizeButton : public TitleBarButton
{
    Q_OBJECT
public:
    explicit TitleBarMinimizeButton(QWidget *parent = nullptr);
};

class TitleBarMaximizeButton : public TitleBarButton
{
    Q_OBJECT
public:
    explicit TitleBarMaximizeButton(QWidget *parent = nullptr);
};

class TitleBarRestoreButton : public TitleBarButton
{
    Q_OBJECT
public:
    explicit TitleBarRestoreButton(QWidget *parent = nullptr);
};

class TitleBarCloseButton : public TitleBarButton
{
    Q_OBJECT
public:
    explicit TitleBarCloseButton(std::function<void()> onPressed, QWidget *parent = nullptr);
};

// The restore button while the window is maximised or full screen, else the maximise button,
// whoever changed the window's state.
class TitleBarMaximizeRestoreButton : public QWidget
{
    Q_OBJECT

public:
    explicit TitleBarMaximizeRestoreButton(QWidget *parent = nullptr);

    bool maximized() const { return m_maximized; }
    TitleBarMaximizeButton *maximizeButton() const { return m_maximize; }
    TitleBarRestoreButton *restoreButton() const { return m_restore; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void follow();

    TitleBarMaximizeButton *m_maximize;
    TitleBarRestoreButton *m_restore;
    QPointer<QWidget> m_window;
    bool m_maximized = false;
};
