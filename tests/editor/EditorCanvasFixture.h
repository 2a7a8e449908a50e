#pragma once
// A 60 by 40 mm label holding the text node "t" ("Hello" at 30, 30), shown offscreen in an active
// label view whose canvas edits text nodes inline.

#include "LabelCanvas.h"
#include "state/CorvanaController.h"
#include "views/inline/CvInlineTextField.h"
#include "views/nodes/CvTextNode.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

// Undoes every step the history holds and answers how many there were.
inline int undoAllSteps(InfiniteCanvasController &controller)
{
    int steps = 0;
    while (controller.undo())
        ++steps;
    return steps;
}

// Opens the in-place field of the text node at `at` as a user does, with a double click (as the
// toolkit delivers one: press, release, press, the double click, release); the field once it has
// the keyboard, else a failure and the field or nothing.
inline QWidget *startInlineEditing(InfiniteCanvas *canvas, QPoint at)
{
    QTest::mouseClick(canvas, Qt::LeftButton, {}, at);
    QTest::mousePress(canvas, Qt::LeftButton, {}, at);
    const QPointF global = canvas->mapToGlobal(QPointF(at));
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(canvas, &doubleClick);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, at);
    QWidget *field = canvas->inPlaceEditor();
    if (field && !QTest::qWaitFor([field] { return field->hasFocus(); }))
        ADD_FAILURE() << "the field did not take the keyboard";
    return field;
}

struct EditorCanvasFixture : ::testing::Test
{
    std::unique_ptr<CorvanaController> editor = std::make_unique<CorvanaController>(
        CorvanaSettings{.size = QSizeF(60, 40)});
    std::shared_ptr<CvTextNode> node = std::make_shared<CvTextNode>(
        LvTextNode::Options{.node = {.canvas = {.key = QStringLiteral("t"), .offset = QPointF(30, 30)}},
                            .text = QStringLiteral("Hello")});
    std::unique_ptr<LabelCanvas> view;

    void SetUp() override
    {
        editor->addAll({node}, false);
        editor->initNodesStack();
        view = std::make_unique<LabelCanvas>(*editor);
        view->canvas()->setInPlaceEditorFactory(&CvInlineTextField::create);
        view->resize(800, 500);
        view->show();
        QApplication::setActiveWindow(view.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    }

    InfiniteCanvas *canvas() const { return view->canvas(); }
};
