#pragma once
// The search field of the pages' search bars: a rounded light grey box with the search picture,
// the field and, while it holds text, a clear icon. Enter submits the text; an edit that leaves it
// empty, or the clear icon, submits the empty text.

#include <QWidget>

#include <functional>

class BWClick;
class BWFocusNode;
class BWTextEditingController;
class BWTextField;

class SceneNavInput : public QWidget
{
    Q_OBJECT

public:
    static constexpr int boxHeight = 32;

    // The text and the focus belong to the page, which outlives this view.
    SceneNavInput(BWTextEditingController *text, BWFocusNode *focus, std::function<void(const QString &)> onSearch,
                  QWidget *parent = nullptr);

    BWTextField *field() const { return _field; }
    // Shown while the field holds text.
    BWClick *clearIcon() const { return _clear; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    BWTextEditingController *_text;
    BWFocusNode *_focus;
    BWTextField *_field;
    BWClick *_clear;
};
