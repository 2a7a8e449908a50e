// The soak's hand on the X11 clipboard (tests/soak/drive.sh), doing to it what other programs do:
//   soak_clipboard none      leaves the clipboard without owner, as when the program that copied
//                            last has closed: a paste is then offered no format at all
//   soak_clipboard markdown  owns the clipboard with text offered as "text/markdown" first, as some
//                            editors copy it, until it is ended (the soak ends it before it changes
//                            the clipboard again); it writes "owned" once it does
// Run on the program's X display (QT_QPA_PLATFORM=xcb).
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (argc == 2 && std::strcmp(argv[1], "none") == 0) {
        // The toolkit gives up only an ownership of its own: take the clipboard, then let it go.
        clipboard->setText(QStringLiteral("soak"));
        clipboard->clear();
        return clipboard->ownsClipboard() ? 1 : 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "markdown") == 0) {
        const QString text = QStringLiteral("# Price *10*\n- one **two**");
        auto *data = new QMimeData;
        data->setData(QStringLiteral("text/markdown"), text.toUtf8());
        data->setText(text);
        clipboard->setMimeData(data);
        if (!clipboard->ownsClipboard())
            return 1;
        std::printf("owned\n");
        std::fflush(stdout);
        return QGuiApplication::exec();
    }
    std::fprintf(stderr, "usage: %s none|markdown\n", argv[0]);
    return 2;
}
