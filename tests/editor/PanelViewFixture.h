#pragma once
// A shown editor view on a 100 by 60 mm label with the window's popup layer, for the property
// panels' tests: elements made by kind, selecting, the panel the column shows and its fields by
// name, focusing and leaving number boxes, choosing from drop-downs, and counting undo steps.

#include "EditorCanvasFixture.h"
#include "FakeCorvanaHost.h"

#include "config/CorvanaConfig.h"
#include "panels/EditNumberBox.h"
#include "state/CorvanaController.h"
#include "views/CorvanaView.h"
#include "views/nodes/CvImageNode.h"
#include "views/nodes/CvLineNode.h"
#include "views/nodes/CvShapeNode.h"

#include <gtest/gtest.h>

#include <QLineEdit>

class CustomDropdownButton;

LabelCanvasNode::Options panelNodePlace(const char *key, double x);
std::shared_ptr<CvShapeNode> panelShape(const char *key, double x, double thickness, LvShapeNodeType type);
std::shared_ptr<CvLineNode> panelLine(const char *key, double x, double thickness, LvLineType type);
std::shared_ptr<CvImageNode> panelImage(const char *key, double x);

struct PanelViewFixture : ::testing::Test
{
    FakeCorvanaHost host;
    CorvanaConfig config{host, host};
    std::unique_ptr<CorvanaController> editor = std::make_unique<CorvanaController>(
        CorvanaSettings{.size = QSizeF(100, 60)});
    std::unique_ptr<CorvanaView> view;
    // Takes the focus when a test leaves a field.
    QLineEdit *focusSink = nullptr;

    // Puts `nodes` on the label with a fresh history and shows the view, active.
    void showView(const QList<CanvasNodePtr> &nodes);
    void selectOnly(std::initializer_list<const char *> keys);
    // The panel the property column shows.
    QWidget *shownPanel() const;
    template<class T>
    T *fieldOf(const char *name) const
    {
        QWidget *panel = shownPanel();
        return panel ? panel->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    }

    void focus(EditNumberBoxBase *box);
    void leave();
    // Replaces the box's text with `text` as the user types it; Enter applies it.
    void type(EditNumberBoxBase *box, const QString &text, bool enter = false);
    void step(EditNumberBoxBase *box, const char *arrow);
    void choose(CustomDropdownButton *dropdown, int index);

    // Undo replaces the elements: the one under `key` now.
    template<class N>
    std::shared_ptr<N> nodeOf(const char *key) const
    {
        for (const CanvasNodePtr &node : editor->nodes())
            if (node->key() == QLatin1String(key))
                return std::dynamic_pointer_cast<N>(node);
        return nullptr;
    }
    int undoSteps() { return undoAllSteps(*editor); }
};
