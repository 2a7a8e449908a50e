/*
 * The fixture's constructor shows an 800 by 600 window, waits for its exposure and then installs
 * the overlay service on it.
 */
#pragma once
// A shown window with the popup layer installed, and the helpers flyout tests share.

#include "design/dialog/BWOverlayService.h"
#include "fluent/FlyoutController.h"
#include "fluent/FluentMenuFlyout.h"

#include <gtest/gtest.h>

#include <QFuture>
#include <QTest>
#include <QWidget>

#include <memory>

struct FlyoutTestWindow : ::testing::Test
{
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();

    FlyoutTestWindow()
    {
        window->resize(800, 600);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        BWOverlayService::install(window.get(), {});
    }

    // Null both when no layer is open and when the layer shows something other than a menu.
    static FluentMenuFlyout *openMenu(const FlyoutController *controller)
    {
        FlyoutLayer *layer = controller->layer();
        return layer ? qobject_cast<FluentMenuFlyout *>(layer->root()->content()) : nullptr;
    }

    // Runs the event loop while waiting. An empty optional means timeout; result() is reached only
    // once finished, as it would block otherwise.
    static std::optional<QVariant> awaited(const QFuture<QVariant> &future, int ms = 3000)
    {
        if (!QTest::qWaitFor([&] { return future.isFinished(); }, ms))
            return std::nullopt;
        return future.result();
    }
};
