// A window that holds the editor view closes while a number box still holds typed text: the box
// applies its value as the window hides it, and the edit is kept, with nothing rebuilt or freed
// under the closing window.
#include "FakeCorvanaHost.h"
#include "PanelViewFixture.h"

#include "WaitFor.h"
#include "bars/TopTabsView.h"
#include "config/CorvanaConfig.h"
#include "design/dialog/BWOverlayService.h"
#include "label/LabelNumberBox.h"
#include "fluent/FluentNumberBox.h"
#include "panels/EditNumberBox.h"
#include "panels/RightEditView.h"
#include "state/CorvanaController.h"
#include "views/CorvanaView.h"
#include "views/nodes/CvShapeNode.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

namespace {

struct ClosingWindowTest : ::testing::Test
{
    // Order matters in these members: the config refers to the host, and the view in the window
    // refers to the editor and the config. Destruction runs in reverse, so the window goes before
    // everything it uses.
    FakeCorvanaHost host;
    CorvanaConfig config{host, host};
    std::unique_ptr<CorvanaController> editor;
    std::unique_ptr<QWidget> window;
    // Guarded, because the window's widget tree owns the view: it turns null when the window is
    // destroyed, which the test checks.
    QPointer<CorvanaView> view;

    // A fresh label with one shape, "box", in a shown window that holds nothing but the view.
    void open()
    {
        // The old window goes before the editor is replaced, since its view still refers to that
        // editor and may apply a typed value while being destroyed.
        window.reset();
        editor = std::make_unique<CorvanaController>(CorvanaSettings{.size = QSizeF(100, 60)});
        window = std::make_unique<QWidget>();
        // 100 by 60 mm, following the host's rectangle specification "r100".
        host.answer(QStringLiteral("rectangleSpecifications"),
                    QList<LabelTemplateShapeEntity>{{.width = 100, .height = 60, .id = QStringLiteral("r100"),
                                                     .title = QStringLiteral("r100")}});
        editor->setTemplateShapeId(QStringLiteral("r100"));
        editor->addAll({panelShape("box", 10, 1, LvShapeNodeType::Rectangle)}, false);
        editor->initNodesStack();
        auto *fill = new QVBoxLayout(window.get());
        fill->setContentsMargins(0, 0, 0, 0);
        view = new CorvanaView(*editor, config);
        fill->addWidget(view);
        window->resize(1200, 700);
        BWOverlayService::install(window.get(), {});
        window->show();
        // A line edit has the focus only in an active window, and the tests depend on a box
        // gaining it and then losing it.
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Found by key and returned with shared ownership, so the caller can go on reading the shape
    // whatever happens to the window. Null when no node has the key.
    std::shared_ptr<CvShapeNode> shape() const
    {
        for (const CanvasNodePtr &node : editor->nodes())
            if (node->key() == u"box")
                return std::dynamic_pointer_cast<CvShapeNode>(node);
        return nullptr;
    }
    QLineEdit *toolBarBox(const char *name) const
    {
        // Searched below the tool bar only: the label settings panel has a "widthBox" too, and a
        // search from the view could return either.
        auto *box = view->findChild<TopTabsView *>()->findChild<LabelNumberBox *>(QString::fromLatin1(name));
        return box ? box->numberBox()->lineEdit() : nullptr;
    }
    QLineEdit *panelBox(const char *name) const
    {
        // Which panel is current depends on the selection and can change after it. Null means no
        // panel or no such box yet, so callers ask again until it appears.
        QWidget *panel = view->findChild<RightEditView *>()->currentPanel();
        if (!panel)
            return nullptr;
        // Panels use two kinds of number box. The labelled one wraps the box that holds the line
        // edit, the other holds it directly, so both are tried under the same name.
        if (auto *box = panel->findChild<LabelNumberBox *>(QString::fromLatin1(name)))
            return box->numberBox()->lineEdit();
        auto *box = panel->findChild<EditNumberBoxBase *>(QString::fromLatin1(name));
        return box ? box->lineEdit() : nullptr;
    }
};

// Closed: the window is closed, events run, then it is destroyed. Destroyed: the shown window is
// destroyed at once.
TEST_F(ClosingWindowTest, ANumberBoxStillBeingTypedInKeepsItsValueWhenTheWindowCloses)
{
    using Box = std::function<QLineEdit *(const ClosingWindowTest &)>;
    using Result = std::function<double(const ClosingWindowTest &, const CvShapeNode &)>;
    // The label's size is kept multiplied by the template scale; dividing by it gives back the
    // unit typed in the box.
    const Result labelWidth = [](const auto &test, const auto &) {
        return (test.editor->labelSize() / test.editor->templateScale()).width();
    };
    // Boxes and results are functions, not pointers or values, because each run opens a new window
    // and editor and the widgets don't exist when the table is built.
    const struct
    {
        const char *what;
        bool selectShape;
        Box box;
        QString typed;
        Result result;
        double expected;
    } cases[] = {
        {"the label settings' width", false, [](const auto &test) { return test.panelBox("widthBox"); },
         QStringLiteral("50"), labelWidth, 50},
        {"the label settings' columns", false, [](const auto &test) { return test.panelBox("columnsBox"); },
         QStringLiteral("3"), [](const auto &test, const auto &) { return double(test.editor->columnCount()); }, 3},
        {"the tool bar's width", true, [](const auto &test) { return test.toolBarBox("widthBox"); },
         QStringLiteral("25"),
         [](const auto &test, const auto &shape) { return (shape.realSize() / test.editor->templateScale()).width(); },
         25},
        {"the shape panel's thickness", true, [](const auto &test) { return test.panelBox("thickness"); },
         QStringLiteral("3"), [](const auto &, const auto &shape) { return shape.thickness(); }, 3},
    };
    // Four boxes in two ways of closing make eight runs, each on a fresh label, so no value
    // carries over.
    for (const bool destroyedAtOnce : {false, true}) {
        for (const auto &row : cases) {
            SCOPED_TRACE(std::string(row.what) + (destroyedAtOnce ? ", destroyed" : ", closed"));
            open();
            if (row.selectShape)
                editor->select(QStringLiteral("box"));
            // The box may be missing, or present but hidden, just after the selection changes;
            // both count as not ready.
            ASSERT_TRUE(waitFor([&] { return row.box(*this) && row.box(*this)->isVisible(); }));
            QLineEdit *line = row.box(*this);
            QTest::mouseClick(line, Qt::LeftButton);
            ASSERT_TRUE(waitFor([line] { return line->hasFocus(); })) << "the box takes the focus";
            // With the old text selected the typing replaces it: "50" over "100" gives 50, where
            // typing into the middle would give a longer number. No Enter follows, so the value is
            // still unapplied when the window goes.
            line->selectAll();
            QTest::keyClicks(line, row.typed);
            // Taken while the editor is untouched by the closing, and held so the result can be
            // read from the same shape afterwards.
            const std::shared_ptr<CvShapeNode> held = shape();

            if (!destroyedAtOnce) {
                window->close();
                EXPECT_TRUE(waitFor([&] { return !view->isVisible(); }));
            }
            window.reset();
            EXPECT_EQ(view, nullptr);
            // The editor outlives the window, so the result can still be read. The wait allows for
            // a value that arrives through the event loop; the comparison after it prints both
            // numbers when they differ.
            EXPECT_TRUE(waitFor([&] { return row.result(*this, *held) == row.expected; }));
            EXPECT_DOUBLE_EQ(row.result(*this, *held), row.expected) << "the typed value is kept";
        }
    }
}

} // namespace
