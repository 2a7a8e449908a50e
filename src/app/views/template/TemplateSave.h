#pragma once
// Saving an editor tab's label: to the user's cloud space first when someone is signed in, then as
// the local template file with its database row. A template waiting in the upload queue is not
// saved, and a title whose file belongs to another template is offered a free one.

#include "TemplateSaveHost.h"

#include <functional>
#include <optional>

class TemplateSave
{
public:
    using Answer = std::function<void(bool)>;
    using Stored = std::function<void(std::optional<TemplateBean>)>;

    // The Save command: true when the label was saved (a toast tells either way, a refusal alone).
    static void onSave(TemplateSaveHost &host, Answer answer);
    // The save itself, into `filePath`, under the loading view.
    static void saveData(TemplateSaveHost &host, const QString &filePath, Answer answer);
    // The cloud steps for `record` (a copy of the tab's): the stored record, or nothing. Unless
    // `saveAs`, the tab's record takes the copy's and the stored template's cloud ids.
    static void saveDataToNet(TemplateSaveHost &host, const TemplateBean &record, bool saveAs, Stored stored);
    // True when the save must stop: the file the save would write belongs to another template (or
    // to none the database knows) and the user did not take the free title offered.
    static void checkLocalTitleRepeat(TemplateSaveHost &host, const QString &folder, Answer stop);
    // The title with "(2)" appended as often as a file of that name exists in the folder.
    static QString renameTitle(const QString &title, const QString &folder);
    // True, with a toast, while the template's row waits in the upload queue.
    static bool checkSavingNet(const TemplateBean &record);
    // The tab's record with the label as it is now (its document and cover); nothing when the
    // label cannot be rendered or written.
    static std::optional<TemplateBean> currentTemplate(TemplateSaveHost &host);
    // The label with its background as PNG (the cover); empty when it could not be rendered. A
    // label too large for the label images' resolution gets a smaller cover, so that it is saved
    // all the same.
    static QByteArray renderCover(CorvanaController &controller);
    // A private cloud template takes the row that already holds it, so a save updates that row.
    static void checkLocal(TemplateBean &record);
};
