#pragma once
// Base of every label node: the canvas node plus a node code, a colour, a reference key and a serial
// start text, the way to the label's controller (through the host the node was last built under),
// the label-level keys of the node record and the position of a pasted copy.

#include "InfiniteCanvasNode.h"
#include "LabelEnums.h"
#include "NodePaint.h"
#include "state/LabelCanvasController.h"

#include <QFuture>
#include <QPointer>
#include <QRgb>

#include <stdexcept>

class LabelInherited;

// `copy` on a node kind that does not implement it.
class UnimplementedError : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

class LabelCanvasNode : public InfiniteCanvasNode
{
    Q_OBJECT

public:
    struct Options
    {
        // An empty key means none: the node then takes `refkey`, else a new key from the clock.
        InfiniteCanvasNode::Options canvas = {};
        QRgb color = 0xFF000000;
        std::optional<QString> refkey = {};
    };

    LabelCanvasNode(NodeCode code, const Options &options);

    virtual NodeCode code() const { return _code; }
    // The controller of the host this node was last built under; nothing when never built or
    // disposed.
    LabelCanvasController *controller() const { return _controller.data(); }

    QRgb color() const { return _color; }
    void setColor(QRgb color) { assign(_color, color); }
    const std::optional<QString> &refkey() const { return _refkey; }
    virtual std::optional<QString> serial() const { return _serial; }
    void setSerial(std::optional<QString> serial) { assign(_serial, std::move(serial)); }

    // A fill in the node's colour.
    virtual NodePaint brush() const;

    // Remembers the host's controller and starts the kind's preparation; the painting does not wait
    // for it, so the returned future only tells the host when to repaint.
    QFuture<void> build(const LabelInherited &host);
    // Called on every build; cheap when nothing changed. The base has nothing to prepare.
    virtual QFuture<void> init();

    // A new node of the same kind with `key`, placed at defCopyOffset. The base throws
    // UnimplementedError.
    virtual CanvasNodePtr copy(const LabelCanvasController &controller, const QString &key) const;
    // Where a pasted copy goes: 10 + 10 x paste count units right and down when a node of the
    // controller lies exactly at this node's offset, else this node's offset.
    virtual QPointF defCopyOffset(const LabelCanvasController &controller) const;
    virtual QString jsonVersion() const;
    // The canvas record with "code", "color", "refkey", "serial" and "version" set.
    virtual Json basicJson() const;
    // The position of the label being produced in a serial run; only serial kinds keep it.
    virtual void setSerialIndex(int index) { Q_UNUSED(index) }

    void dispose() override;

    // The version nodes write while they reach no controller; every label controller sets it.
    static QString defaultJsonVersion();
    static void setDefaultJsonVersion(const QString &version);

private:
    static InfiniteCanvasNode::Options withKey(InfiniteCanvasNode::Options options,
                                               const std::optional<QString> &refkey);

    NodeCode _code;
    QRgb _color;
    std::optional<QString> _refkey;
    std::optional<QString> _serial;
    QPointer<LabelCanvasController> _controller;
};

using LabelNodePtr = std::shared_ptr<LabelCanvasNode>;
