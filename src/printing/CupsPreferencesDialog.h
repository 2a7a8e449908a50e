#pragma once
// The preferences dialog of a CUPS printer: its named media or a custom size, and its resolution.
// The scheduler is asked in a worker; the dialog then opens window-modal over the active window
// without a nested event loop and answers once, when it closes. Its texts come from the
// application's text table.

#include "PreferencesDialog.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QDoubleSpinBox;

class CupsPreferencesDialog : public pixspool::PreferencesDialog
{
public:
    // While one dialog is loading or open, another request answers at once with nothing.
    void open(const std::string &printer, Load load, Answer answer) override;

private:
    std::shared_ptr<bool> m_busy = std::make_shared<bool>(false);
};

// The dialog's window; public so that tests can fill it in and press its buttons.
class CupsPreferencesWindow : public QDialog
{
    Q_OBJECT
public:
    CupsPreferencesWindow(const QString &printer, const pixspool::DevMode &current,
                          pixspool::CupsCapabilities capabilities, QWidget *parent = nullptr);

    // The block with the choices of the dialog.
    pixspool::DevMode chosen() const;

    QComboBox *mediaBox() const { return m_media; }
    QDoubleSpinBox *widthBox() const { return m_width; }
    QDoubleSpinBox *lengthBox() const { return m_length; }
    QComboBox *resolutionBox() const { return m_resolution; }

private:
    void showMedia();

    pixspool::DevMode m_current;
    pixspool::CupsCapabilities m_capabilities;
    QComboBox *m_media;
    QDoubleSpinBox *m_width;
    QDoubleSpinBox *m_length;
    QComboBox *m_resolution;
};
