/*
 * Turns the list of unfit codes into one message and asks whether to print anyway. The message has
 * a paragraph for each kind of misfit found, with a heading and a bulleted line for each code. An
 * answer other than the positive button, an empty one included, means not to print.
 */
#include "UnfitCodesQuestion.h"

#include "design/BWTranslation.h"
#include "design/dialog/BWDialogHelper.h"

#include <QStringList>

namespace {

QString questionText(const char *key)
{
    return BWTranslation::text(QString::fromLatin1(key));
}

QString quoted(const QString &data)
{
    return QStringLiteral("\"%1\"").arg(data);
}

QString named(const UnfitCode &code)
{
    if (code.first == code.last)
        return QStringLiteral("%1 %2").arg(code.kind, quoted(code.first));
    // The values go in through one arg() call, which replaces all places at once: a "%1" inside a
    // code's data stays as it is.
    return QStringLiteral("%1 %2").arg(
        code.kind,
        questionText("print_code_on_labels").arg(quoted(code.first), quoted(code.last), QString::number(code.labels)));
}

} // namespace

QString unfitCodesMessage(const QList<UnfitCode> &codes)
{
    struct Group
    {
        CodeFit fit;
        const char *one;
        const char *several;
    };
    // The order here is the order of the paragraphs.
    const Group groups[] = {{CodeFit::tooDense, "print_code_too_dense", "print_codes_too_dense"},
                            {CodeFit::longerThanLabel, "print_code_longer_than_label", "print_codes_longer_than_label"}};
    QStringList paragraphs;
    for (const Group &group : groups) {
        QStringList lines;
        for (const UnfitCode &code : codes) {
            if (code.fit == group.fit)
                lines << QStringLiteral("• ") + named(code);
        }
        // Two codes too dense and one too long give two paragraphs, the first under its plural
        // heading with two lines, the second under its singular one.
        if (!lines.isEmpty())
            paragraphs << questionText(lines.size() == 1 ? group.one : group.several) + QLatin1Char('\n')
                              + lines.join(QLatin1Char('\n'));
    }
    return paragraphs.join(QStringLiteral("\n\n"));
}

QFuture<bool> askToPrintUnfitCodes(const QList<UnfitCode> &codes)
{
    BWMessageAlertOptions options;
    options.negativeText = questionText("generic_cancel");
    options.warning = true;
    options.question = questionText("print_anyway");
    return BWDialogHelper::showMessageAlertDialog(unfitCodesMessage(codes), questionText("generic_print"),
                                                  questionText("generic_tip"), options)
        .then(QtFuture::Launch::Sync,
              [](std::optional<BWDialogButtonType> button) { return button == BWDialogButtonType::positive; });
}
