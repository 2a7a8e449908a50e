// The image and material panels in the editor's property column: the source path drawn from its
// right end, replacing and cropping through the host, the scale and free switch, and the titles.
#include "PanelViewFixture.h"

#include "components/LabelButton.h"
#include "panels/ImageView.h"
#include "views/nodes/CvMaterialNode.h"

#include <QAbstractButton>
#include <QLabel>

namespace {

// Selects one node at a time in a shown editor view and reads back the panel that appears for it:
// title, fields and painted pixels. Every test starts from the same three nodes, built afresh and
// handed to the view in SetUp. A node has to be selected before a panel, field or title is looked
// up. Button presses are real mouse clicks, judged by the node's state, the undo history or the
// requests the host recorded.
struct ImagePanelTest : PanelViewFixture
{
    std::shared_ptr<CvImageNode> picture = panelImage("picture", 0);
    std::shared_ptr<CvMaterialNode> material = std::make_shared<CvMaterialNode>(
        ImageNode::Options{.node = panelNodePlace("material", 40)}, LvMaterialNode::Place{});
    // The same class as material; only NodeCode::Symbol differs, and it decides which kind name
    // the title falls back to.
    std::shared_ptr<CvMaterialNode> symbol = std::make_shared<CvMaterialNode>(
        ImageNode::Options{.node = panelNodePlace("symbol", 80)}, LvMaterialNode::Place{}, NodeCode::Symbol);

    void SetUp() override { showView({picture, material, symbol}); }

    // Gives an empty string for a missing label and for a hidden one, so text left in a hidden
    // label can't pass as a title.
    QString title() const
    {
        auto *label = shownPanel()->findChild<QLabel *>(QStringLiteral("panelTitle"));
        return label && label->isVisible() ? label->text() : QString();
    }
    void press(const char *button)
    {
        auto *found = fieldOf<LabelButton>(button);
        // A failed ASSERT leaves only this helper, not the calling test; here it keeps the click
        // off a null button.
        ASSERT_NE(found, nullptr) << button;
        QTest::mouseClick(found->surface(), Qt::LeftButton);
        // Runs what the click queued, so that a canUndo() check right after a press would see a
        // late step.
        QCoreApplication::processEvents();
    }
    // The columns of `image` holding a pixel darker than the box's ground.
    static QList<int> inkedColumns(const QImage &image)
    {
        QList<int> columns;
        // Goes left to right and adds a column once, at its first dark pixel, so the list ascends:
        // ink at x = 3 and x = 5 gives {3, 5}, with front() as the left edge and back() as the
        // right.
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (qGray(image.pixel(x, y)) < 160) {
                    columns.append(x);
                    break;
                }
        return columns;
    }
};

} // namespace

TEST_F(ImagePanelTest, TheSourceLineShowsTheEndOfALongPathFlushRight)
{
    selectOnly({"picture"});
    ASSERT_EQ(shownPanel()->objectName(), QStringLiteral("ImageView"));
    EXPECT_EQ(title(), QStringLiteral("Image"));
    // This pointer is used again after "long" is selected, so the test relies on the panel keeping
    // its field from one image to the next.
    auto *source = fieldOf<RightAlignedText>("source");
    EXPECT_EQ(source->text(), QString()) << "no file path";
    EXPECT_TRUE(inkedColumns(source->grab().toImage()).isEmpty());

    picture->setLabel(QStringLiteral("Logo <b>x</b>"));
    // The path has 44 + 40 + 15 = 99 characters, so that it overflows the box and has to be cut.
    ImageNode::Options withPath{.node = panelNodePlace("long", 120),
                                .binaryPath = QStringLiteral("/home/someone/pictures/2026/december/labels/")
                                              + QString(40, QLatin1Char('d')) + QStringLiteral("/logo-final.png")};
    auto longPath = std::make_shared<CvImageNode>(withPath);
    editor->addAll({longPath}, false);
    selectOnly({"long"});
    EXPECT_EQ(source->text(), *withPath.binaryPath);
    const QList<int> inked = inkedColumns(source->grab().toImage());
    ASSERT_FALSE(inked.isEmpty());
    // The text area stops inset pixels short of the widget's edge. Glyphs can have blank columns
    // at their sides, hence the slack of 4 here and 2 on the left.
    const int right = source->width() - RightAlignedText::inset;
    EXPECT_GE(inked.back(), right - 4) << "the file name ends at the right edge";
    EXPECT_LE(inked.front(), RightAlignedText::inset + 2) << "the beginning is cut at the left edge";
    EXPECT_GE(inked.front(), RightAlignedText::inset) << "nothing is drawn outside the box";

    selectOnly({"picture"});
    EXPECT_EQ(title(), QStringLiteral("Logo <b>x</b>")) << "a name is shown as it is, never as markup";
}

TEST_F(ImagePanelTest, TheZoomSwitchTakesAnEntryOnlyWhenItChanges)
{
    selectOnly({"picture"});
    EXPECT_TRUE(fieldOf<LabelButton>("zoomScale")->options().selected);
    press("zoomScale");
    EXPECT_TRUE(picture->ratioBox());
    EXPECT_FALSE(editor->canUndo()) << "the selected segment does nothing";
    press("zoomFree");
    EXPECT_FALSE(picture->ratioBox());
    EXPECT_TRUE(fieldOf<LabelButton>("zoomFree")->options().selected);
    EXPECT_FALSE(fieldOf<LabelButton>("zoomScale")->options().selected);
    press("zoomScale");
    EXPECT_TRUE(nodeOf<CvImageNode>("picture")->ratioBox());
    // Three presses but two steps: scale to free and free to scale count, the first press on scale
    // doesn't.
    EXPECT_EQ(undoSteps(), 2);
}

TEST_F(ImagePanelTest, ReplaceAndCropAskTheHostAndACancelChangesNothing)
{
    selectOnly({"picture"});
    const QString before = QString::fromStdString(picture->toJson().dump());
    press("replace");
    press("crop");
    // Cast to QObject * so that the variants hold the base pointer type, not the concrete class.
    const QVariant controller = QVariant::fromValue(static_cast<QObject *>(editor.get()));
    const QVariant node = QVariant::fromValue(static_cast<QObject *>(picture.get()));
    const QList<HostCall> expected = {{QStringLiteral("imageReplaceDataSource"), {controller, node}},
                                      {QStringLiteral("imageCrop"), {controller, node}}};
    EXPECT_EQ(host.requests(), expected);
    // Leaves the event loop 20 ms for a late answer; without it the comparison would only cover
    // the moment of the click.
    QTest::qWait(20);
    EXPECT_EQ(QString::fromStdString(picture->toJson().dump()), before);
    EXPECT_FALSE(editor->canUndo());
}

TEST_F(ImagePanelTest, MaterialAndSymbolPanelsAreTitledByNameElseByKind)
{
    const struct
    {
        const char *key;
        QString title;
    } cases[] = {{"material", QStringLiteral("Material")}, {"symbol", QStringLiteral("Symbol")}};
    for (const auto &c : cases) {
        selectOnly({c.key});
        EXPECT_EQ(shownPanel()->objectName(), QStringLiteral("MaterialView"));
        EXPECT_EQ(title(), c.title);
    }
    // The loop ended on symbol, so the next selectOnly picks the node that was already selected
    // and must still bring up the new name.
    symbol->setLabel(QStringLiteral("Star"));
    selectOnly({"symbol"});
    EXPECT_EQ(title(), QStringLiteral("Star"));
}
