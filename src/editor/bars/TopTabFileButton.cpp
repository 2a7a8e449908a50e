/*
 * Shows a button that opens a flyout menu of document commands, including labels the user opened
 * recently. A press starts two racing sources for the recent titles, the host's reply and a timer,
 * and whichever calls the shared show step first opens the menu; a press counter and a waiting
 * flag make the loser do nothing. The menu is put together by a static function from plain lists,
 * and its entries hold guarded pointers, so a choice made after the controller has gone has no
 * effect. Item texts and pictures are passed as builders that create their widgets when called.
 */
#include "TopTabFileButton.h"

#include "LabelLocalizationsDelegate.h"
#include "bars/TopBarButtonLook.h"
#include "components/LabelButton.h"
#include "config/CorvanaTheme.h"
#include "state/CorvanaAction.h"
#include "state/CorvanaController.h"
#include "utils/CvUtils.h"

#include "WhenAnswered.h"
#include "custom/CustomFlyoutTargetBuilder.h"
#include "design/BWTextStyle.h"
#include "fluent/FluentMenuFlyoutItem.h"
#include "fluent/FluentMenuFlyoutSubItem.h"
#include "fluent/FluentOneLineText.h"
#include "theme/AppTheme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// One line of 12-pixel text cut with an ellipsis: the row gives its text widget the menu's own
// size, so the line sits in a frame that keeps ours.
FluentViewBuilder itemText(const QString &text)
{
    return [text] {
        auto *frame = new QWidget;
        auto *box = new QHBoxLayout(frame);
        box->setContentsMargins(0, 0, 0, 0);
        auto *line = new FluentOneLineText(text, frame);
        BWTextStyle{.size = TopTabFileButton::menuTextSize, .color = CorvanaTheme::constant().textColor}.applyTo(line);
        box->addWidget(line);
        return frame;
    };
}

FluentViewBuilder picture(const QString &name)
{
    return [name] {
        auto *view = new QLabel;
        view->setFixedSize(TopTabFileButton::pictureSize, TopTabFileButton::pictureSize);
        loadAssetResource();
        const QPixmap image(CvUtils::imgPath(name));
        if (!image.isNull()) {
            view->setPixmap(image.scaled(TopTabFileButton::pictureSize, TopTabFileButton::pictureSize,
                                         Qt::KeepAspectRatio, Qt::SmoothTransformation));
        }
        return view;
    };
}

// The caption is translated here, once, so an existing entry keeps its language; a later opening
// makes new entries in the current one.
std::shared_ptr<FluentMenuEntry> item(const QString &key, std::function<void()> action, FluentViewBuilder leading = {})
{
    return std::make_shared<FluentMenuFlyoutItem>(std::move(action), itemText(vlTr(key)),
                                                  FluentMenuItemOptions{.leading = std::move(leading)});
}

std::shared_ptr<FluentMenuEntry> subMenu(const QString &key, FluentMenuEntries entries)
{
    // The entries are captured by value: each time the sub-menu asks, it gets a copy of the list
    // whose shared pointers lead to the same entries.
    return std::make_shared<FluentMenuFlyoutSubItem>([entries](QWidget *) { return entries; }, itemText(vlTr(key)),
                                                     FluentViewBuilder(), picture(QStringLiteral("ic_list_more.png")));
}

} // namespace

TopTabFileButton::TopTabFileButton(QWidget *parent)
    : LabelComponent(parent)
{
    CustomFlyoutTargetBuilderOptions options;
    options.builder = [this](CustomFlyoutTargetBuilder *, const CustomFlyoutTargetBuilderOptions::ShowFlyout &) {
        LabelButtonOptions button = TopBarButtonLook::options(QStringLiteral("ic_file"), QStringLiteral("tbar_file"));
        button.onPressed = [this] { open(); };
        _button = new LabelButton(std::move(button));
        _button->setObjectName(QStringLiteral("fileButton"));
        return _button.data();
    };
    options.width = anchorWidth;
    options.hoverColor = QColor::fromRgba(hoverColor);
    options.placementMode = FlyoutPlacementMode::bottomCenter;
    options.constraints = BoxConstraints{.minWidth = menuWidth, .maxWidth = menuWidth};
    options.padding = QMargins(8, 8, 8, 8);
    _anchor = new CustomFlyoutTargetBuilder(std::move(options), this);
    _anchor->setObjectName(QStringLiteral("fileMenuAnchor"));
    auto *fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(_anchor);
}

