#pragma once
// One row of the application's pop-up menus: its title in 13 px type, aligned to the start; with a
// tap handler the row is clickable, a second tap within a second ignored.

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

class DialogInfoCell : public QWidget
{
    Q_OBJECT

public:
    explicit DialogInfoCell(const QString &title, std::optional<QColor> color = std::nullopt,
                            std::function<void()> onTap = {}, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return _title; }

private:
    QLabel *_title;
};
