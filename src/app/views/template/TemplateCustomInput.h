#pragma once
// The number inputs of the new-template dialog: a caption over a framed field with the unit name
// and two arrow buttons. A field that loses focus is brought into its range; the arrows step by one
// (whole numbers) or by a hundredth (decimals) without clamping.

#include <QWidget>

#include <functional>
#include <optional>

class BWButton;
class BWFocusNode;
class BWTextEditingController;
class BWTextField;

// The rounded frame around a field of the dialog, outlined in the primary colour while the field
// has focus.
class TemplateCustomFrame : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;
    void setHighlighted(bool highlighted);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool _highlighted = false;
};

// A caption on one line with a hint after it in a smaller grey, cut with an ellipsis.
class TemplateCustomCaption : public QWidget
{
    Q_OBJECT

public:
    TemplateCustomCaption(const QString &caption, const QString &hint, QWidget *parent = nullptr);
    QString text() const { return _caption + _hint; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _caption;
    QString _hint;
};

struct TemplateCustomInputOptions
{
    double lower = 0;
    double upper = 0;
    bool showUnit = true;
    QString caption;
    QString hint;
    int maxLength = 3;
    BWTextEditingController *field = nullptr;
    // Called after a focus loss and after a step; none for the column gap.
    std::function<void()> onChange;
};

class TemplateCustomNumberInput : public QWidget
{
    Q_OBJECT

public:
    // The text a focus loss leaves: an empty field or a value outside the range becomes the
    // nearer limit; a value inside it stays as typed.
    static QString checkInputRange(const QString &text, double lower, double upper, bool decimal);
    // The text after one step up or down, or nothing when the step is not taken.
    static std::optional<QString> stepped(const QString &text, double lower, double upper, bool decimal, bool up);

    ~TemplateCustomNumberInput() override;

    BWTextField *textField() const { return _textField; }
    BWButton *upButton() const { return _up; }
    BWButton *downButton() const { return _down; }
    BWFocusNode *focusNode() const { return _focus; }
    bool isDecimal() const { return _decimal; }

    void checkInput();
    void add();
    void minus();

protected:
    TemplateCustomNumberInput(TemplateCustomInputOptions options, bool decimal, QWidget *parent);

private:
    void step(bool up);

    TemplateCustomInputOptions _options;
    bool _decimal;
    BWFocusNode *_focus;
    TemplateCustomFrame *_frame;
    BWTextField *_textField;
    BWButton *_up;
    BWButton *_down;
};

// Digits only.
class TemplateCustomInputInt : public TemplateCustomNumberInput
{
    Q_OBJECT

public:
    explicit TemplateCustomInputInt(TemplateCustomInputOptions options, QWidget *parent = nullptr);
};

// A number with a decimal point, at most four characters.
class TemplateCustomInputDouble : public TemplateCustomNumberInput
{
    Q_OBJECT

public:
    explicit TemplateCustomInputDouble(TemplateCustomInputOptions options, QWidget *parent = nullptr);
};

namespace TemplateCustomInput {
// A length input with limits in the current unit: decimals in inches, whole numbers in millimetres.
TemplateCustomNumberInput *create(TemplateCustomInputOptions options, bool inch, QWidget *parent = nullptr);
} // namespace TemplateCustomInput
