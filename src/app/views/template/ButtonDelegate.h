#pragma once
// The editor tab's answers to the editor's commands that reach outside the label: recent files,
// the language page, closing the tab, the label settings written back into the tab's record, the
// background picture, the service's fonts and their downloads, the printer choice and the label
// specifications of the service.

#include "FontGroupBean.h"
#include "TemplateBean.h"
#include "delegate/CorvanaButtonDelegate.h"

#include <QObject>
#include <QPointer>

#include <optional>
#include <utility>

class NewTemplateLogic;

class ButtonDelegate : public QObject, public CorvanaButtonDelegate
{
    Q_OBJECT

public:
    // Starts loading the font groups and the label specifications.
    ButtonDelegate();

    void setLogic(NewTemplateLogic *logic) { _logic = logic; }

    void onPressedNewLabel(QWidget *context) override;
    void onPressedOpenLabel(QWidget *context) override;
    void onPressedSave(QWidget *context) override;
    void onPressedSaveAsItem(int index) override;
    void onPressedPrint(QWidget *context) override;
    QFuture<void> onPressedLabelSetting(QWidget *context, CorvanaController &controller) override;
    void onPressedOptions(QWidget *context) override;
    void onPressedExit(QWidget *context) override;
    QFuture<QStringList> builderRecentlyOpened() override;
    void onPressedRecentlyOpened(int index) override;
    QStringList builderHelpItems() override { return {}; }
    void templateSettingsChange(CorvanaController &controller) override;
    QFuture<bool> onPressedChangeBackgroundImage(CorvanaController &controller) override;
    void timeFormatNoneTip() override;
    QList<LabelTextFontGroup> builderFontGroupList() override;
    QWidget *builderFontMenuFlyoutImage(CorvanaController &controller, const LabelTextFontListItem &item,
                                        bool selected) override;
    QFuture<void> downloadFont(const LabelTextFontListItemPtr &item, DownloadProgress onProgress) override;
    std::optional<int> returnBottomBarPrinterSelectedIndex() override;
    void onChangeBottomBarPrinterIndex(int index) override;
    QList<LabelTemplateShapeEntity> rectangleSpecifications() override { return _rectangles; }
    QList<LabelTemplateShapeEntity> roundSpecifications() override { return _rounds; }

    // A specification record of the service as the label settings panel offers it.
    static LabelTemplateShapeEntity shapeEntity(const TemplateBean &specification);
    // The label settings dialog's record written into the tab's record and its editor.
    static void takeLabelSettings(NewTemplateLogic &logic, CorvanaController &controller, const TemplateBean &edited);
    // A font of the service as the font menu shows it.
    static LabelTextFontListItemPtr fontItem(const FontBean &font);

private:
    void takeFontGroups();
    void takeShapes();

    QPointer<NewTemplateLogic> _logic;
    QList<TemplateBean> _recent;
    QList<LabelTextFontGroup> _fontGroups;
    // The groups as last answered, the language's own first, and that language.
    std::optional<std::pair<QString, QList<LabelTextFontGroup>>> _orderedFontGroups;
    QList<LabelTemplateShapeEntity> _rectangles;
    QList<LabelTemplateShapeEntity> _rounds;
};
