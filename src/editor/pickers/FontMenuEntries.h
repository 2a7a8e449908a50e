#pragma once
// The entries of the font family menu: a group's title, which cannot be chosen, and a font's row,
// which shows the host's picture of the font and a mark at its end (a ring while the font
// downloads, a tick when it is the current font). A row builds both again on `refresh`, so a
// download that starts or ends changes the rows on screen without reopening the menu.

#include "fluent/FluentFlyoutListTitle.h"
#include "fluent/FluentMenuEntry.h"

#include <QString>

class FontGroupTitleEntry : public FluentMenuEntry
{
public:
    static constexpr QRgb textColor = 0xFF999999;
    static constexpr double textSize = 12;
    static constexpr QMargins padding{8, 8, 8, 4};

    explicit FontGroupTitleEntry(QString text);

    QWidget *build(FluentMenuFlyout *menu) override;

private:
    QString _text;
};

struct FontMenuRowOptions
{
    QString fontId;
    // Each call makes a new view; both are called again on every refresh.
    FluentViewBuilder picture;
    FluentViewBuilder mark;
    // Pressing the row does not close the menu by itself.
    std::function<void()> onPressed;
};

class FontMenuRow : public FluentFlyoutListTitle
{
    Q_OBJECT

public:
    static constexpr int rowHeight = 32;
    static constexpr int markSize = 16;
    static constexpr QMargins padding{8, 4, 8, 4};

    FontMenuRow(FontMenuRowOptions options, const FluentMenuTheme &theme);

    const QString &fontId() const { return _options.fontId; }
    // The views of the last build.
    QWidget *picture() const;
    QWidget *mark() const;
    void refresh();

private:
    FontMenuRow(FontMenuRowOptions options, const FluentMenuTheme &theme, QWidget *pictureSlot, QWidget *markSlot);

    FontMenuRowOptions _options;
    QWidget *_pictureSlot;
    QWidget *_markSlot;
};

class FontMenuEntry : public FluentMenuEntry
{
public:
    explicit FontMenuEntry(FontMenuRowOptions options);

    QWidget *build(FluentMenuFlyout *menu) override;

private:
    FontMenuRowOptions _options;
};
