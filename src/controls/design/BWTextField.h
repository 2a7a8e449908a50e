#pragma once
// The borderless text input used inside the application's own frames. Its text lives in a
// BWTextEditingController and its focus in a BWFocusNode, both owned by the caller; every edit
// passes the field's input filters. A field of several lines puts the text into its editor once it
// shows.

#include "BWInputFormatter.h"
#include "BWTextStyle.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class BWFocusNode;
class BWTextEditingController;
class QLineEdit;
class QPlainTextEdit;

struct BWTextFieldOptions
{
    int maxLines = 1;
    // In UTF-16 units, whole characters kept; a one-line field without one keeps the bound its
    // line edit would have had.
    std::optional<int> maxLength;
    QString hint;
    BWTextStyle style;
    BWInputFormatters inputFormatters;
    bool autofocus = false;
    std::function<void(const QString &)> onSubmitted;
    std::function<void(const QString &)> onChanged;
};

class BWTextField : public QWidget
{
    Q_OBJECT

public:
    BWTextField(BWTextEditingController *controller, BWFocusNode *focusNode, BWTextFieldOptions options,
                QWidget *parent = nullptr);

    // The editor inside: a line edit for one line, a plain text edit for more.
    QWidget *editor() const;
    // The bound of a one-line field that names none: Qt's line edit's default.
    static constexpr int oneLineMaxLength = 32767;

    // Replaces the filters the following edits pass (the length limit stays); the text stays.
    void setInputFormatters(const BWInputFormatters &formatters);
    QLineEdit *lineEdit() const { return _line; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void handleEdit(const QString &newText, int caret);
    void writeEditor(const BWEditValue &value);
    void rememberSelection();
    void takeControllerText(const QString &text);

    BWTextEditingController *_controller;
    // The caller's node may end before this field does (a window that closes as its owner is
    // destroyed takes the focus from the field after the owner's members are gone).
    QPointer<BWFocusNode> _focusNode;
    BWTextFieldOptions _options;
    BWInputFormatters _filters;
    QLineEdit *_line = nullptr;
    QPlainTextEdit *_plain = nullptr;
    BWEditValue _kept;
    bool _writing = false;
    // The several-line editor, hidden, does not hold the text yet.
    bool _unwritten = false;
};
