#pragma once
// One label specification the host offers in the label settings panel.

#include <QRgb>
#include <QString>

struct LabelTemplateShapeEntity
{
    // Millimetres.
    double width = 0;
    double height = 0;
    QString id = {};
    QString title = {};
    // The address of its background image.
    QString background = {};
    // White when the host has no readable colour for it.
    QRgb backgroundColor = 0xFFFFFFFF;

    bool operator==(const LabelTemplateShapeEntity &) const = default;
};
