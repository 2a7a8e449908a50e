#pragma once
// The controller of one open label, on top of the canvas controller: the label's background, font
// folder and language, a clipboard shared by every open label with paste positions, alignment,
// distribution and nudging of the selected nodes, and a one-second tick that keeps live dates and
// times current.

#include "InfiniteCanvasController.h"
#include "TickTimer.h"
#include "image/LvImage.h"

#include <QLocale>
#include <QRgb>

#include <memory>
#include <optional>

class LabelCanvasNode;

// The clipboard list: one per application, handed to every label controller.
using NodeClipboard = std::shared_ptr<QList<CanvasNodePtr>>;

struct LabelControllerSettings
{
    QRgb backgroundColor = 0xFFFFFFFF;
    // The picture behind the nodes, if any.
    std::shared_ptr<LvImage> backgroundImage = {};
    // A controller given none keeps a clipboard of its own.
    NodeClipboard clipboard = {};
    QString fontFolder = {};
    QLocale locale = {};
    // Whether the locale's string table becomes the one every label shows, as an editor's does. A
    // copy rendered for printing leaves the language of the labels as it is.
    bool showsLocaleStrings = true;
    // Canvas units of a nudge when the caller gives none; the editor uses one millimetre.
    double nudgeStep = 3;
    bool circular = false;
    QSizeF sizeMm = {};
};

class LabelCanvasController : public InfiniteCanvasController
{
    Q_OBJECT

public:
    // Switches the engine's string table to the locale's (unless the settings say not to), sets the
    // process-wide node version, reads undo snapshots back with the label's node reader and starts
    // the tick. Without a timer, a QTimer drives it.
    explicit LabelCanvasController(const LabelControllerSettings &settings,
                                   std::unique_ptr<TickTimer> timer = nullptr, QObject *parent = nullptr);
    ~LabelCanvasController() override;

    static constexpr std::chrono::milliseconds tickPeriod{1000};

    QString documentVersion() const { return QStringLiteral("003"); }
    double nudgeStep() const { return _nudgeStep; }
    const QString &fontFolder() const { return _fontFolder; }
    QRgb backgroundColor() const { return _backgroundColor; }
    void setBackgroundColor(QRgb color) { _backgroundColor = color; }
    const std::shared_ptr<LvImage> &backgroundImage() const { return _backgroundImage; }
    void setBackgroundImage(std::shared_ptr<LvImage> image) { _backgroundImage = std::move(image); }

    // The language of the current string table when it names one, else the stored locale.
    QLocale locale();
    // Makes the locale's string table current, notifies, then says localeChanged.
    void setLocale(const QLocale &locale);

    // ---- clipboard
    const NodeClipboard &clipboard() const { return _clipboard; }
    bool hasCopy() const { return !_clipboard->isEmpty(); }
    int pasteCount() const { return _pasteCount; }
    void copy(const QList<CanvasNodePtr> &nodes);
    void cut(const QList<CanvasNodePtr> &nodes);
    // Nothing when pasted; otherwise why nothing was pasted (a node kind that cannot be copied).
    std::optional<QString> paste();

    // ---- alignment, distribution, nudge (each records an undo step as its description says)
    void alignLeft();
    void alignRight();
    void alignTop();
    void alignBottom();
    void alignCenterHorizontal();
    void alignCenterVertical();
    void alignSpaceBetweenHorizontal();
    void alignSpaceBetweenVertical();
    // Moves the node's unrotated box so that its centre lies at the given coordinates; an absent
    // one keeps the node's.
    void setNodeCenter(InfiniteCanvasNode &node, std::optional<double> dx, std::optional<double> dy);
    double getSelectionMaxWidth() const;
    double getSelectionMaxHeight() const;
    void panSelectionLeft(bool record, std::optional<double> panRange = std::nullopt);
    void panSelectionRight(bool record, std::optional<double> panRange = std::nullopt);
    void panSelectionUp(bool record, std::optional<double> panRange = std::nullopt);
    void panSelectionDown(bool record, std::optional<double> panRange = std::nullopt);

    // The box a node covers when turned by its angle about its centre.
    static QRectF visualBounds(const InfiniteCanvasNode &node);

    // Stops the tick, then releases the nodes and the history.
    void dispose() override;

signals:
    // One per second, delivered after the timer callback has returned; dropped while the label
    // images are being captured, never after dispose.
    void tick();
    // The string table changed: texts made once from it (captions, tooltips) are to be shown anew.
    void localeChanged();

protected:
    // Builds the given label nodes under this controller (LabelCanvasNode::build), and lets a live
    // date's tick rebuild that node alone and ask the views to paint again.
    QList<LateBuild> buildEachNode(const QList<CanvasNodePtr> &nodes) override;

private:
    enum class Edge { Left, Right, Top, Bottom };
    enum class Axis { Horizontal, Vertical };

    void onTimer();
    // The smallest plus the largest edge of the selected unrotated boxes along the axis.
    double selectionSpan(Axis axis) const;
    void alignEdge(Edge edge);
    void alignCenter(Axis axis);
    void distribute(Axis axis);
    void nudge(QPointF direction, bool record, std::optional<double> panRange);
    void moveTo(InfiniteCanvasNode &node, QPointF offset);

    std::unique_ptr<TickTimer> _timer;
    double _nudgeStep;
    QString _fontFolder;
    QRgb _backgroundColor;
    std::shared_ptr<LvImage> _backgroundImage;
    NodeClipboard _clipboard;
    int _pasteCount = 0;
    QLocale _locale;
};
