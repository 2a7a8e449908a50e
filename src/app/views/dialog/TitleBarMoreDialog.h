#pragma once
// The title bar's menu: the mobile app's QR code and the length unit as sub-menus, then the
// language page, the version check and the about page. Rebuilt each time it opens.

#include "UnitType.h"

#include <QWidget>

class BWClick;
class QTimer;

class TitleBarMoreDialog : public QWidget
{
    Q_OBJECT

public:
    static constexpr int menuWidth = 170;
    // The QR code's sub-menu opens this far left of its row, over the window.
    static constexpr int downloadCodeShift = 174;
    // A sub-menu opens when the pointer rests this long on its row.
    static constexpr int hoverOpenMs = 300;

    explicit TitleBarMoreDialog(QWidget *parent = nullptr);

    // The tag of the sub-menu on show, closed with the menu.
    static QString subMenuTag();

    BWClick *downloadRow() const { return _download; }
    BWClick *unitRow() const { return _unit; }
    BWClick *languageRow() const { return _language; }
    BWClick *updateRow() const { return _update; }
    BWClick *aboutRow() const { return _about; }

    void showDownloadCode();
    void showUnits();
    static void onSystem();
    static void onUpdate();
    static void onAbout();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    BWClick *row(const char *key, bool subMenu, std::function<void()> onTap);
    // Opens `menu` at `anchor`, a point in the row's coordinates: the menu's top left corner.
    void openSubMenu(BWClick *row, QPoint anchor, QWidget *menu);

    BWClick *_download;
    BWClick *_unit;
    BWClick *_language;
    BWClick *_update;
    BWClick *_about;
    QTimer *_hover;
    BWClick *_hovered = nullptr;
};

// The QR code that leads to the mobile app's download page, with two lines of text.
class AppDownloadCodeDialog : public QWidget
{
    Q_OBJECT

public:
    static constexpr int dialogWidth = 166;
    static constexpr int codeSize = 150;

    explicit AppDownloadCodeDialog(QWidget *parent = nullptr);
};

// The two length units, the current one marked; a tap stores the unit, announces it and closes the
// title bar menu, also when it is the current one.
class AppUnitDialog : public QWidget
{
    Q_OBJECT

public:
    static constexpr int dialogWidth = 100;

    explicit AppUnitDialog(QWidget *parent = nullptr);

    BWClick *rowOf(UnitType unit) const { return unit == UnitType::mm ? _mm : _inch; }
    static void onTap(UnitType unit);

private:
    BWClick *_mm;
    BWClick *_inch;
};

// The QR code of `text` as a picture `size` pixels square, quiet zone included; null when it cannot
// be encoded.
QPixmap qrCodePicture(const QString &text, int size);
