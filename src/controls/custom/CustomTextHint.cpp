/*
 * Builds a rich-text string of one or two styled spans and shows it in a label. The markup
 * function needs no widget, so the string can be had on its own.
 */
#include "CustomTextHint.h"

namespace {

QString span(const QString &text, const QColor &color, double size, int weight)
{
    // The alpha is a fraction from 0 to 1: opaque 0xFF333333 becomes rgba(51,51,51,1).
    const QString rgba = QStringLiteral("rgba(%1,%2,%3,%4)")
                             .arg(color.red())
                             .arg(color.green())
                             .arg(color.blue())
                             .arg(color.alphaF());
    // The text is inserted last, so a "%1" inside it is not taken for a placeholder. The pre
    // setting keeps its runs of spaces.
    return QStringLiteral("<span style=\"color:%1; font-size:%2px; font-weight:%3; white-space:pre\">%4</span>")
        .arg(rgba)
        .arg(size)
        .arg(weight)
        .arg(text.toHtmlEscaped());
}

} // namespace

QString customTextHintMarkup(const CustomTextHintOptions &options)
{
    QString markup = span(options.text, options.textColor, options.textSize, options.textWeight);
    if (!options.hint.isEmpty())
        markup += span(options.hint, options.hintColor, options.hintSize, 400);
    return markup;
}

CustomTextHint::CustomTextHint(const CustomTextHintOptions &options, QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    setAlignment(options.textAlign);
    setText(customTextHintMarkup(options));
}
