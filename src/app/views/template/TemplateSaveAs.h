#pragma once
// The save-as menu of an editor tab: the template as a file of the user's choice, as a new cloud
// template, and the rendered label as a PNG, a JPG or a one-page PDF. None of them changes where
// the tab itself saves.

#include "TemplateSaveHost.h"

#include <QByteArray>
#include <QSizeF>

#include <functional>

enum class TemplateExportKind { png = 0, jpg = 1, pdf = 2 };

class TemplateSaveAs
{
public:
    using Answer = std::function<void(bool)>;

    // The menu's entry: 0 template file, 1 cloud template, 2 JPG, 3 PNG, 4 PDF; others do nothing.
    static void onPressedSaveAsItem(TemplateSaveHost &host, int index);

    // Each answers true once something was written or stored (for the tests and the tab; the user
    // is told by toasts).
    static void onSaveAsLocal(TemplateSaveHost &host, Answer answer = {});
    // Asks for the new template's name, then saveAsNet.
    static void onSaveAsNet(TemplateSaveHost &host, Answer answer = {});
    // A new cloud template named `title`; the tab's own record is not changed.
    static void saveAsNet(TemplateSaveHost &host, const QString &title, Answer answer = {});
    static void onSaveAsFile(TemplateSaveHost &host, TemplateExportKind kind, Answer answer = {});

    // The cover image as JPEG, stating the cover's resolution: the corners outside a circular label
    // become white.
    static QByteArray imageToJpg(const QByteArray &png);
    // One page of the label's size, `labelMm` millimetres, covered by the image with all its pixels,
    // compressed without loss (a blank page when the image cannot be decoded). Empty when the PDF
    // could not be written.
    static QByteArray imageToPdf(const QByteArray &image, const QSizeF &labelMm);

    static constexpr int jpgQuality = 90;
    static constexpr int titleMaxLength = 20;
};
