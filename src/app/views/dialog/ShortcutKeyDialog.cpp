/*
 * Lays out a fixed table of shortcuts as a title bar over stacked groups, each a heading and a
 * grid. groups() holds only translation keys and cap texts; the constructor walks it, translates
 * the headings and turns each item into a widget through entry(), which in turn builds its caps
 * with keyCap(). A new shortcut therefore needs only a line in the table, but the dialog's size is
 * fixed, so the groups must still fit in it.
 */
#include "ShortcutKeyDialog.h"

#include "AppTranslation.h"
#include "design/BWTextStyle.h"
#include "design/dialog/BWDialogTitleBar.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Turns an index into a cell: entry 7 lands in row 7 / 3 = 2, column 7 % 3 = 1. Three entries of
// 220 with two gaps of 110 take 880 of the 896 that the side margins leave of 960.
constexpr int entriesPerLine = 3;

QWidget *keyCap(const QString &text)
{
    QLabel *cap = plainLabel(text, BWTextStyle{13});
    cap->setObjectName(QStringLiteral("keyCap"));
    cap->setAlignment(Qt::AlignCenter);
    cap->setMinimumWidth(24);
    cap->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    cap->setContentsMargins(8, 5, 8, 5);
    // Bound to the object name set above; renaming one without the other loses the grey
    // background.
    cap->setStyleSheet(QStringLiteral("QLabel#keyCap { background: #EEF0F3; border-radius: 8px; }"));
    return cap;
}

QWidget *entry(const ShortcutKeyEntry &shortcut)
{
    auto *widget = new QWidget;
    // The key, not the text, names the row, so it can be found in any language.
    widget->setObjectName(QString::fromLatin1(shortcut.nameKey));
    widget->setFixedWidth(ShortcutKeyDialog::entryWidth);
    auto *row = new QHBoxLayout(widget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // A long name gives way to the caps: cut with an ellipsis, whole in its tooltip.
    const QString name = translate(shortcut.nameKey);
    QLabel *label = plainLabel(name, BWTextStyle{14});
    label->setToolTip(name);
    label->setMinimumWidth(1);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(label, 1);
    row->addSpacing(4);
    for (qsizetype i = 0; i < shortcut.caps.size(); ++i) {
        // A plus stands only between caps: Ctrl, Alt, 0 gives three caps and two pluses.
        if (i > 0) {
            QLabel *plus = plainLabel(QStringLiteral("+"), BWTextStyle{13});
            plus->setObjectName(QStringLiteral("keyPlus"));
            plus->setAlignment(Qt::AlignCenter);
            plus->setFixedWidth(15);
            row->addWidget(plus);
        }
        row->addWidget(keyCap(shortcut.caps.at(i)));
    }
    return widget;
}

QFrame *divider()
{
    auto *line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: #E8EAED;"));
    return line;
}

QStringList ctrl(const char *key)
{
    // UTF-8 because some callers pass arrows, which Latin-1 lacks.
    return {QStringLiteral("Ctrl"), QString::fromUtf8(key)};
}

} // namespace

const QList<ShortcutKeyGroup> &ShortcutKeyDialog::groups()
{
    // Built on the first call and kept, so the reference stays valid. The order is the layout: the
    // grid fills line by line, so in the last group each run of three, such as up, fine-tune up
    // and bold, forms one line and related actions stand in a column.
    static const QList<ShortcutKeyGroup> all = {
        {"shortcut_key_file",
         {{"shortcut_key_new", ctrl("N")},
          {"shortcut_key_print", ctrl("P")},
          {"shortcut_key_close", ctrl("F4")},
          {"shortcut_key_open", ctrl("O")},
          {"shortcut_key_zoom_in", ctrl("+")},
          {"shortcut_key_zoom_out", ctrl("-")},
          {"shortcut_key_save", ctrl("S")},
          {"shortcut_key_zoom_fit", {QStringLiteral("Ctrl"), QStringLiteral("Alt"), QStringLiteral("0")}}}},
        {"shortcut_key_edit",
         {{"shortcut_key_copy", ctrl("C")},
          {"shortcut_key_select_all", ctrl("A")},
          {"shortcut_key_redo", ctrl("Y")},
          {"shortcut_key_paste", ctrl("V")},
          {"shortcut_key_delete", {QStringLiteral("Delete/Backspace")}},
          {"shortcut_key_undo", ctrl("Z")},
          {"shortcut_key_cut", ctrl("X")}}},
        {"shortcut_key_arrangement_text",
         {{"shortcut_key_move_up", {QStringLiteral("↑")}},
          {"shortcut_key_fine_tune_up", ctrl("↑")},
          {"shortcut_key_bold", ctrl("B")},
          {"shortcut_key_move_down", {QStringLiteral("↓")}},
          {"shortcut_key_fine_tune_down", ctrl("↓")},
          {"shortcut_key_italic", ctrl("I")},
          {"shortcut_key_move_left", {QStringLiteral("←")}},
          {"shortcut_key_fine_tune_left", ctrl("←")},
          {"shortcut_key_underline", ctrl("U")},
          {"shortcut_key_move_right", {QStringLiteral("→")}},
          {"shortcut_key_fine_tune_right", ctrl("→")},
          {"shortcut_key_rotate_clockwise_90", ctrl("T")}}},
    };
    return all;
}

ShortcutKeyDialog::ShortcutKeyDialog(QWidget *parent)
    : QWidget(parent)
    , _titleBar(new BWDialogTitleBar(translate("shortcut_key_shortcut_key")))
{
    setFixedSize(dialogWidth, dialogHeight);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_titleBar);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(32, 24, 32, 0);
    body->setSpacing(0);
    for (qsizetype g = 0; g < groups().size(); ++g) {
        const ShortcutKeyGroup &group = groups().at(g);
        // The divider separates groups, so the first gets none above it.
        if (g > 0) {
            body->addSpacing(15);
            body->addWidget(divider());
            body->addSpacing(15);
        }
        body->addWidget(plainLabel(translate(group.titleKey), BWTextStyle{14, QFont::DemiBold}));
        body->addSpacing(12);
        auto *grid = new QGridLayout;
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setHorizontalSpacing(entrySpacing);
        grid->setVerticalSpacing(8);
        for (qsizetype i = 0; i < group.entries.size(); ++i)
            grid->addWidget(entry(group.entries.at(i)), int(i / entriesPerLine), int(i % entriesPerLine), Qt::AlignLeft);
        body->addLayout(grid);
    }
    // Takes the height left over, so the groups stay together at the top.
    body->addStretch(1);
    column->addLayout(body);
}
