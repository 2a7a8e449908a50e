/*
 * Finds the editor context by climbing a widget's parents to the nearest host widget, and lets the
 * asking widget subscribe to its republications. The host owns the context as a child object and
 * turns each controller change into one republished signal. The subscription sits in a helper
 * object parented to the asking widget, so it ends with that widget.
 */
#include "CorvanaInherited.h"

#include "config/CorvanaTheme.h"
#include "state/CorvanaController.h"

CorvanaInherited::CorvanaInherited(const CorvanaConfig &config, CorvanaController &controller, QObject *parent)
    : QObject(parent)
    , _config(&config)
    , _controller(&controller)
{
}

// A null context skips the loop and gives null. The climb also passes through windows, so a dialog
// parented to a widget inside the editor still finds the context.
CorvanaInherited *CorvanaInherited::maybeOf(const QWidget *context)
{
    for (const QWidget *widget = context; widget; widget = widget->parentWidget()) {
        if (const auto *host = qobject_cast<const CorvanaInheritedWidget *>(widget))
            return host->inherited();
    }
    return nullptr;
}

namespace {

// A widget's dependency on the context: one per widget, so a widget that looks the context up
// again in each rebuild keeps one subscription, the one of its last look-up.
class CorvanaDependency : public QObject
{
public:
    explicit CorvanaDependency(QWidget *dependent) : QObject(dependent) { setObjectName(name()); }

    static CorvanaDependency *of(QWidget *dependent)
    {
        // The class has no Q_OBJECT, so it is found by object name and cast unchecked: no other
        // direct child may carry this name. Searching direct children only keeps a nested widget's
        // dependency from being taken for this one.
        if (auto *dependency = dependent->findChild<QObject *>(name(), Qt::FindDirectChildrenOnly))
            return static_cast<CorvanaDependency *>(dependency);
        return new CorvanaDependency(dependent);
    }

    void follow(CorvanaInherited *inherited, const std::function<void()> &rebuild)
    {
        // Without this, each repeated look-up would add another rebuild per republication. On the
        // first call the connection is still empty and nothing is cut.
        disconnect(_connection);
        _connection = connect(inherited, &CorvanaInherited::republished, this, rebuild);
    }

private:
    static QString name() { return QStringLiteral("corvanaDependency"); }

    QMetaObject::Connection _connection;
};

} // namespace

CorvanaInherited *CorvanaInherited::maybeOf(QWidget *context, const std::function<void()> &rebuild)
{
    CorvanaInherited *inherited = maybeOf(context);
    if (inherited)
        CorvanaDependency::of(context)->follow(inherited, rebuild);
    return inherited;
}

CorvanaInherited &CorvanaInherited::of(const QWidget *context)
{
    CorvanaInherited *inherited = maybeOf(context);
    // qFatal ends the program, so the dereference below never meets null.
    if (!inherited)
        qFatal("CorvanaInherited::of: the widget lies outside an editor view");
    return *inherited;
}

CorvanaInherited &CorvanaInherited::of(QWidget *context, const std::function<void()> &rebuild)
{
    CorvanaInherited *inherited = maybeOf(context, rebuild);
    if (!inherited)
        qFatal("CorvanaInherited::of: the widget lies outside an editor view");
    return *inherited;
}

const CorvanaTheme &CorvanaInherited::themeOf(const QWidget *)
{
    return CorvanaTheme::constant();
}

CorvanaInheritedWidget::CorvanaInheritedWidget(const CorvanaConfig &config, CorvanaController &controller,
                                               QWidget *parent)
    : QWidget(parent)
    , _inherited(new CorvanaInherited(config, controller, this))
{
    // The connection ends with this widget: the controller may live on after the view.
    connect(&controller, &InfiniteCanvasController::changed, _inherited, &CorvanaInherited::republished);
}
