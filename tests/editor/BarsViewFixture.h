#pragma once
// The editor view over the label of every element kind ("text0", "serial0", "date0", "barcode0",
// "qrcode0", "image0", "material0", "symbol0", "line0", "shape0", in drawing order), with an empty
// font folder of its own, for the tests of the bars.

#include "EveryKindDocument.h"
#include "PanelViewFixture.h"

#include <QTemporaryDir>

#include <vector>

struct BarsViewFixture : PanelViewFixture
{
    QTemporaryDir fonts;

    // Every kind `sets` times; the keys end in the set's number.
    void open(int sets = 1)
    {
        view.reset();
        editor = std::make_unique<CorvanaController>(CorvanaSettings{.fontDirPath = fonts.path(), .size = QSizeF(40, 30)});
        ASSERT_EQ(editor->importJson([] {}, [](const QList<LvFontFamilyPtr> &) {}, everyKindDocument(sets)),
                  std::nullopt);
        showView({});
    }

    void SetUp() override { open(); }

    // Exactly these nodes selected, for a table of cases.
    void select(const std::vector<const char *> &keys)
    {
        QList<QString> list;
        for (const char *key : keys)
            list.append(QString::fromLatin1(key));
        editor->setSelection(KeySet(list));
        QCoreApplication::processEvents();
    }

    // How many steps undo goes back; the history and the nodes are left as they were.
    int undoDepth()
    {
        QCoreApplication::processEvents();
        const int depth = undoAllSteps(*editor);
        for (int i = 0; i < depth; ++i)
            editor->redo();
        return depth;
    }
};
