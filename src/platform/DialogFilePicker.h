#pragma once
// The platform's file dialogs behind PickUtil, opened without a nested event loop; the answer
// arrives when the user closes the dialog. The application installs one with PickUtil::setPicker.

#include "PickUtil.h"

class QWidget;

class DialogFilePicker : public FilePicker
{
public:
    explicit DialogFilePicker(QWidget *parent = nullptr) : m_parent(parent) {}

    void pickImage(PickedPath done) override;
    void saveFile(const SaveDialogRequest &request, PickedPath done) override;

private:
    QWidget *m_parent;
};
