#pragma once
// The attached single-choice list: one row per item, the selected one marked, 300 high and
// scrolling when the rows need more.

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class BWClick;

class BWSinglePickerWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int defaultWidth = 300;
    static constexpr int listHeight = 300;

    // `titles` are the shown texts of the items; `onSelect` gets the index of the tapped one. An
    // index outside the list marks no row.
    BWSinglePickerWidget(const QStringList &titles, std::optional<int> selectedIndex, std::optional<double> maxWidth,
                         std::function<void(int index)> onSelect, QWidget *parent = nullptr);

    const QList<BWClick *> &cells() const { return _cells; }

private:
    QList<BWClick *> _cells;
};
