#pragma once
// An entry of the short choice menus the screens build (not read from the service), and the menus.

#include <QList>
#include <QString>

struct MenuBean
{
    QString icon;    // base name of the chosen and plain pictures, or empty
    QString caption; // shown as it is (translated already, or a translation key the screen translates)
    QString value;

    static QList<MenuBean> languageMenu();
    static QList<MenuBean> genderMenu();
    static QList<MenuBean> templateShapeMenu();
    // Captions are translation keys here: the feedback screen translates them when it draws.
    static QList<MenuBean> feedbackKindMenu();
};
