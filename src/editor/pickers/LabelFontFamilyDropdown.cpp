/*
 * Shows the current font on a drop-down button and turns the host's font groups into menu entries.
 * takeGroups stores the groups and buildMenu makes a title and rows from them, while buttonOptions
 * gathers the button's whole state from _options and _entries. Rows call back into the picker for
 * their picture, their mark and a press, so they reflect the state at that moment. A press either
 * hands the font to the owner or starts a download, whose progress updates _downloading and then
 * refreshes the affected rows.
 */
#include "LabelFontFamilyDropdown.h"

#include "FontMenuEntries.h"

#include "LabelLocalizationsDelegate.h"
#include "components/DropdownDecoration.h"
#include "config/CorvanaTheme.h"
#include "delegate/CorvanaButtonDelegate.h"
#include "design/BWProgressRing.h"
#include "design/BWTranslation.h"
#include "fluent/FlyoutController.h"
#include "state/CorvanaController.h"
#include "theme/AppTheme.h"
#include "utils/CvUtils.h"

#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

namespace {

QWidget *selectedMark()
{
    loadAssetResource();
    auto *mark = new QLabel;
    mark->setFixedSize(FontMenuRow::markSize, FontMenuRow::markSize);
    QPixmap picture(CvUtils::imgPath(QStringLiteral("ic_list_selected")));
    // A picture that fails to load leaves an empty label of the same size, so the row keeps its
    // layout. The ratio maps the picture's width onto markSize: one twice as wide gets a ratio of
    // 2.
    if (!picture.isNull()) {
        // Drawn at twice the mark's size, so it stays sharp on a doubled screen.
        picture.setDevicePixelRatio(qreal(picture.width()) / FontMenuRow::markSize);
        mark->setPixmap(picture);
    }
    return mark;
}

} // namespace

LabelFontFamilyDropdown::LabelFontFamilyDropdown(LabelFontFamilyDropdownOptions options, QWidget *parent)
    : QWidget(parent)
    , _options(std::move(options))
{
    // Both pointers are used below without a further test, so the owner has to supply a controller
    // that has a button delegate.
    Q_ASSERT(_options.controller && _options.controller->buttonDelegate());
    auto *box = new QHBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    // The button has to exist before takeGroups, because buildMenu ends by setting its options.
    // Until then it has no items, as _entries is still empty.
    _button = new CustomDropdownButton(buttonOptions(), this);
    box->addWidget(_button);
    takeGroups(_options.controller->buttonDelegate()->builderFontGroupList());
}

LabelFontFamilyDropdown::~LabelFontFamilyDropdown()
{
    // The layer is null when no menu is up. The button can still be used here, since child widgets
    // are deleted later, in the QWidget destructor.
    if (FlyoutLayer *menu = _button->button()->controller()->layer())
        menu->pop();
}

void LabelFontFamilyDropdown::setOptions(LabelFontFamilyDropdownOptions options)
{
    _options = std::move(options);
    QList<LabelTextFontGroup> groups = _options.controller->buttonDelegate()->builderFontGroupList();
    // The host's same list again leaves the menu as it is; the current font may still have moved.
    if (groups.constData() != _groups.constData())
        takeGroups(std::move(groups));
    else
        _button->setOptions(buttonOptions());
}

void LabelFontFamilyDropdown::takeGroups(QList<LabelTextFontGroup> groups)
{
    _groups = std::move(groups);
    buildMenu();
}

// Replaces all entries and hands them to the button. The groups must already be in _groups.
void LabelFontFamilyDropdown::buildMenu()
{
    _entries.clear();
    // The closures below may be held by the menu after the picker is gone; through this pointer
    // they then return null or do nothing.
    QPointer<LabelFontFamilyDropdown> self(this);
    for (const LabelTextFontGroup &group : std::as_const(_groups)) {
        // The translation key is built from the group's locale: "en" looks up "language_en".
        _entries.push_back(
            std::make_shared<FontGroupTitleEntry>(BWTranslation::text(QStringLiteral("language_") + group.locale)));
        for (const LabelTextFontListItemPtr &font : group.fonts) {
            FontMenuRowOptions row;
            row.fontId = font->id();
            row.picture = [self, font]() -> QWidget * { return self ? self->buildPicture(font) : nullptr; };
            row.mark = [self, font]() -> QWidget * { return self ? self->buildMark(font) : nullptr; };
            row.onPressed = [self, font] {
                if (self)
                    self->press(font);
            };
            _entries.push_back(std::make_shared<FontMenuEntry>(std::move(row)));
        }
    }
    _button->setOptions(buttonOptions());
}

