/*
 * Gives the editor node tests a label controller and fixed English names, so that expected labels
 * do not depend on the language in use. The string table is shared by the whole process, so the
 * current one is kept before the test and put back after it.
 */
#include "CvNodeTestSupport.h"

void CvNodeFixture::SetUp()
{
    LabelControllerSettings settings;
    settings.sizeMm = QSizeF(100, 50);
    settings.locale = QLocale(QStringLiteral("en_US"));
    controller = std::make_unique<LabelCanvasController>(settings);

    LabelLocalizationsDelegate &strings = LabelLocalizationsDelegate::instance();
    _previous = strings.currentString();
    StringTable english;
    const std::pair<const char *, const char *> texts[] = {
        {"new_image", "Image"},
        {"new_material", "Material"},
        {"new_symbol", "Symbol"},
        {"node_replica", "Copy"},
        {"new_shape", "Shape"},
        {"new_shape_line", "Line"},
        {"new_shape_rectangle", "Rectangle"},
        {"new_shape_circular", "Round"},
        {"new_shape_triangle", "Triangle"},
    };
    for (const auto &[key, text] : texts)
        english.set(QString::fromLatin1(key), QString::fromLatin1(text));
    strings.setCurrentString(english, std::nullopt);
}

void CvNodeFixture::TearDown()
{
    LabelLocalizationsDelegate::instance().setCurrentString(_previous, std::nullopt);
    controller.reset();
}

std::shared_ptr<InfiniteCanvasNode> CvNodeFixture::pasteCopyOf(const CanvasNodePtr &node)
{
    // The count shows that the paste added exactly one node, which makes the last node in the list
    // the copy to return.
    const qsizetype before = controller->nodes().size();
    controller->copy({node});
    EXPECT_EQ(controller->paste(), std::nullopt);
    EXPECT_EQ(controller->nodes().size(), before + 1);
    return controller->nodes().constLast();
}
