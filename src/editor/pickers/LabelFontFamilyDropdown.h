#pragma once
// The font family picker of the edit tool bar and the text-like panels: a drop-down button showing
// the current font whose menu lists the host's fonts by language. A font whose file is not in the
// controller's font folder is downloaded through the host while the menu stays open; only a font
// whose file exists is handed to `onChanged`, and the menu closes then.

#include "custom/CustomDropdownButton.h"
#include "delegate/LabelTextFontListItem.h"

#include <QPointer>

#include <functional>
#include <optional>

class CorvanaController;
class FontMenuRow;

struct LabelFontFamilyDropdownOptions
{
    // Its configuration gives the host; it must outlive the picker.
    CorvanaController *controller = nullptr;
    std::optional<double> width = {};
    double height = 32;
    // None: 8 on the left.
    std::optional<QMargins> margin = {};
    // None: exactly 210 wide and at most 350 high.
    std::optional<BoxConstraints> menuConstraints = {};
    // None: the default font.
    LvFontFamilyPtr currentFont = {};
    bool disabled = false;
    std::function<void(const LvFontFamilyPtr &font)> onChanged = {};
};

class LabelFontFamilyDropdown : public QWidget
{
    Q_OBJECT

public:
    static constexpr QMargins defaultMargin{8, 0, 0, 0};
    static constexpr BoxConstraints defaultMenuConstraints{.minWidth = 210, .maxWidth = 210, .maxHeight = 350};
    static constexpr int ringSize = 14;

    explicit LabelFontFamilyDropdown(LabelFontFamilyDropdownOptions options, QWidget *parent = nullptr);
    // A menu left open closes with the picker.
    ~LabelFontFamilyDropdown() override;

    // The owner's rebuild with new settings; the host is asked for its fonts again.
    void setOptions(LabelFontFamilyDropdownOptions options);

    CustomDropdownButton *button() const { return _button; }
    const QList<LabelTextFontGroup> &fontGroups() const { return _groups; }
    bool isDownloading(const QString &fontId) const;
    // The rows of the open menu, in order; empty while it is closed.
    QList<FontMenuRow *> shownRows() const;

    // What marks a font as current: an entry's id, a plain font record's family name.
    static QString identityOf(const LvFontFamily &font);

private:
    void takeGroups(QList<LabelTextFontGroup> groups);
    void buildMenu();
    void press(const LabelTextFontListItemPtr &font);
    void download(const LabelTextFontListItemPtr &font);
    void downloadProgressed(const LabelTextFontListItemPtr &font, LabelDownLoadState state);
    void refreshRows(const QString &fontId);
    bool isChosen(const LabelTextFontListItem &font) const;
    QWidget *buildPicture(const LabelTextFontListItemPtr &font);
    QWidget *buildMark(const LabelTextFontListItemPtr &font);
    CustomDropdownButtonOptions buttonOptions() const;

    LabelFontFamilyDropdownOptions _options;
    QList<LabelTextFontGroup> _groups;
    // Survives the owner's rebuilds, not the picker.
    QList<LabelTextFontListItemPtr> _downloading;
    FluentMenuEntries _entries;
    CustomDropdownButton *_button;
};
