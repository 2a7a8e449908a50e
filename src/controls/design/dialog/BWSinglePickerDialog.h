#pragma once
// The centred single-choice dialog: a selection field that opens the attached list under it, and
// the action bar. Positive closes the dialog with the chosen index (a toast asks for a choice when
// there is none); negative closes it with nothing.

#include <QStringList>
#include <QWidget>

#include <optional>

class BWClick;
class QLabel;

class BWSinglePickerDialog : public QWidget
{
    Q_OBJECT

public:
    static constexpr int boxWidth = 450;
    static constexpr int boxHeight = 200;

    // `selectedIndex`, when given, must be an index of `titles`.
    BWSinglePickerDialog(const QString &title, const QString &hint, const QStringList &titles,
                         std::optional<int> selectedIndex, const QString &positiveText, const QString &negativeText,
                         QWidget *parent = nullptr);

    std::optional<int> selection() const { return _selection; }
    BWClick *selectionField() const { return _field; }
    QLabel *selectionText() const { return _text; }

private:
    void openList();
    void choose(int index);
    void confirm();

    QStringList _titles;
    QString _hint;
    std::optional<int> _selection;
    BWClick *_field;
    QLabel *_text;
};
