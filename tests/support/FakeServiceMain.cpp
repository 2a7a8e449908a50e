// The fake service alone on a loopback port, for trying the client by hand:
//   fake_service [--port N] [--files FOLDER]
// Every endpoint of the service answers its default success reply (empty lists, a presigned form
// for the fake's own storage), any other "/api/v1/" request a success envelope with null data;
// files of FOLDER are served under "/files/".
#include "FakeEndpoints.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("loopback port (0: any free one)"), QStringLiteral("N"),
                                        QStringLiteral("0"));
    const QCommandLineOption filesOption(QStringLiteral("files"), QStringLiteral("folder served under /files/"), QStringLiteral("FOLDER"));
    parser.addOptions({portOption, filesOption});
    parser.process(app);

    FakeService service;
    service.setFallback(FakeReply::envelope(nullptr));
    if (parser.isSet(filesOption)) {
        const QString folder = parser.value(filesOption);
        QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                service.serveFile(QStringLiteral("/files/") + path.mid(folder.size() + 1), file.readAll());
        }
    }
    if (!service.listen(quint16(parser.value(portOption).toUInt()))) {
        QTextStream(stderr) << "cannot listen on 127.0.0.1\n";
        return 1;
    }
    scriptServiceEndpoints(service);
    QTextStream(stdout) << "fake service on " << service.baseUrl() << Qt::endl;
    return app.exec();
}
