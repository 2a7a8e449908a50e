# Qt, the standard library, the JSON library and GoogleTest are most of what each source file
# compiles (about 115,000 lines a file before they were precompiled), and they never change between
# builds: each library compiles the ones it uses once, into a precompiled header.
#
# Libraries of one or two files go without: compiling the header costs them more than it saves.
# The test executables share the test support library's header (they are built with its flags).
# GCC refuses a precompiled header built with a macro that the using file defines otherwise, or
# built with a test of a macro that the using file defines: so the shared header is built without
# Qt Test, whose definitions name each test executable's own folders and whose headers test them.
#
# -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without them, to check that every file includes what
# it uses (with -DCMAKE_UNITY_BUILD=OFF: the presets' unity builds compile files together).

set(VELLORA_PCH_STD
  <algorithm> <array> <cmath> <cstdint> <functional> <limits> <memory> <optional> <stdexcept>
  <string> <string_view> <utility> <variant> <vector>
)
set(VELLORA_PCH_JSON <nlohmann/json.hpp>)
set(VELLORA_PCH_CORE
  <QByteArray> <QCoreApplication> <QDateTime> <QDebug> <QDir> <QFile> <QFileInfo> <QFuture>
  <QHash> <QList> <QObject> <QPointer> <QPointF> <QRectF> <QRegularExpression> <QSizeF> <QString>
  <QStringList> <QTimer> <QUrl> <QVariant>
)
set(VELLORA_PCH_GUI
  <QColor> <QFont> <QFontMetricsF> <QImage> <QPainter> <QPainterPath> <QPixmap> <QTransform>
)
set(VELLORA_PCH_NETWORK <QNetworkAccessManager> <QNetworkReply> <QNetworkRequest>)
set(VELLORA_PCH_WIDGETS
  <QAbstractButton> <QApplication> <QHBoxLayout> <QKeyEvent> <QLabel> <QMouseEvent> <QVBoxLayout>
  <QWidget>
)
set(VELLORA_PCH_GTEST <gtest/gtest.h>)

# vellora_precompile_headers(<target> <part>...): the standard headers and those of each part named
# (JSON, CORE, GUI, NETWORK, WIDGETS, GTEST); the target must link what each part needs.
function(vellora_precompile_headers target)
  set(headers ${VELLORA_PCH_STD})
  foreach(part IN LISTS ARGN)
    if(NOT DEFINED VELLORA_PCH_${part})
      message(FATAL_ERROR "vellora_precompile_headers: no header set named ${part}")
    endif()
    list(APPEND headers ${VELLORA_PCH_${part}})
  endforeach()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
