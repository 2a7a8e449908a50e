#pragma once
// The reference of the editor's keyboard shortcuts: three groups of actions with their keys as key
// caps, three entries to a line. Read only; built from the current language's texts.

#include <QStringList>
#include <QWidget>

class BWDialogTitleBar;

struct ShortcutKeyEntry
{
    const char *nameKey;
    QStringList caps;
};

struct ShortcutKeyGroup
{
    const char *titleKey;
    QList<ShortcutKeyEntry> entries;
};

class ShortcutKeyDialog : public QWidget
{
    Q_OBJECT

public:
    static constexpr int dialogWidth = 960;
    static constexpr int dialogHeight = 680;
    static constexpr int entryWidth = 220;
    static constexpr int entrySpacing = 110;

    static const QList<ShortcutKeyGroup> &groups();

    explicit ShortcutKeyDialog(QWidget *parent = nullptr);

    BWDialogTitleBar *titleBar() const { return _titleBar; }

private:
    BWDialogTitleBar *_titleBar;
};
