/*
 * Reads the texts a widget tree shows and holds them against the editor's string tables, to find
 * what did not follow a change of language. languageFaults joins two views of the tree: keyedTexts
 * gives texts with their keys, to be compared exactly with the new table, and shownTexts gives
 * what is visible, which textsOnlyOf searches for remains of the old one. Nothing is kept between
 * calls, so the widgets must already have taken the new language when they are read. noFaults
 * turns the resulting list into a test result.
 */
#include "ShownTexts.h"

#include "components/LabelButton.h"
#include "components/TranslatedLabel.h"
#include "fluent/FluentOneLineText.h"
#include "fluent/FluentTooltip.h"
#include "localizations/EditorStrings.h"

#include <QLabel>
#include <QSet>
#include <QTextDocumentFragment>
#include <QWidget>

#include <algorithm>

namespace {

bool within(const QWidget *widget, const QList<const QWidget *> &skipped)
{
    // Null entries are passed over. The widget itself is compared separately because isAncestorOf
    // does not count a widget as its own ancestor.
    for (const QWidget *skip : skipped) {
        if (skip && (skip == widget || skip->isAncestorOf(widget)))
            return true;
    }
    return false;
}

QString plainOf(const QLabel &label)
{
    // AutoText leaves the choice to Qt, so Qt's own guess decides it here; a plain text must not
    // go through the HTML reader, which would join its lines.
    if (label.textFormat() == Qt::PlainText || (label.textFormat() == Qt::AutoText && !Qt::mightBeRichText(label.text())))
        return label.text();
    return QTextDocumentFragment::fromHtml(label.text()).toPlainText();
}

} // namespace

QList<KeyedText> keyedTexts(const QWidget *root)
{
    QList<KeyedText> texts;
    for (const LabelButton *button : root->findChildren<LabelButton *>()) {
        const LabelButtonOptions &options = button->options();
        if (!options.textKey.isEmpty())
            texts.append({options.textKey, options.text, button->objectName()});
        if (!options.tooltipKey.isEmpty()) {
            const auto *tooltip = button->findChild<FluentTooltip *>();
            // A tooltip key without a tooltip widget is listed with an empty text, so that
            // comparing it with the table reports it.
            texts.append({options.tooltipKey, tooltip ? tooltip->message() : QString(), button->objectName()});
        }
    }
    for (const TranslatedLabel *caption : root->findChildren<TranslatedLabel *>())
        texts.append({caption->key(), caption->text(), caption->objectName()});
    return texts;
}

QStringList shownTexts(const QWidget *root, const QList<const QWidget *> &skipped)
{
    QStringList texts;
    for (const QWidget *widget : root->findChildren<QWidget *>()) {
        // isVisibleTo asks whether the widget would show if root did, so root itself may be
        // hidden.
        if (!widget->isVisibleTo(root) || within(widget, skipped))
            continue;
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            texts << plainOf(*label);
        else if (const auto *button = qobject_cast<const LabelButton *>(widget))
            texts << button->options().text;
        else if (const auto *tooltip = qobject_cast<const FluentTooltip *>(widget))
            texts << tooltip->message();
        else if (const auto *line = qobject_cast<const FluentOneLineText *>(widget))
            texts << line->text();
    }
    texts.removeAll(QString());
    return texts;
}

QStringList textsOnlyOf(const QStringList &shown, const StringTable &before, const StringTable &after)
{
    QStringList afterTexts;
    for (const QString &key : after.keys())
        afterTexts << after.value(key).value_or(QString());
    // A text of `before` tells the language only where no text of `after` contains it; a single
    // character ("X", a unit) tells nothing, and the table's own codes are never shown.
    const QStringList codes = {QStringLiteral("language_code"), QStringLiteral("country_code")};
    QSet<QString> telling;
    for (const QString &key : before.keys()) {
        const QString text = before.value(key).value_or(QString());
        if (text.size() < 2 || text == after.value(key) || codes.contains(key))
            continue;
        // Looks for a part, not for equality: "Print" in the old table tells nothing once the new
        // one has "Printer", since either language could then show it.
        const bool held = std::any_of(afterTexts.cbegin(), afterTexts.cend(),
                                      [&text](const QString &other) { return other.contains(text); });
        if (!held)
            telling.insert(text);
    }
    QStringList left;
    for (const QString &text : shown) {
        for (const QString &old : std::as_const(telling)) {
            if (text.contains(old)) {
                left << text + QStringLiteral(" (\"") + old + QStringLiteral("\")");
                // One old text is enough to report a shown text; which one is named when several
                // fit depends on the set's order.
                break;
            }
        }
    }
    return left;
}

