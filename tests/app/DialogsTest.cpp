// The dialogs registry: unique tags, and the loading helper that never leaves its view behind.
#include "ShellFixture.h"

#include "Dialogs.h"
#include "design/BWLoadingWidget.h"
#include "design/dialog/BWDialogHelper.h"
#include "design/dialog/BWOverlayService.h"

#include <QLabel>
#include <QPromise>
#include <QSet>
#include <QTest>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

using DialogsTest = ShellTest;

QString loadingText()
{
    BWOverlayService *layer = BWOverlayService::instance();
    if (!layer || !layer->loadingShowing())
        return QStringLiteral("<none>");
    QStringList texts;
    for (const QLabel *label : layer->topView()->findChildren<QLabel *>())
        texts << label->text();
    return texts.join(QLatin1Char('|'));
}

} // namespace

TEST(DialogTags, EveryKindHasItsOwnTagButTheTwoNeverOpenTogether)
{
    const QStringList tags = DialogTag::all();
    EXPECT_EQ(tags.count(DialogTag::templateMore), 2);
    QSet<QString> distinct(tags.cbegin(), tags.cend());
    // The shared tag is listed twice, so the set is exactly one smaller than the list: ten entries
    // would give nine. A second pair of equal tags would make it smaller still.
    EXPECT_EQ(distinct.size(), tags.size() - 1);
}

TEST_F(DialogsTest, LoadingShowsItsTextWhileTheOperationRunsAndHandsBackItsValue)
{
    const struct
    {
        QString content;
        // With no content given, the view falls back to its standard waiting text.
        QString shown;
    } rows[] = {{{}, QStringLiteral("Please wait...")}, {QStringLiteral("Saving"), QStringLiteral("Saving")}};
    for (const auto &row : rows) {
        QPromise<int> operation;
        QFuture<BWLoadingResult<int>> result =
            showLoading<int>([&] { return operation.future(); }, row.content);
        // The promise is not started yet, so the loading view has to be up from the call itself
        // and not from the operation's first progress.
        EXPECT_EQ(loadingText(), row.shown);
        operation.start();
        operation.addResult(42);
        operation.finish();
        EXPECT_TRUE(waitFor([&] { return result.isFinished(); }));
        EXPECT_EQ(result.result().value, 42);
        EXPECT_EQ(loadingText(), QStringLiteral("<none>"));
    }

    // Nothing as the operation's value is an empty result, not a failure.
    QPromise<int> empty;
    QFuture<BWLoadingResult<int>> nothing = showLoading<int>([&] { return empty.future(); });
    empty.start();
    empty.finish();
    EXPECT_TRUE(waitFor([&] { return nothing.isFinished(); }));
    EXPECT_EQ(nothing.result().value, std::nullopt);
}

TEST_F(DialogsTest, AFailedOperationLeavesNoLoadingViewAndReachesTheCaller)
{
    // A dialog under the loading view stays: only the loading view closes.
    BWDialogHelper::showMessageAlertDialog(QStringLiteral("underneath"), QStringLiteral("OK"), {});
    // The alert goes up before the loading view, so the last check can tell closing the top view
    // from closing every view.
    QPromise<int> operation;
    QFuture<BWLoadingResult<int>> result = showLoading<int>([&] { return operation.future(); });
    operation.start();
    operation.setException(std::make_exception_ptr(std::runtime_error("disk full")));
    operation.finish();
    EXPECT_TRUE(waitFor([&] { return result.isFinished(); }));
    EXPECT_EQ(loadingText(), QStringLiteral("<none>"));
    // The future keeps the exception and throws it again when the result is read, so the caller
    // sees the operation's own error type.
    EXPECT_THROW(result.result(), std::runtime_error);
    EXPECT_EQ(alertMessage(), QStringLiteral("underneath"));
}
