// Shows the editor view at 1200 by 700 over a 60 by 40 mm label holding a Code 128 barcode and a QR
// code, to look at under a display. The first argument chooses what is shown: "barcode" or "qr"
// selects that code (its panel fills the property column), "time" and "sequence" the barcode with
// that content source, "picker" opens the material picker with five groups of pictures. Given a number of seconds as the second argument, it quits after them.
#include "FakeCorvanaHost.h"

#include "adapters/CvMaterialAdapter.h"
#include "config/CorvanaConfig.h"
#include "custom/CustomFlyoutTargetBuilder.h"
#include "design/dialog/BWOverlayService.h"
#include "pickers/LabelMaterialDropdown.h"
#include "state/CorvanaController.h"
#include "views/CorvanaView.h"
#include "views/nodes/CvBarcodeNode.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace {

std::shared_ptr<CvBarcodeNode> code(const QString &key, NodeCode kind, QPointF offset, QSizeF size)
{
    BarcodeNode::Options options;
    options.node = {.canvas = {.key = key, .size = size, .offset = offset}};
    options.code = kind;
    options.content = QStringLiteral("VEL-0042");
    options.fontHeight = 10;
    if (kind == NodeCode::Qrcode)
        options.barcodeType = LvBarcodeType::defQrcodeTypes().front();
    return std::make_shared<CvBarcodeNode>(options);
}

// A round picture in the group's own colour, as a library's cell would show.
QWidget *picture(int group, int index)
{
    QPixmap pixmap(40, 40);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor::fromHsv((group * 67 + index * 9) % 360, 140, 220));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(4, 4, 32, 32));
    painter.end();
    auto *label = new QLabel;
    label->setPixmap(pixmap);
    return label;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString shown = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("barcode");
    FakeCorvanaHost host;
    QList<LabelMaterialGroup> groups;
    for (const char *title : {"Arrows", "Animals", "Food", "Signs", "Weather"})
        groups.append({.title = QString::fromLatin1(title)});
    host.answer(QStringLiteral("builderMaterialGroup"), groups);
    QList<LabelMaterialGroupChild> children;
    for (int index = 0; index < 14; ++index)
        children.append({.preview = [index] { return picture(1, index); }});
    host.answer(QStringLiteral("builderMaterialChildren"), children);

    CorvanaConfig config(host, host);
    CorvanaController editor(CorvanaSettings{.size = QSizeF(60, 40)});
    const auto barcode = code(QStringLiteral("barcode"), NodeCode::Barcode, QPointF(10, 10), QSizeF(100, 45));
    if (shown == QStringLiteral("time")) {
        barcode->setContentType(NodeContentType::Time);
        barcode->setDateTime(QDateTime::currentDateTime());
    } else if (shown == QStringLiteral("sequence")) {
        barcode->setContentType(NodeContentType::Number);
    }
    editor.addAll({barcode, code(QStringLiteral("qr"), NodeCode::Qrcode, QPointF(120, 10), QSizeF(50, 50))}, false);
    editor.initNodesStack();
    if (shown == QStringLiteral("qr"))
        editor.select(shown);
    else if (shown != QStringLiteral("picker"))
        editor.select(QStringLiteral("barcode"));

    CorvanaView view(editor, config);
    view.resize(1200, 700);
    view.show();
    BWOverlayService::install(&view, {});
    if (shown == QStringLiteral("picker")) {
        auto *anchor = new CustomFlyoutTargetBuilder({.builder = [](CustomFlyoutTargetBuilder *,
                                                                    auto) { return new QWidget; }},
                                                     &view);
        anchor->setGeometry(76, 300, 1, 1);
        QTimer::singleShot(300, anchor, [anchor, &editor, &config] {
            auto *adapter = qobject_cast<CvMaterialAdapter *>(config.adapters().at(8).get());
            anchor->showFlyout(
                {.builder = [&editor, adapter](FlyoutView *) { return new LabelMaterialDropdown(editor, *adapter); }});
        });
    }
    if (argc > 2)
        QTimer::singleShot(QString::fromLocal8Bit(argv[2]).toInt() * 1000, &app, &QApplication::quit);
    return app.exec();
}
