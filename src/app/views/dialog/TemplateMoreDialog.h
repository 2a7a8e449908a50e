#pragma once
// The menu of one template cell's more button: open, rename, copy, show the file in its folder
// (local lists), download (cloud lists) and delete. Each entry closes the menu first; rename and
// delete are refused while the template is open in a tab or waits for its upload. The record is
// the list's own: a rename writes the new title into it.

#include "TemplateBean.h"

#include <QFuture>
#include <QWidget>

#include <memory>

struct TemplateMoreOptions
{
    bool showDownload = false;
    bool showOpenFilePath = false;
};

class TemplateMoreDialog : public QWidget
{
    Q_OBJECT

public:
    static constexpr int menuWidth = 150;

    TemplateMoreDialog(std::shared_ptr<TemplateBean> record, bool fromOpenDialog, TemplateMoreOptions options,
                       QWidget *parent = nullptr);

    // The entries; each closes the menu first. The operations go on after the menu has gone.
    void onOpen();
    void onRename();
    void onCopy();
    void onOpenPath();
    void onDownload();
    void onDelete();

    // The refusals of rename and delete, each with its toast.
    static bool checkOpen(const TemplateBean &record);
    static bool checkSavingNet(const TemplateBean &record);

    // Renames the template in the cloud and its local copy (the file and its row) alike, or
    // neither; the record takes the new title.
    static QFuture<bool> updateTitle(std::shared_ptr<TemplateBean> record, const QString &title);
    // Deletes the template in the cloud and its local copy (the file, then its row).
    static QFuture<bool> deleteData(std::shared_ptr<TemplateBean> record);

    // The warning question before a deletion, with "generic_delete" and "generic_cancel": the key
    // of its title and the text of its message; true for the delete button.
    static QFuture<bool> askDelete(const char *title, const QString &message);

private:
    std::shared_ptr<TemplateBean> m_record;
    bool m_fromOpenDialog;
};