// Always returns the complete set of options, so a change to _options or _entries reaches the
// button only when the caller passes the result to setOptions.
CustomDropdownButtonOptions LabelFontFamilyDropdown::buttonOptions() const
{
    const CorvanaTheme &theme = CorvanaTheme::constant();
    CustomDropdownButtonOptions o;
    o.height = _options.height;
    o.width = _options.width;
    o.text = _options.currentFont ? _options.currentFont->name() : vlTr(QStringLiteral("default_font"));
    o.textStyle = theme.textStyle(theme.textColor, 12);
    o.disabledTextStyle = theme.textStyle(theme.hintColor, 12);
    o.contentPadding = QMargins(10, 0, 6, 0);
    o.outerPadding = _options.margin.value_or(defaultMargin);
    o.backgroundColor = dropdownButtonBackgroundColor();
    o.shape = dropdownButtonPressingShape();
    o.items = _entries;
    o.placement = FlyoutPlacementMode::bottomLeft;
    o.menuConstraints = _options.menuConstraints.value_or(defaultMenuConstraints);
    o.menuPadding = QMargins(8, 8, 8, 8);
    o.disabled = _options.disabled;
    return o;
}

// Matches by id, not by pointer, so a download is still recognised if the host later supplies
// another object for the same font.
bool LabelFontFamilyDropdown::isDownloading(const QString &fontId) const
{
    return std::any_of(_downloading.cbegin(), _downloading.cend(),
                       [&fontId](const LabelTextFontListItemPtr &font) { return font->id() == fontId; });
}

QList<FontMenuRow *> LabelFontFamilyDropdown::shownRows() const
{
    FlyoutController *menu = _button->button()->controller();
    if (!menu->isOpen() || !menu->layer())
        return {};
    return menu->layer()->findChildren<FontMenuRow *>();
}

// Gives both kinds of font record a value that isChosen can compare with a list item's id. A plain
// record therefore counts as chosen when its family name equals that id.
QString LabelFontFamilyDropdown::identityOf(const LvFontFamily &font)
{
    if (const auto *entry = dynamic_cast<const LabelTextFontListItem *>(&font))
        return entry->id();
    return font.fontFamily();
}

bool LabelFontFamilyDropdown::isChosen(const LabelTextFontListItem &font) const
{
    return _options.currentFont && identityOf(*_options.currentFont) == font.id();
}

QWidget *LabelFontFamilyDropdown::buildPicture(const LabelTextFontListItemPtr &font)
{
    return _options.controller->buttonDelegate()->builderFontMenuFlyoutImage(*_options.controller, *font,
                                                                             isChosen(*font));
}

QWidget *LabelFontFamilyDropdown::buildMark(const LabelTextFontListItemPtr &font)
{
    // The download is tested first, so a chosen font that is being fetched shows the ring and not
    // the tick. Null means that the row has no mark.
    if (isDownloading(font->id()))
        return new BWProgressRing(ringSize, CorvanaTheme::constant().primaryColor, 2);
    if (isChosen(*font))
        return selectedMark();
    return nullptr;
}

// A press has three outcomes: it is ignored while the font is downloading, starts a download if
// the file is absent, or reports the font and closes the menu.
void LabelFontFamilyDropdown::press(const LabelTextFontListItemPtr &font)
{
    const bool present = font->existsSyncPath(_options.controller->fontFolder());
    // Tested before presence is acted on, so a file that already exists during its download is not
    // handed out yet.
    if (isDownloading(font->id()))
        return;
    if (!present) {
        download(font);
        return;
    }
    // The menu and the callback are copied to locals before the call; after it, neither _options
    // nor the picker itself may be there to read.
    QPointer<FlyoutLayer> menu = _button->button()->controller()->layer();
    // The owner may rebuild, or replace, this picker from inside its callback.
    const auto onChanged = _options.onChanged;
    if (onChanged)
        onChanged(font);
    if (menu)
        menu->maybePop();
}

void LabelFontFamilyDropdown::download(const LabelTextFontListItemPtr &font)
{
    QPointer<LabelFontFamilyDropdown> self(this);
    // A download that outlives the picker reports to nobody.
    _options.controller->buttonDelegate()->downloadFont(font, [self, font](const QVariant &, LabelDownLoadState state) {
        if (self)
            self->downloadProgressed(font, state);
    });
}

void LabelFontFamilyDropdown::downloadProgressed(const LabelTextFontListItemPtr &font, LabelDownLoadState state)
{
    const QString id = font->id();
    // Start adds the font once, even if it is announced twice; any other state takes it off the
    // list.
    if (state == LabelDownLoadState::Start) {
        if (!isDownloading(id))
            _downloading.append(font);
    } else {
        _downloading.removeIf([&id](const LabelTextFontListItemPtr &other) { return other->id() == id; });
    }
    // Comes after the list has changed, because a refreshed row's mark is decided by
    // isDownloading.
    refreshRows(id);
}

void LabelFontFamilyDropdown::refreshRows(const QString &fontId)
{
    // Goes through all shown rows without stopping at a match, since one font may be listed in
    // several groups. With the menu closed there are no rows and nothing happens.
    for (FontMenuRow *row : shownRows()) {
        if (row->fontId() == fontId)
            row->refresh();
    }
}
