#pragma once
// What the editor asks of its host for files, printing, settings, fonts, label specifications and
// printers. `context` is the widget of the caller; the host may ignore it. Answers that come later
// are futures: the editor takes them through `whenAnswered`, so a screen closed before the host
// answers gets nothing.

#include "delegate/LabelTemplateShapeEntity.h"
#include "delegate/LabelTextFontListItem.h"

#include <QFuture>
#include <QList>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

class CorvanaController;
class QWidget;

class CorvanaButtonDelegate
{
public:
    // `value` carries nothing in this program.
    using DownloadProgress = std::function<void(const QVariant &value, LabelDownLoadState state)>;

    virtual ~CorvanaButtonDelegate() = default;

    virtual void onPressedNewLabel(QWidget *context) = 0;
    virtual void onPressedOpenLabel(QWidget *context) = 0;
    virtual void onPressedSave(QWidget *context) = 0;
    // 0 a new local label, 1 a new cloud label, 2 a JPG image, 3 a PNG image, 4 a PDF; other
    // indices do nothing.
    virtual void onPressedSaveAsItem(int index) = 0;
    virtual void onPressedPrint(QWidget *context) = 0;
    // Finishes once the user confirmed (the settings are then written into the controller,
    // without an undo entry) or cancelled.
    virtual QFuture<void> onPressedLabelSetting(QWidget *context, CorvanaController &controller) = 0;
    virtual void onPressedOptions(QWidget *context) = 0;
    virtual void onPressedExit(QWidget *context) = 0;
    // The titles of the recent labels; the host remembers the list for onPressedRecentlyOpened.
    virtual QFuture<QStringList> builderRecentlyOpened() = 0;
    virtual void onPressedRecentlyOpened(int index) = 0;
    virtual QStringList builderHelpItems() = 0;
    // The controller's label settings changed; the host copies them into its record of the label.
    virtual void templateSettingsChange(CorvanaController &controller) = 0;
    // True once a picked image is the label's background; false when nothing was picked.
    virtual QFuture<bool> onPressedChangeBackgroundImage(CorvanaController &controller) = 0;
    // A date-time element needs a date or a time format; the choice that would leave neither was
    // refused.
    virtual void timeFormatNoneTip() = 0;
    virtual QList<LabelTextFontGroup> builderFontGroupList() = 0;
    // The picture of the font's row, a new widget the caller owns.
    virtual QWidget *builderFontMenuFlyoutImage(CorvanaController &controller, const LabelTextFontListItem &item,
                                                bool selected) = 0;
    // Reports start, then done or fail; an item without download address reports nothing.
    virtual QFuture<void> downloadFont(const LabelTextFontListItemPtr &item, DownloadProgress onProgress) = 0;
    // None when there is no printer or the current one is not in the list.
    virtual std::optional<int> returnBottomBarPrinterSelectedIndex() = 0;
    // An index outside the list does nothing.
    virtual void onChangeBottomBarPrinterIndex(int index) = 0;
    virtual QList<LabelTemplateShapeEntity> rectangleSpecifications() = 0;
    virtual QList<LabelTemplateShapeEntity> roundSpecifications() = 0;
};
