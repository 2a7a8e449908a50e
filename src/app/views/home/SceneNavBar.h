#pragma once
// The search bar at the top of the library and the template lists: the search field, optionally
// the clear button, the turning refresh button, the grid or list switch and the customer-service
// button, over a thin grey line.

#include <QWidget>

#include <functional>

class BWClick;
class BWFocusNode;
class BWTextEditingController;
class RotationAnimationTap;
class SceneNavInput;
class SceneNavSwitch;

struct SceneNavBarInputs
{
    bool grid = true;
    // The field's text and focus, owned by the page.
    BWTextEditingController *text = nullptr;
    BWFocusNode *focus = nullptr;
    bool showClear = false;
    std::function<void()> onClear;
    std::function<void()> onRefresh;
    std::function<void(bool grid)> onSwitch;
    std::function<void(const QString &text)> onSearch;
};

class SceneNavBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int barHeight = 64;

    explicit SceneNavBar(SceneNavBarInputs inputs, QWidget *parent = nullptr);

    // Shows the other mode in the switch.
    void setGrid(bool grid);

    SceneNavInput *input() const { return _input; }
    BWClick *clearButton() const { return _clear; }
    RotationAnimationTap *refreshButton() const { return _refresh; }
    SceneNavSwitch *gridSwitch() const { return _switch; }
    BWClick *serviceButton() const { return _service; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SceneNavInput *_input;
    BWClick *_clear = nullptr;
    RotationAnimationTap *_refresh;
    SceneNavSwitch *_switch;
    bool _grid;
    std::function<void(bool grid)> _onSwitch;
    BWClick *_service;
};
