#pragma once
// The popup layer of one window: centred popups over a dimming mask, popups attached to a view, a
// loading overlay and toasts. Popups may carry a text tag by which anyone closes them; every popup
// answers the code that opened it through a future that completes when it closes, with the value
// handed to dismiss() or with an invalid value when it closed any other way. A closed popup leaves
// the screen at once and the window once control is back in the event loop; what opens the next
// popup after one closed waits for that (afterClosed). Nothing here runs a nested event loop.

#include <QColor>
#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTimer;
class QWidget;

struct BWAttachOptions
{
    std::function<void()> onDismiss;
    QString tag;
    // Pointer events outside the popup reach the views under it instead of the mask.
    bool usePenetrate = false;
};

class BWOverlayService : public QObject
{
    Q_OBJECT

public:
    using ViewBuilder = std::function<QWidget *()>;
    using TextViewBuilder = std::function<QWidget *(const QString &text)>;

    struct Config
    {
        TextViewBuilder loadingView;
        TextViewBuilder toastView;
        // Placement of attached popups when the opener gives none: below the target, centred.
        Qt::Alignment attachAlignment = Qt::AlignBottom | Qt::AlignHCenter;
        QColor maskColor = QColor::fromRgba(0x59000000);
        int toastMs = 2000;
    };

    // Installs the layer on `window` (replacing any earlier layer); the layer lives as long as the
    // window, and every popup still open when it goes completes with nothing.
    static BWOverlayService *install(QWidget *window, Config config);
    // The installed layer, or null.
    static BWOverlayService *instance();

    ~BWOverlayService() override;

    // What showing a popup under a tag that is open already does to the open one.
    enum class SameTag {
        replaces, // closes it with nothing: a tag names one popup
        stacks,   // leaves it; each closes by its view (dismissView), the tag closes the newest
    };

    // Whether a popup takes the keyboard as it opens, as a popup with a mask does, or leaves it in a
    // text the user is typing (news that comes on its own), taking it only once it leaves the text.
    enum class Keyboard { takes, leavesTyping };

    QFuture<QVariant> show(const ViewBuilder &builder, bool clickMaskDismiss, const QString &tag = {},
                           SameTag sameTag = SameTag::replaces, Keyboard keyboard = Keyboard::takes);
    QFuture<QVariant> showAttach(QWidget *target, const ViewBuilder &builder, std::optional<Qt::Alignment> alignment,
                                 BWAttachOptions options = {});
    // A popup whose view covers the whole window and handles every pointer and key event itself
    // (the flyout layer); only its tag or the window's end closes it.
    QFuture<QVariant> showCovering(const ViewBuilder &builder, const QString &tag);
    QFuture<QVariant> showLoading(const QString &text = {});
    void showToast(const QString &text);

    // Closes the popup under `tag`, or without a tag the loading overlay when it shows, else the
    // most recent popup; toasts are never closed this way. False when nothing was open.
    bool dismiss(const QString &tag = {}, const QVariant &result = {});
    // Closes the popup whose view is `view` or holds it, whatever its tag. False when none does
    // (also when it has closed already).
    bool dismissView(const QWidget *view, const QVariant &result = {});
    // Runs `then` once every popup closed so far has gone from the window (its view destroyed, so
    // also after the handler that closed it has returned), unless `context` went first; with none
    // still going, on the next turn of the event loop.
    void afterClosed(QObject *context, std::function<void()> then);
    // Runs `then` once no popup under `tag` is open and those closed have gone from the window (as
    // afterClosed), unless `context` went first; with none open, on the next turn of the event loop.
    void whenClosed(const QString &tag, QObject *context, std::function<void()> then);

    int popupCount() const { return int(_popups.size()); }
    bool isShowing(const QString &tag) const;
    bool loadingShowing() const;
    // The view of the most recent popup, or null.
    QWidget *topView() const;
    // The toast on screen, or null.
    QWidget *toastView() const { return _toast; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Popup;
    class Host;

    BWOverlayService(QWidget *window, Config config);
    QFuture<QVariant> open(std::unique_ptr<Popup> popup, SameTag sameTag = SameTag::replaces);
    void close(Popup *popup, const QVariant &result);
    void forgetGoneHosts();
    void placeToast();
    // The keyboard moved from `before` to `focused`: back into the popup it left, when that popup is
    // still open and holds the keyboard, and it went to the window under the popups; into a popup
    // that left it in a text once it leaves the text.
    void keepKeyboard(QWidget *before, QWidget *focused);
    void runClosedWaits();

    QWidget *_window;
    Config _config;
    std::vector<std::unique_ptr<Popup>> _popups;
    // Hosts of closed popups that are still in the window.
    std::vector<QPointer<Host>> _leaving;
    QPointer<QWidget> _toast;
    QTimer *_toastTimer;
    struct ClosedWait
    {
        QString tag;
        QPointer<QObject> context;
        std::function<void()> then;
    };
    std::vector<ClosedWait> _closedWaits;
};