QStringList editorBarKeys()
{
    // Adjacent literals are joined without a separator, so a line that another continues must end
    // in a space, or tbar_paste and tbar_delete would become one key. The keys are compared letter
    // by letter with those the widgets give, so tip_paset and menu_algin_right have to match them
    // as spelled.
    const char *const groups[] = {
        // The main tool bar: its captions, its tooltips, the captions of its number boxes.
        "tbar_file tbar_new tbar_open tbar_save tbar_print tbar_undo tbar_redo tbar_cut tbar_copy tbar_paste "
        "tbar_delete tbar_label_set tbar_label_rotate",
        "tip_new tip_open tip_save tip_print tip_undo tip_redo tip_cut tip_copy tip_paset tip_delete tip_label_set "
        "tip_label_rotate",
        "tbar_x_axis tbar_width tbar_y_axis tbar_height tbar_rotate_angle",
        // The edit tool bar's tooltips.
        "tip_bold tip_italic tip_underline tip_through tip_highlight_font menu_align_left menu_algin_right "
        "menu_algin_top menu_algin_bottom menu_algin_horizontal_center menu_algin_vertical_center "
        "menu_horizontal_distribution menu_vertical_distribution menu_layers_send_forward menu_layers_send_backward "
        "menu_layers_bring_front menu_layers_send_back tip_turn_right_90 tip_turn_right_180 tip_turn_left_90 "
        "menu_lock menu_unlock",
        // The insert bar's captions.
        "new_text new_barcode new_qrcode new_serial new_image new_shape new_material new_time new_symbol",
        // The zoom bar's tooltips and the status bar's caption.
        "tip_zoom_out tip_zoom_in tip_zoom_fit printer",
    };
    QStringList keys;
    for (const char *group : groups)
        keys << QString::fromLatin1(group).split(QLatin1Char(' '));
    return keys;
}

StringTable editorTable(const QString &code)
{
    if (code == QStringLiteral("zh_CN"))
        return ZhCnString().toJson();
    if (code == QStringLiteral("zh_TW"))
        return ZhTwString().toJson();
    // Any other code, known or not, gets the English table.
    return EnUsString().toJson();
}

QStringList languageFaults(const QWidget *root, const QString &before, const QString &code,
                           const QList<const QWidget *> &skipped)
{
    const StringTable table = editorTable(code);
    QStringList faults;
    const QList<KeyedText> keyed = keyedTexts(root);
    QSet<QString> keys;
    for (const KeyedText &text : keyed) {
        keys.insert(text.key);
        // A key the table lacks has no value, and that equals no text, so it is a fault too.
        if (text.shown != table.value(text.key))
            faults << text.where + QStringLiteral(": ") + text.key + QStringLiteral(" shows ") + text.shown;
    }
    for (const QString &key : editorBarKeys()) {
        if (!keys.contains(key))
            faults << QStringLiteral("no caption or tooltip of ") + key;
    }
    // Only this check heeds skipped; texts given by key are compared in the skipped widgets as
    // well.
    for (const QString &left : textsOnlyOf(shownTexts(root, skipped), editorTable(before), table))
        faults << QStringLiteral("left of ") + before + QStringLiteral(": ") + left;
    return faults;
}

::testing::AssertionResult noFaults(const QStringList &faults)
{
    if (faults.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << faults.join(QLatin1Char('\n')).toStdString();
}
