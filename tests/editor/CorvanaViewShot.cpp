// Shows the editor view at 1200 by 700 over a 60 by 40 mm label with a coloured background, a
// background picture, two texts ("title", and "locked", which is locked), a rectangle ("rect"), a
// line ("line"), a picture ("picture"), a barcode ("barcode"), a date ("date"), a live date
// ("liveDate") and a serial number ("serial"), to look at under a display. Given a number of
// seconds, it quits by itself after them; given elements' keys after it, those elements are
// selected instead of the locked text (say "title barcode": a text and a barcode together). A
// right click opens the context menu; the status bar lists two printers. With SHOT_LANGUAGE set
// to locale codes ("zh_CN", "zh_TW", "en_US"; several separated by spaces), the open editor is
// switched to each in turn once it shows, as the language page switches every open editor.
#include "FakeCorvanaHost.h"
#include "ListedPrinters.h"

#include "PrinterUtil.h"
#include "config/CorvanaConfig.h"
#include "design/dialog/BWOverlayService.h"
#include "image/LvImage.h"
#include "state/CorvanaController.h"
#include "views/CorvanaView.h"
#include "views/nodes/CvBarcodeNode.h"
#include "views/nodes/CvDateTimeNode.h"
#include "views/nodes/CvImageNode.h"
#include "views/nodes/CvLineNode.h"
#include "views/nodes/CvSerialNode.h"
#include "views/nodes/CvShapeNode.h"
#include "views/nodes/CvTextNode.h"

#include <QApplication>
#include <QBuffer>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

namespace {

QByteArray backgroundPicture()
{
    QImage image(600, 200, QImage::Format_ARGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 600, 0);
    gradient.setColorAt(0, QColor::fromRgba(0xFFB3D1FF));
    gradient.setColorAt(1, QColor::fromRgba(0xFFFFE0B3));
    painter.fillRect(image.rect(), gradient);
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

std::shared_ptr<CvTextNode> textNode(const QString &key, QPointF offset, const QString &text)
{
    return std::make_shared<CvTextNode>(
        LvTextNode::Options{.node = {.canvas = {.key = key, .offset = offset}}, .text = text});
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    FakeCorvanaHost host;
    CorvanaConfig config(host, host);
    // Two printers for the status bar, the second current.
    PrinterUtil::setPackage(std::make_shared<ListedPrinters>(
        QStringList{QStringLiteral("Office laser"), QStringLiteral("Label printer 203 dpi")}));
    // The list comes from a worker: the bar is built once it is in place.
    const QFuture<void> listed = PrinterUtil::loadData();
    while (!listed.isFinished())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    host.answer(QStringLiteral("returnBottomBarPrinterSelectedIndex"), std::optional<int>(1));
    CorvanaController editor(CorvanaSettings{
        .backgroundColor = 0xFFFFF4E0,
        .backgroundImage = LvImage::create(backgroundPicture(), QStringLiteral("bg.png"), std::nullopt,
                                           LvImageType::Bytes),
        .size = QSizeF(60, 40)});
    const auto locked = textNode(QStringLiteral("locked"), QPointF(20, 70), QStringLiteral("Locked text"));
    editor.addAll({textNode(QStringLiteral("title"), QPointF(20, 20), QStringLiteral("Hello label")), locked},
                  false);
    locked->update(InfiniteCanvasNode::Update{.lock = true});
    LineNode::Options line;
    line.node.canvas.key = QStringLiteral("line");
    line.node.canvas.offset = QPointF(20, 100);
    line.type = LvLineType::DottedLinePoint;
    editor.addAll({std::make_shared<CvShapeNode>(ShapeNode::Options{
                       .node = {.canvas = {.key = QStringLiteral("rect"), .size = QSizeF(40, 25), .offset = QPointF(120, 20)}},
                       .rounded = 4}),
                   std::make_shared<CvLineNode>(line),
                   std::make_shared<CvImageNode>(ImageNode::Options{
                       .node = {.canvas = {.key = QStringLiteral("picture"), .size = QSizeF(30, 10), .offset = QPointF(120, 60)}},
                       .content = QString::fromLatin1(backgroundPicture().toBase64()),
                       .binaryPath = QStringLiteral("/home/someone/pictures/labels/2026/december/jam-jar-logo-final.png")})},
                  false);
    // A fixed date, a live date a day ahead, a serial number and a barcode.
    editor.addAll(
        {std::make_shared<CvDateTimeNode>(CvDateTimeNode::Options{
             .text = {.node = {.canvas = {.key = QStringLiteral("date"), .offset = QPointF(22, 104)}}, .fontSize = 6},
             .dateFormat = QStringLiteral("yyyy-MM-dd"),
             .timeFormat = QStringLiteral("HH:mm:ss")}),
         std::make_shared<CvDateTimeNode>(CvDateTimeNode::Options{
             .text = {.node = {.canvas = {.key = QStringLiteral("liveDate"), .offset = QPointF(70, 104)}}, .fontSize = 6},
             .dateFormat = QStringLiteral("yyyy/MM/dd"),
             .timeFormat = QStringLiteral("HH:mm:ss"),
             .dateType = DateType::Changes,
             .offsetTime = {0, 0, 1, 0, 0, 0}}),
         std::make_shared<CvSerialNode>(CvSerialNode::Options{
             .text = {.node = {.canvas = {.key = QStringLiteral("serial"), .offset = QPointF(128, 74)}}, .fontSize = 6},
             .prefix = QStringLiteral("No."),
             .serial = QStringLiteral("0007")}),
         std::make_shared<CvBarcodeNode>(BarcodeNode::Options{
             .node = {.canvas = {.key = QStringLiteral("barcode"), .size = QSizeF(50, 20), .offset = QPointF(124, 90)}},
             .content = QStringLiteral("12345670"),
             .fontHeight = 8})},
        false);
    editor.initNodesStack();
    if (argc > 2) {
        for (int key = 2; key < argc; ++key)
            editor.select(QString::fromLocal8Bit(argv[key]));
    } else {
        editor.select(QStringLiteral("locked"));
    }

    CorvanaView view(editor, config);
    view.resize(1200, 700);
    view.show();
    // The window's popup layer, as the application's window has, so that a right click opens the menu.
    BWOverlayService::install(&view, {});
    const QStringList languages = qEnvironmentVariable("SHOT_LANGUAGE").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &language : languages)
        editor.setLocale(QLocale(language));
    if (argc > 1)
        QTimer::singleShot(QString::fromLocal8Bit(argv[1]).toInt() * 1000, &app, &QApplication::quit);
    return app.exec();
}
