#pragma once
// The editor of the controller and import tests: the label "Jars" on the shape "spec-7", white, in
// two columns 1.5 mm apart, 40 by 30 mm unless a test needs another size.

#include "state/CorvanaController.h"

#include <QCoreApplication>
#include <QSizeF>
#include <QString>

#include <memory>

inline std::unique_ptr<CorvanaController> makeEditor(QSizeF sizeMm = QSizeF(40, 30), const QString &fontDir = {})
{
    return std::make_unique<CorvanaController>(CorvanaSettings{.backgroundColor = 0xFFFFFFFF,
                                                               .columnCount = 2,
                                                               .columnSpacing = 1.5,
                                                               .fontDirPath = fontDir,
                                                               .templateShapeId = QStringLiteral("spec-7"),
                                                               .size = sizeMm,
                                                               .title = QStringLiteral("Jars")});
}

// Lets the queued undo snapshots be recorded.
inline void recordQueuedSnapshots()
{
    QCoreApplication::processEvents();
}
