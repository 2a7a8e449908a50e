#pragma once
// The bar above each list of the open dialog: the list's title, the refresh button, the grid or
// list switch and the search field of the scene library, on a row 52 high with a thin line below.

#include <QWidget>

#include <functional>

class BWFocusNode;
class BWTextEditingController;
class SceneNavInput;
class SceneNavSwitch;

class TemplateOpenNavBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int barHeight = 52;

    TemplateOpenNavBar(const QString &title, bool grid, BWFocusNode *focusNode, BWTextEditingController *text,
                       std::function<void()> onRefresh, std::function<void(bool grid)> onSwitch,
                       std::function<void(const QString &text)> onSearch, QWidget *parent = nullptr);

    void setGrid(bool grid);
    // The refresh button.
    QWidget *menu() const { return m_refresh; }
    SceneNavSwitch *navSwitch() const { return m_switch; }
    SceneNavInput *navInput() const { return m_input; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_grid;
    std::function<void(bool grid)> m_onSwitch;
    QWidget *m_refresh = nullptr;
    SceneNavSwitch *m_switch = nullptr;
    SceneNavInput *m_input = nullptr;
};
