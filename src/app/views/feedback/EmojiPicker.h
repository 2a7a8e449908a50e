#pragma once
// The emoji picker bound to a text field: a tab of the recently used emoji first, then one tab per
// category, and a backspace key. A chosen emoji goes into the field at the caret, replacing any
// selection, and becomes the newest recent one.

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class BWTextField;
class EmojiGrid;
class QLabel;
class QStackedWidget;
class QToolButton;
class QVariantAnimation;

class EmojiPicker : public QWidget
{
    Q_OBJECT

public:
    static constexpr int pickerWidth = 360;
    static constexpr int pickerHeight = 240;
    static constexpr int columns = 9;
    static constexpr int emojiSize = 20;
    static constexpr int sideMargin = 10;
    static constexpr int indicatorMs = 300;

    EmojiPicker(BWTextField *field, std::function<void()> onChosen, QWidget *parent = nullptr);

    int currentTab() const { return _current; }
    void selectTab(int index);
    int tabCount() const { return int(_grids.size()); }
    EmojiGrid *grid(int tab) const { return _grids.value(tab); }
    QToolButton *tabButton(int tab) const { return _tabs.value(tab); }
    QToolButton *backspaceButton() const { return _backspace; }
    QLabel *noRecentsLabel() const { return _noRecents; }

    void choose(const QString &emoji);
    void backspace();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *scrolled(EmojiGrid *grid);
    void showRecents();
    void placeIndicator(double tab);

    QPointer<BWTextField> _field;
    std::function<void()> _onChosen;
    QList<QToolButton *> _tabs;
    QList<EmojiGrid *> _grids;
    QStackedWidget *_pages;
    QWidget *_recentArea = nullptr;
    QLabel *_noRecents = nullptr;
    QToolButton *_backspace;
    QWidget *_indicator;
    QVariantAnimation *_slide;
    int _current = 0;
};
