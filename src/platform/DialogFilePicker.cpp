#include "DialogFilePicker.h"

#include <QFileDialog>

#include <utility>

namespace {

void openDialog(QFileDialog *dialog, PickedPath done)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The first answer is the only one. A closed dialog lives on until the event loop deletes it,
    // and keys already queued for its window still reach it: Escape then finishes it once more.
    auto answered = std::make_shared<bool>(false);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [answered, done](const QString &path) {
        if (!std::exchange(*answered, true))
            done(path);
    });
    QObject::connect(dialog, &QFileDialog::finished, dialog, [answered, done](int) {
        if (!std::exchange(*answered, true))
            done(std::nullopt);
    });
    dialog->open();
}

} // namespace

void DialogFilePicker::pickImage(PickedPath done)
{
    auto *dialog = new QFileDialog(m_parent);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter(QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp *.gif *.webp)"));
    openDialog(dialog, std::move(done));
}

void DialogFilePicker::saveFile(const SaveDialogRequest &request, PickedPath done)
{
    // Not tied to the main window, so the dialog stays usable whatever the window does meanwhile.
    auto *dialog = new QFileDialog(nullptr, request.dialogTitle);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->selectFile(request.fileName);
    if (request.type == PickFileType::custom && !request.allowedExtensions.isEmpty()) {
        QStringList patterns;
        for (const QString &extension : request.allowedExtensions)
            patterns.append(QStringLiteral("*.") + extension);
        dialog->setNameFilter(patterns.join(u' '));
    }
    openDialog(dialog, std::move(done));
}