void TopTabFileButton::open()
{
    if (_waiting || _anchor->isOpen())
        return;
    build();
    // Set before the request goes out, so that an answer delivered at once still finds the flag
    // up.
    _waiting = true;
    // Press 1 takes number 1. If its 2000 ms run out, the menu opens and the flag drops. Once that
    // menu is closed, press 2 takes number 2 and raises the flag again, and a late answer to press
    // 1 is dropped because 1 is not 2. Without the number it would open the menu for press 2 with
    // the older titles.
    const quint64 asked = ++_asked;
    const auto show = [this, asked](const QStringList &titles) {
        if (!_waiting || asked != _asked)
            return;
        _waiting = false;
        _anchor->showFlyout(
            {.items = menuItems(controller(), this, titles, CorvanaAction::builderHelpItems(controller()))});
    };
    // The user is waiting for the menu: a reply that does not come in time counts as no recent labels,
    // and one that never comes leaves the button working.
    QTimer::singleShot(recentTitlesWait, Qt::PreciseTimer, this, [show] { show({}); });
    // An answer in time, say after 300 ms, opens the menu and lowers the flag; the timer still
    // fires at 2000 ms and finds nothing to do.
    whenAnswered(CorvanaAction::builderRecentlyOpened(controller()), *this, show);
}

FluentMenuEntries TopTabFileButton::menuItems(CorvanaController &controller, QWidget *context,
                                              const QStringList &recentTitles, const QStringList &helpItems)
{
    // The menu may outlive neither the label nor the bar that opened it.
    QPointer<CorvanaController> editor(&controller);
    QPointer<QWidget> caller(context);
    // Wraps an action that needs the caller's widget. The guard is tested when the entry is
    // chosen, not when the menu is built; without a controller nothing runs, while a widget that
    // has gone is passed on as null.
    const auto command = [editor, caller](void (*run)(CorvanaController &, QWidget *)) {
        return [editor, caller, run] {
            if (editor)
                run(*editor, caller);
        };
    };
    const auto indexed = [editor](void (*run)(CorvanaController &, int), int index) {
        return [editor, run, index] {
            if (editor)
                run(*editor, index);
        };
    };

    FluentMenuEntries saveAs;
    const char *saveAsKeys[] = {"menu_save_as_local", "menu_save_as_cloud", "menu_save_as_jpg", "menu_save_as_png",
                                "menu_save_as_pdf"};
    // The position in saveAsKeys is the number handed to onFileSaveAs, so menu_save_as_jpg sends
    // 2. Reordering the keys changes what each entry asks for, and the loop's 5 must match their
    // count.
    for (int index = 0; index < 5; ++index)
        saveAs.push_back(item(QString::fromLatin1(saveAsKeys[index]), indexed(&CorvanaAction::onFileSaveAs, index)));

    FluentMenuEntries entries = {
        item(QStringLiteral("menu_new"), command(&CorvanaAction::onFileNewLabel)),
        item(QStringLiteral("menu_opne"), command(&CorvanaAction::onFileOpen)),
        item(QStringLiteral("menu_save"), command(&CorvanaAction::onFileSave)),
        subMenu(QStringLiteral("menu_save_as"), saveAs),
    };
    if (!recentTitles.isEmpty()) {
        FluentMenuEntries recent;
        // Each entry remembers its position in recentTitles, not its title: the third title sends
        // 2 to onFileRecentlyOpened. The list must therefore keep the host's order.
        for (int index = 0; index < recentTitles.size(); ++index) {
            recent.push_back(std::make_shared<FluentMenuFlyoutItem>(
                indexed(&CorvanaAction::onFileRecentlyOpened, index), itemText(recentTitles[index]),
                FluentMenuItemOptions{.leading = picture(QStringLiteral("label_template.png"))}));
        }
        entries.push_back(subMenu(QStringLiteral("menu_recently_opened"), recent));
    }
    entries.push_back(std::make_shared<FluentMenuFlyoutSeparator>());
    entries.push_back(item(QStringLiteral("menu_print"), command(&CorvanaAction::onFilePrint)));
    entries.push_back(std::make_shared<FluentMenuFlyoutSeparator>());
    entries.push_back(item(QStringLiteral("menu_label_set"), command(&CorvanaAction::onFileLabelSettings)));
    entries.push_back(item(QStringLiteral("menu_options"), command(&CorvanaAction::onFileOptions)));
    if (!helpItems.isEmpty()) {
        // The host's help texts lead nowhere: choosing one only closes the menu.
        FluentMenuEntries help;
        for (const QString &text : helpItems)
            help.push_back(std::make_shared<FluentMenuFlyoutItem>(std::function<void()>(), itemText(text)));
        entries.push_back(subMenu(QStringLiteral("menu_help"), help));
    }
    entries.push_back(std::make_shared<FluentMenuFlyoutSeparator>());
    entries.push_back(item(QStringLiteral("menu_exit"), command(&CorvanaAction::onFileExit)));
    return entries;
}
