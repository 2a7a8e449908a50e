#pragma once
// The preferences dialog of a CUPS printer: its named media or a custom size, and its resolution.
// It opens window-modal over the active window without a nested event loop and answers once, when
// it closes.

#include "PreferencesDialog.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;

class CupsPreferencesDialog : public pixspool::PreferencesDialog
{
public:
    void open(const std::string &printer, const pixspool::DevMode &current,
              const pixspool::CupsCapabilities &capabilities, Answer answer) override;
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
