#pragma once
// The text field of the panels: one line, or a box 102 high that wraps. Every edit calls the
// change callback with the whole text; Enter in a one-line field commits, and so does leaving the
// field when its text differs from the text it had when it took the focus. A press anywhere else in
// its window leaves the field before the press acts, as a number box does: the editor's buttons take
// no focus, so a command pressed on a tool bar finds the edit committed instead of committing it
// later into whatever the command left. An empty field shows "Please enter". A build hands it the
// element's text, which replaces its own unless the field holds the keyboard focus (the user's
// uncommitted text stays); a text that replaced the user's typing is selected whole when the
// keyboard comes back without a click. A disabled field calls nothing.

#include "design/BWInputFormatter.h"

#include <QWidget>

#include <functional>

class BWFocusNode;
class BWTextEditingController;
class BWTextField;

struct EditTextFiledOptions
{
    double height = 102;
    BWInputFormatters filters;
    std::function<void(const QString &)> onChanged;
    std::function<void(const QString &)> onCommit;
    // A one-line field; otherwise any number of lines in a box `height` high.
    bool singleLine = true;
    bool enabled = true;
};

class EditTextFiled : public QWidget
{
    Q_OBJECT

public:
    EditTextFiled(const QString &text, EditTextFiledOptions options, QWidget *parent = nullptr);
    ~EditTextFiled() override;

    // After a build: the element's text, and whether the field can be edited.
    void setText(const QString &text);
    void setFieldEnabled(bool enabled);

    QString text() const;
    BWTextField *field() const { return _field; }
    // The widget that takes the keyboard focus.
    QWidget *editor() const;
    bool hasFieldFocus() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void focusChanged(bool focused);
    // The keyboard given back without the user choosing the field: the element's text, shown in
    // place of what the user typed, is selected whole, so the keys typed next replace it rather
    // than join characters the user did not type.
    void keyboardBack(Qt::FocusReason reason);
    // Watches the application's presses while the field has the focus.
    void watchPresses(bool watch);

    EditTextFiledOptions _options;
    BWTextEditingController *_text;
    BWFocusNode *_focus;
    BWTextField *_field;
    QString _textAtFocus;
    bool _watchingPresses = false;
    // The text is the user's typing, not the element's.
    bool _typed = false;
    // The user's typing was replaced by the element's text, and they have not typed or chosen the
    // field since.
    bool _rewritten = false;
};
