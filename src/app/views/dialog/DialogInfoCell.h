#pragma once
// One row of the application's pop-up menus: a title in 13 px type aligned to the start, in the
// menu text colour unless another is given; with a tap handler the row is a debounced click area.

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

class DialogInfoCell : public QWidget
{
    Q_OBJECT

public:
    static constexpr int rowHeight = 36;

    DialogInfoCell(const QString &title, std::optional<QColor> color = {}, std::function<void()> onTap = {},
                   QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_title; }
    // The click area, or null when the row has no tap handler.
    QWidget *clickArea() const { return m_click; }

private:
    QLabel *m_title;
    QWidget *m_click = nullptr;
};
