#pragma once
// The editor context: every widget inside an editor view finds the editor's configuration and
// controller through its parent chain. The context is republished on every controller change, and
// the widgets that asked to depend on it are rebuilt each time.

#include <QObject>
#include <QWidget>

#include <functional>

class CorvanaConfig;
class CorvanaController;
struct CorvanaTheme;

class CorvanaInherited : public QObject
{
    Q_OBJECT

public:
    CorvanaInherited(const CorvanaConfig &config, CorvanaController &controller, QObject *parent = nullptr);

    const CorvanaConfig &config() const { return *_config; }
    CorvanaController &controller() const { return *_controller; }

    // The nearest context around `context` (itself or an ancestor); none outside an editor.
    static CorvanaInherited *maybeOf(const QWidget *context);
    // The same, and `rebuild` runs on every republication for as long as `context` lives; a later
    // look-up of the same widget replaces its `rebuild`.
    static CorvanaInherited *maybeOf(QWidget *context, const std::function<void()> &rebuild);
    // For widgets that only exist inside an editor.
    static CorvanaInherited &of(const QWidget *context);
    static CorvanaInherited &of(QWidget *context, const std::function<void()> &rebuild);
    static const CorvanaTheme &themeOf(const QWidget *context);

signals:
    // Always a change: every dependent rebuilds.
    void republished();

private:
    const CorvanaConfig *_config;
    CorvanaController *_controller;
};

// Publishes the context to the widgets inside it and republishes it on every controller change.
class CorvanaInheritedWidget : public QWidget
{
    Q_OBJECT

public:
    // The configuration and the controller must outlive the widget.
    CorvanaInheritedWidget(const CorvanaConfig &config, CorvanaController &controller, QWidget *parent = nullptr);

    CorvanaInherited *inherited() const { return _inherited; }

private:
    CorvanaInherited *_inherited;
};
