// Shows the font family picker with its menu open (one font downloading, the current one ticked)
// above the font size box, to look at under a display. Given a number of seconds, it quits by
// itself after them.
#include "FakeCorvanaHost.h"

#include "design/BWTextStyle.h"
#include "design/dialog/BWOverlayService.h"
#include "pickers/FontMenuEntries.h"
#include "pickers/LabelFontFamilyDropdown.h"
#include "pickers/LabelFontSizeDropdown.h"
#include "state/CorvanaController.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Draws each font's name in its own look, as a host draws its covers.
class ShotHost : public FakeCorvanaHost
{
public:
    QWidget *builderFontMenuFlyoutImage(CorvanaController &, const LabelTextFontListItem &item, bool selected) override
    {
        auto *picture = new QLabel(item.name());
        QFont face = picture->font();
        face.setPixelSize(16);
        face.setItalic(item.id() == QStringLiteral("serif"));
        face.setBold(selected);
        picture->setFont(face);
        return picture;
    }
};

LabelTextFontListItemPtr font(const QString &id, const QString &name)
{
    return std::make_shared<LabelTextFontListItem>(
        LvFontFamily::Fields{.fontFamily = id,
                             .fileName = id + QStringLiteral(".ttf"),
                             .name = name,
                             .downloadURL = QStringLiteral("https://fonts.example/") + id},
        id, LabelTextFontListItem::Covers{});
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir folder;
    ShotHost host;
    // A download that starts and never ends: its ring keeps turning.
    host.answer(QStringLiteral("downloadFont"), QList<LabelDownLoadState>{LabelDownLoadState::Start});
    host.answer(QStringLiteral("builderFontGroupList"),
                QList<LabelTextFontGroup>{{QStringLiteral("zh_CN"), {font(QStringLiteral("hei"), QStringLiteral("Hei"))}},
                                          {QStringLiteral("en_US"),
                                           {font(QStringLiteral("sans"), QStringLiteral("Sans")),
                                            font(QStringLiteral("serif"), QStringLiteral("Serif Italic")),
                                            font(QStringLiteral("mono"), QStringLiteral("Mono"))}}});
    CorvanaController editor(CorvanaSettings{.fontDirPath = folder.path(), .size = QSizeF(60, 40)});
    editor.setDelegates(&host, &host);

    QWidget window;
    fillBackground(&window, Qt::white);
    auto *row = new QHBoxLayout(&window);
    row->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto *family = new LabelFontFamilyDropdown(
        {.controller = &editor, .width = 146, .currentFont = font(QStringLiteral("sans"), QStringLiteral("Sans"))});
    row->addWidget(family);
    row->addSpacing(10);
    row->addWidget(new LabelFontSizeDropdown({.width = 86, .value = 12}));
    window.resize(420, 420);
    window.show();
    BWOverlayService::install(&window, {});

    QTimer::singleShot(200, &window, [family] {
        QTest::mouseClick(family->button()->button(), Qt::LeftButton);
        for (FontMenuRow *shown : family->shownRows()) {
            if (shown->fontId() == QStringLiteral("serif"))
                QTest::mouseClick(shown, Qt::LeftButton);
        }
    });
    if (argc > 1)
        QTimer::singleShot(QString::fromLocal8Bit(argv[1]).toInt() * 1000, &app, &QApplication::quit);
    return app.exec();
}
