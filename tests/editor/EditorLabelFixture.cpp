/*
 * Gives each test a fresh controller and a known set of label texts. SetUp saves the process-wide
 * string table before replacing it, and TearDown puts it back.
 */
#include "EditorLabelFixture.h"

void EditorLabelFixture::SetUp()
{
    LabelControllerSettings settings;
    settings.sizeMm = QSizeF(100, 50);
    settings.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    controller = std::make_unique<LabelCanvasController>(settings, std::make_unique<ManualTickTimer>(ticks));
    LabelLocalizationsDelegate &strings = LabelLocalizationsDelegate::instance();
    _savedTable = strings.currentString();
    // A copy of the current table, so keys other than the four set below keep their texts.
    StringTable english = _savedTable;
    english.set(QStringLiteral("node_replica"), QStringLiteral("Copy"));
    english.set(QStringLiteral("new_text"), QStringLiteral("Text"));
    english.set(QStringLiteral("new_serial"), QStringLiteral("Sequence"));
    english.set(QStringLiteral("new_time"), QStringLiteral("Time"));
    strings.setCurrentString(english, std::nullopt);
}

void EditorLabelFixture::TearDown()
{
    // The controller goes first, while the English table it was used with is still current.
    controller.reset();
    LabelLocalizationsDelegate::instance().setCurrentString(_savedTable, std::nullopt);
}

CanvasNodePtr EditorLabelFixture::pasteCopyOf(const CanvasNodePtr &node)
{
    controller->copy({node});
    const std::optional<QString> refused = controller->paste();
    EXPECT_EQ(refused, std::nullopt);
    const QList<CanvasNodePtr> pasted = controller->selection();
    EXPECT_EQ(pasted.size(), 1);
    // Expects paste to leave just the new node selected; an empty selection gives null.
    return pasted.isEmpty() ? nullptr : pasted.first();
}
