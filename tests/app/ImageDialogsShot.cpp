// Shows one of the dialogs of the template item menu and the image dialogs in a 1200 by 700
// window, to look at under a display. Arguments: "menu" (the item menu of a local template),
// "edit" (the crop editor over a drawn picture, turned once), "avatar" (the round guide),
// "preview" (three pictures on the second); then a number of seconds after which it quits.
#include "Dialogs.h"
#include "ImageCropView.h"
#include "ImageEditPage.h"
#include "PictureSamples.h"
#include "ShotWindow.h"
#include "design/dialog/BWDialogFrame.h"
#include "design/dialog/BWOverlayService.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace {

// A landscape of soft colours with the four coloured corners on top, 800 by 500.
QByteArray drawnPicture()
{
    QImage image(800, 500, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 500);
    sky.setColorAt(0, QColor(0x8E, 0xC5, 0xFC));
    sky.setColorAt(1, QColor(0xE0, 0xC3, 0xFC));
    painter.fillRect(image.rect(), sky);
    painter.setBrush(QColor(0x3B, 0x8D, 0x5A));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(250, 560), 420, 220);
    painter.setBrush(QColor(0xF9, 0xD4, 0x23));
    painter.drawEllipse(QPointF(620, 130), 70, 70);
    painter.drawImage(QRect(0, 0, 160, 120), cornersPicture());
    return encodedPicture(image, "png");
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    ShotWindow window(QStringLiteral("en_US"), arguments.value(2));

    const QString which = arguments.value(1, QStringLiteral("edit"));
    if (which == u"menu") {
        auto *more = new QPushButton(QStringLiteral("…"), &window);
        more->setGeometry(560, 300, 28, 28);
        more->show();
        auto record = std::make_shared<TemplateBean>();
        record->title = QStringLiteral("Shelf label");
        record->db_local = 1;
        showTemplateMoreDialog(more, false, {}, record, {.showOpenFilePath = true});
    } else if (which == u"preview") {
        auto bean = std::make_shared<ImagePreviewBean>();
        bean->index = 1;
        bean->images = {QVariant(encodedPicture(cornersPicture(), "png")), QVariant(drawnPicture()),
                        QVariant(encodedPicture(cornersPicture(), "png"))};
        showImagePreviewDialog(bean);
    } else {
        const bool avatar = which == u"avatar";
        showImageEditDialog({avatar ? ImageEditBean::circleShape : 0,
                             avatar ? std::optional<double>(1.0) : std::nullopt,
                             {},
                             drawnPicture()});
        auto *frame = qobject_cast<BWDialogFrame *>(BWOverlayService::instance()->topView());
        if (auto *page = frame ? qobject_cast<ImageEditPage *>(frame->content()) : nullptr; page && !avatar) {
            QTimer::singleShot(200, page, [page] {
                page->cropView()->rotate(true);
                const QRectF shown = page->cropView()->shownFrame();
                page->cropView()->setShownFrame(shown.adjusted(30, 40, -20, -60));
            });
        }
    }
    return application.exec();
}
