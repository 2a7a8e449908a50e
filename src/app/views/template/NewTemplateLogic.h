#pragma once
// The controller of one editor tab: builds the label editor from the tab's template record, loads
// the label document (carried by the record, or fetched from its address under the loading view),
// keeps the baseline that tells a changed label from a saved one, follows the application's events
// asks whether to save when the tab closes and saves it.

#include "NewTemplateState.h"
#include "TemplateSaveHost.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class LvImage;

class NewTemplateLogic : public QObject, public TemplateSaveHost
{
    Q_OBJECT

public:
    // Starts at once: the controller exists when this returns, the document loads afterwards.
    NewTemplateLogic(NewTemplateState &state, QObject *parent = nullptr);
    ~NewTemplateLogic() override;

    NewTemplateState &state() const { return _state; }
    // True once the document finished loading (also when it failed: the label is then empty).
    bool isLoaded() const { return _loaded; }
    // True when the document the record names could not be read or fetched.
    bool loadFailed() const { return _loadFailed; }

    CorvanaController &controller() override { return *_state.controller; }
    TemplateBean &record() override { return _state.templateBean; }
    QString &filePath() override { return _state.filePath; }
    QString openedVisibility() const override { return _state.visibility; }
    void markSaved(const QString &json) override;
    void titleChanged() override;
    QObject *context() override { return this; }

    // The Save command; `answer` gets true when the label was saved. A tab whose document could
    // not be read refuses: its empty label would replace the template.
    void onSave(std::function<void(bool)> answer);
    // One entry of the Save as menu, refused the same way.
    void onSaveAs(int index);

    // Whether a save would write what the last save (or the opening) wrote: the document and every
    // label setting as they were then. Only a save or the opening moves that baseline.
    bool isOld() const;
    // The close question; `done` gets true when the tab may go.
    void templateClosed(std::function<void(bool)> done);
    // A cloud template without row takes the row id of its local copy, so a save updates that row.
    void checkLocal();
    // Takes the exported document, its nodes built, as the baseline at once.
    void configPreEditJson();
    // The record takes the label's size in millimetres as the editor holds it: what prints, what
    // the preview tells, and what the next save writes into the template's row.
    void takeLabelSize();
    // The record's label settings as saved (or opened), and as they are now.
    void writeOldData();
    void writeNewData();
    // The cover ("bg_image") and the print image ("bg_white") of the label as shown.
    TemplateCropBean getTemplateImage();
    // Opens the print preview of the label.
    void onPrint();
    // The label's background picture: the bytes the record carries, else what its reference names.
    std::shared_ptr<LvImage> templateBackgroundImage(const QByteArray &bytes, const QString &reference) const;
    // The file name a background reference (a local path or an address) shows.
    static QString lastPathPart(const QString &reference);
    // The record's background colour; white when the text is too short or unreadable.
    static QRgb backgroundColor(const QString &text);

private:
    // True, with a toast, when the document could not be read.
    bool refusesSave() const;
    void onInit();
    void loadDocument();
    void importDocument(const QString &json);
    void finishLoading();
    // Brings the baseline's records of these nodes up to their late builds (pictures from the web).
    void settleBaseline(const QStringList &keys);
    QVariantMap settingsOfRecord() const;

    NewTemplateState &_state;
    bool _loaded = false;
    bool _loadFailed = false;
};
