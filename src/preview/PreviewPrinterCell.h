#pragma once
// The printer part of a preview's left column: the "Printer" label with the refresh icon, the box
// that shows the current printer and opens the printer picker under itself, and the button to the
// printer's preferences.

#include <QWidget>

#include <functional>

class BWButton;
class BWClick;
class FluentOneLineText;
class FluentTooltip;
class QLabel;
class RotationAnimationTap;

struct PreviewPrinterCallbacks
{
    std::function<void()> onRefresh;
    std::function<void()> onSettings;
    // Given the printer box, so that the picker opens attached to it.
    std::function<void(QWidget *box)> onChoose;
};

class PreviewPrinterCell : public QWidget
{
    Q_OBJECT

public:
    static constexpr int cellHeight = 56;
    static constexpr int boxHeight = 32;
    static constexpr int tooltipWaitMs = 800;

    explicit PreviewPrinterCell(PreviewPrinterCallbacks callbacks, QWidget *parent = nullptr);

    // An empty name shows "Please choose".
    void setPrinterName(const QString &name);

    RotationAnimationTap *refreshIcon() const { return _refresh; }
    FluentTooltip *refreshTooltip() const { return _tooltip; }
    BWClick *printerBox() const { return _box; }
    FluentOneLineText *printerText() const { return _text; }
    BWButton *settingsButton() const { return _settings; }

private:
    QLabel *_title;
    RotationAnimationTap *_refresh;
    FluentTooltip *_tooltip;
    BWClick *_box;
    FluentOneLineText *_text;
    BWButton *_settings;
};
