/*
 * Builds small canvas elements and drives a shown editor view with mouse and key events, as a user
 * would. showView comes first, since the other fixture methods use the view or the focus sink it
 * creates. Input helpers then run the event loop, so a test can read the result straight after the
 * call. A failed ASSERT in a helper ends only that helper; the calling test goes on.
 */
#include "PanelViewFixture.h"

#include "ImageTestSupport.h"
#include "WaitFor.h"

#include "custom/CustomDropdownButton.h"
#include "design/dialog/BWOverlayService.h"
#include "fluent/FluentMenuFlyout.h"
#include "fluent/FluentMenuFlyoutItem.h"
#include "fluent/FlyoutController.h"
#include "fluent/FlyoutLayer.h"
#include "label/LabelNumberBox.h"
#include "panels/RightEditView.h"

#include <QAbstractButton>

LabelCanvasNode::Options panelNodePlace(const char *key, double x)
{
    // All elements are 30 by 20 at the same height, so x values 40 apart leave gaps of 10.
    return {.canvas = {.key = QString::fromLatin1(key), .size = QSizeF(30, 20), .offset = QPointF(x, 30)}};
}

std::shared_ptr<CvShapeNode> panelShape(const char *key, double x, double thickness, LvShapeNodeType type)
{
    return std::make_shared<CvShapeNode>(
        ShapeNode::Options{.node = panelNodePlace(key, x), .type = type, .thickness = thickness});
}

std::shared_ptr<CvLineNode> panelLine(const char *key, double x, double thickness, LvLineType type)
{
    LineNode::Options options;
    // The line takes its length and height from its own options too; they repeat the 30 by 20 of
    // the place.
    options.node = panelNodePlace(key, x);
    options.width = 30;
    options.height = 20;
    options.thickness = thickness;
    options.type = type;
    return std::make_shared<CvLineNode>(options);
}

std::shared_ptr<CvImageNode> panelImage(const char *key, double x)
{
    return std::make_shared<CvImageNode>(
        ImageNode::Options{.node = panelNodePlace(key, x),
                           .content = QString::fromLatin1(pngBytes(QSize(8, 8)).toBase64())});
}

void PanelViewFixture::showView(const QList<CanvasNodePtr> &nodes)
{
    // The history is started after adding, so the elements themselves are no undo step.
    editor->addAll(nodes, false);
    editor->initNodesStack();
    view = std::make_unique<CorvanaView>(*editor, config);
    view->resize(1200, 700);
    // choose needs this popup layer for the menus it opens.
    BWOverlayService::install(view.get(), {});
    focusSink = new QLineEdit(view.get());
    focusSink->setGeometry(400, 10, 100, 24);
    view->show();
    focusSink->raise();
    QApplication::setActiveWindow(view.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
}

void PanelViewFixture::selectOnly(std::initializer_list<const char *> keys)
{
    // Clearing first means an empty list leaves nothing selected.
    editor->deselectAll();
    for (const char *key : keys)
        editor->select(QString::fromLatin1(key));
    // A panel shown or rebuilt lays its rows out level by level, one posted request each.
    for (int level = 0; level < 4; ++level)
        QCoreApplication::processEvents();
}

QWidget *PanelViewFixture::shownPanel() const
{
    const auto *column = view->findChild<RightEditView *>();
    return column ? column->currentPanel() : nullptr;
}

void PanelViewFixture::focus(EditNumberBoxBase *box)
{
    QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(box->lineEdit()->hasFocus());
}

void PanelViewFixture::leave()
{
    // Taking the focus away is what makes a field commit its text.
    focusSink->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    ASSERT_TRUE(focusSink->hasFocus());
}

void PanelViewFixture::type(EditNumberBoxBase *box, const QString &text, bool enter)
{
    focus(box);
    box->lineEdit()->selectAll();
    // Typing an empty string would send no key and leave the selected text standing, so Backspace
    // deletes it.
    if (text.isEmpty())
        QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
    else
        QTest::keyClicks(box->lineEdit(), text);
    if (enter)
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    QCoreApplication::processEvents();
}

void PanelViewFixture::step(EditNumberBoxBase *box, const char *arrow)
{
    // The arrow is found by its object name inside the box's field, for example "arrowUp".
    auto *button = box->field()->findChild<QAbstractButton *>(QString::fromLatin1(arrow));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
}

void PanelViewFixture::choose(CustomDropdownButton *dropdown, int index, QSize *menuSize)
{
    QTest::mouseClick(dropdown->button(), Qt::LeftButton);
    // The layer is asked for after the click, which opens the menu.
    FlyoutLayer *layer = dropdown->button()->controller()->layer();
    ASSERT_NE(layer, nullptr);
    auto *menu = qobject_cast<FluentMenuFlyout *>(layer->root()->content());
    ASSERT_NE(menu, nullptr);
    if (menuSize)
        *menuSize = menu->contentsRect().size();
    auto item = std::dynamic_pointer_cast<FluentMenuFlyoutItem>(menu->items().at(size_t(index)));
    ASSERT_NE(item, nullptr);
    QTest::mouseClick(item->row(), Qt::LeftButton);
    // Waits for the menu to close, so a following choose opens it again instead of clicking an
    // open button.
    ASSERT_TRUE(waitFor([dropdown] { return !dropdown->button()->isOpen(); }));
    QTest::qWait(20);
}
