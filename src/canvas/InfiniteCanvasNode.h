#pragma once
// Base of everything that lies on the canvas: a box in canvas units with an identity, a position,
// a size, a rotation about the box's centre, move and resize permissions, a lock and a value.
// Nodes are shared-owned: the controller holding a node, the clipboard shared by every open label
// and pending work may all keep one alive.

#include "JsonText.h"
#include "NodeDecoration.h"

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QPainter;

enum class ClipBehavior { None, HardEdge, AntiAlias, AntiAliasWithSaveLayer };

// The stored names: "none", "hardEdge", "antiAlias", "antiAliasWithSaveLayer".
QString clipBehaviorName(ClipBehavior clip);

class InfiniteCanvasNode : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        QString key;
        std::optional<QSizeF> size;
        std::optional<QString> label;
        std::optional<int> quarterTurns;
        bool allowResize = true;
        bool allowMove = true;
        ClipBehavior clipBehavior = ClipBehavior::None;
        bool lock = false;
        double angle = 0;
        QPointF offset;
    };

    // Each given field is applied on its own; nothing given, nothing changes.
    struct Update
    {
        std::optional<QPointF> offset;
        std::optional<QSizeF> size;
        std::optional<bool> lock;
        std::optional<double> angle;
    };

    explicit InfiniteCanvasNode(const Options &options);
    ~InfiniteCanvasNode() override;

    const QString &key() const { return _key; }

    const std::optional<QSizeF> &size() const { return _size; }
    void setSize(std::optional<QSizeF> size);
    const std::optional<QString> &label() const { return _label; }
    void setLabel(std::optional<QString> label) { assign(_label, std::move(label)); }
    std::optional<int> quarterTurns() const { return _quarterTurns; }
    void setQuarterTurns(std::optional<int> turns) { assign(_quarterTurns, turns); }
    bool allowResize() const { return _allowResize; }
    void setAllowResize(bool allow) { assign(_allowResize, allow); }
    bool allowMove() const { return _allowMove; }
    void setAllowMove(bool allow) { assign(_allowMove, allow); }
    ClipBehavior clipBehavior() const { return _clipBehavior; }
    void setClipBehavior(ClipBehavior clip) { assign(_clipBehavior, clip); }
    bool lock() const { return _lock; }
    double angle() const { return _angle; }

    QPointF offset() const { return _offset; }
    // A locked node keeps its offset. Each coordinate of a place and each side of a size, given here,
    // to setSize or to the constructor, stays within ImageBound::maxStoredReal, so that what is
    // saved can be read back.
    void setOffset(QPointF offset);

    // The natural size of the node kind, used while no explicit size is set.
    virtual QSizeF bundleSize() const = 0;
    virtual QSizeF minBundleSize() const;
    // At most ImageBound::maxStoredReal a side.
    virtual QSizeF maxBundleSize() const;
    QSizeF realSize() const;
    // The unrotated box: `offset` with the extent of `realSize`.
    QRectF box() const { return QRectF(_offset, realSize()); }

    // Keeps the aspect ratio of the current size on resizes; the base never does.
    virtual bool ratioBox() const { return false; }

    // Applies each given field under the node's permissions. The caller notifies.
    virtual void update(const Update &update);
    QSizeF clampSize(QSizeF size, bool keepRatio) const;

    // The base keys of every node record, in their stored order.
    Json basicJson() const;
    virtual Json toJson() const = 0;
    // Whether `stored` (a record read back from a snapshot) describes this node. No record: false.
    // "version" and "device" never count.
    virtual bool isEqualJson(const Json *stored, const QStringList &ignoreKeys = {}) const;
    // The record keys that a build finishing after its node was recorded (a picture fetched from
    // the web) may still fill in; none for a kind whose build is done when it returns.
    virtual QStringList lateBuildKeys() const { return {}; }

    // Draws the content into the box's own frame: (0, 0) is the top-left corner of the unrotated
    // box, one unit is one canvas unit.
    virtual void paint(QPainter &painter) const = 0;

    // The node kind's own handle decoration, merged over the canvas's; none uses the canvas's.
    virtual std::optional<NodeDesktopDragDecoration> buttonDecoration() const { return std::nullopt; }

    // While true the canvas view hosts the node's in-place editor over `inPlaceEditorRect`, and the
    // node's own painting gives way to it.
    virtual bool isEditingInPlace() const { return false; }
    // Where the in-place editor lies, in the box's own frame: the box itself unless a kind needs room.
    virtual QRectF inPlaceEditorRect() const { return QRectF(QPointF(), realSize()); }

    // Called when a drag of one of the node's resize handles ends or is cancelled.
    virtual void panEndResize() {}

    // Releases the node's listeners. Holders may keep the object; it is just never reused.
    virtual void dispose();

    const Json &value() const { return _value; }
    void setValue(Json value);

    void notifyListeners() { emit changed(); }

    // Moves on every change of the fields above (place, size, turns, permissions, value) and of
    // those a kind counts in: the undo history writes a node's record again only when it moved
    // since the node was last recorded, was selected, was edited through the controller or
    // notified.
    quint64 revision() const { return _revision; }

signals:
    void changed();
    void valueChanged();

protected:
    void touch() { ++_revision; }
    template<class T>
    void assign(T &field, T value)
    {
        if (field == value)
            return;
        field = std::move(value);
        touch();
    }

private:
    QString _key;
    std::optional<QSizeF> _size;
    std::optional<QString> _label;
    std::optional<int> _quarterTurns;
    bool _allowResize;
    bool _allowMove;
    ClipBehavior _clipBehavior;
    bool _lock;
    double _angle;
    QPointF _offset;
    Json _value;
    quint64 _revision = 0;
};

using CanvasNodePtr = std::shared_ptr<InfiniteCanvasNode>;
