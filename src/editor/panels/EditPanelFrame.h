#pragma once
// The frame of every property panel: an optional title row over the panel's rows, both scrolling
// together when they are taller than the column, and the text styles the rows share.

#include "design/BWTextStyle.h"

#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <optional>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

class EditPanelFrame : public QWidget
{
    Q_OBJECT

public:
    static constexpr int titleHeight = 40;
    static constexpr int titleInset = 24;

    explicit EditPanelFrame(QWidget *parent = nullptr);

    // Row captions: 14 px, dark grey.
    static BWTextStyle labelStyle();
    // Shown values: 12 px, near black.
    static BWTextStyle contentStyle();
    // Units: 12 px, light grey.
    static BWTextStyle unitStyle();

    // Two widgets side by side sharing the width equally, `gap` apart; a hidden one leaves the
    // whole width to the other.
    static QHBoxLayout *pairRow(QWidget *first, QWidget *second, int gap = 10);

    QVBoxLayout &rows() const { return *_rows; }
    // None hides the title row.
    void setTitle(const std::optional<QString> &title);
    void setPadding(const QMargins &padding);
    // The title row's text, null while there is none.
    QLabel *titleLabel() const;

    // For a section inside another panel: its title row and rows stand at their own height and
    // scroll with that panel instead of on their own.
    void embedInPanel();

private:
    QPointer<QWidget> _titleRow;
    QPointer<QLabel> _title;
    QVBoxLayout *_rows;
};
