#pragma once
// An editor test's label: a label controller whose tick the test fires by hand, and the English
// texts of the labels the editor gives copies, set as the current string table for the test.

#include "LabelLocalizationsDelegate.h"
#include "ManualTickTimer.h"
#include "state/LabelCanvasController.h"

#include <gtest/gtest.h>

#include <memory>

class EditorLabelFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Copies the node and pastes it through the controller's clipboard; the pasted node.
    CanvasNodePtr pasteCopyOf(const CanvasNodePtr &node);

    std::shared_ptr<TickSource> ticks = std::make_shared<TickSource>();
    std::unique_ptr<LabelCanvasController> controller;

private:
    StringTable _savedTable;
};
