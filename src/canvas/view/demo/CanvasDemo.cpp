// A window with one canvas and a few coloured boxes on a 50 x 30 mm label: the canvas on its own,
// until the application's editor exists. With --images FOLDER it writes the label images there
// instead ("bg_image.png", "bg_white.png") and ends, for machines without a display.

#include "InfiniteCanvas.h"
#include "InfiniteCanvasController.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSaveFile>

#include <cstdio>

namespace {

// A plain coloured rectangle with its label in the middle. toJson and fromJson belong together:
// the controller gets fromJson as its node factory, so a field added to one has to be added to the
// other or it is lost when a node is rebuilt from its record.
class DemoBoxNode : public InfiniteCanvasNode
{
public:
    DemoBoxNode(const Options &options, QColor colour) : InfiniteCanvasNode(options), _colour(colour) {}

    QSizeF bundleSize() const override { return {40, 20}; }

    Json toJson() const override
    {
        Json json = basicJson();
        json["code"] = "box";
        // Stored as one number with the alpha included; fromJson reads it back through
        // QColor::fromRgba, which keeps the alpha, unlike the QColor constructor that takes a
        // QRgb.
        json["color"] = _colour.rgba();
        return json;
    }

    void paint(QPainter &painter) const override
    {
        const QRectF box(QPointF(), realSize());
        painter.fillRect(box, _colour);
        painter.setPen(Qt::white);
        painter.drawText(box, Qt::AlignCenter, label().value_or(QString()));
    }

    static CanvasNodePtr fromJson(const Json &record)
    {
        Options options;
        options.key = jsontext::toQString(record.at("id"));
        options.size = QSizeF(record.at("size").at("width").get<double>(), record.at("size").at("height").get<double>());
        options.offset = QPointF(record.at("offset").at("x").get<double>(), record.at("offset").at("y").get<double>());
        options.angle = record.at("angle").get<double>();
        options.lock = record.at("lock").get<bool>();
        // The label entry is looked up in every record, but a value that is not a string leaves
        // the option unset, and paint() then draws an empty text.
        if (record.at("label").is_string())
            options.label = jsontext::toQString(record.at("label"));
        return std::make_shared<DemoBoxNode>(options, QColor::fromRgba(record.at("color").get<QRgb>()));
    }

private:
    QColor _colour;
};

// The key doubles as the visible label, so keys should stay short. The rectangle is split into
// size and offset, and the angle is passed on beside it.
CanvasNodePtr box(const QString &key, QRectF rect, double angle, QColor colour, bool locked = false)
{
    InfiniteCanvasNode::Options options;
    options.key = key;
    options.size = rect.size();
    options.label = key;
    options.lock = locked;
    options.angle = angle;
    options.offset = rect.topLeft();
    return std::make_shared<DemoBoxNode>(options, colour);
}

// QSaveFile writes to a temporary file and replaces the target only in commit(). A failed or short
// write stops the chain before that, so an existing file at the path keeps its content.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Declared before the canvas and so destroyed after it, which keeps the pointer the canvas
    // holds valid for the canvas's whole life.
    InfiniteCanvasController controller(false, QSizeF(50, 30));
    controller.setNodeFactory(&DemoBoxNode::fromJson);
    controller.addAll({
        box(QStringLiteral("A"), QRectF(10, 10, 50, 25), 0, QColor(0x33, 0x70, 0xFF)),
        box(QStringLiteral("B"), QRectF(70, 20, 45, 30), 30, QColor(0xE0, 0x6C, 0x3C)),
        box(QStringLiteral("C"), QRectF(25, 50, 60, 20), -15, QColor(0x2E, 0x9E, 0x6A)),
        box(QStringLiteral("D"), QRectF(110, 60, 30, 22), 0, QColor(0x80, 0x80, 0x80), true),
    }, false);
    controller.initNodesStack();

    const QStringList arguments = app.arguments();
    const qsizetype imagesAt = arguments.indexOf(QStringLiteral("--images"));
    if (imagesAt >= 0) {
        // Exit code 2 stands for a wrong call, a missing or unknown folder, and 1 for a failed
        // write.
        if (imagesAt + 1 >= arguments.size()) {
            std::fprintf(stderr, "--images needs a folder\n");
            return 2;
        }
        const QDir folder(arguments.at(imagesAt + 1));
        if (!folder.exists()) {
            std::fprintf(stderr, "no such folder: %s\n", qPrintable(folder.path()));
            return 2;
        }
        const QHash<QString, QByteArray> images = controller.screenshotToImage();
        // Each key becomes a file name, bg_white giving bg_white.png. The first failure ends the
        // run, and images written before it stay in the folder.
        for (auto it = images.cbegin(); it != images.cend(); ++it) {
            const QString path = folder.filePath(it.key() + QStringLiteral(".png"));
            if (!writeFile(path, it.value())) {
                std::fprintf(stderr, "could not write %s\n", qPrintable(path));
                return 1;
            }
            std::printf("%s\n", qPrintable(path));
        }
        return 0;
    }

    InfiniteCanvas canvas(&controller);
    canvas.setWindowTitle(QStringLiteral("Canvas"));
    // The first resize event with a non-empty size makes the canvas fit the label, so this size
    // decides the opening zoom.
    canvas.resize(900, 600);
    canvas.show();
    return QApplication::exec();
}
