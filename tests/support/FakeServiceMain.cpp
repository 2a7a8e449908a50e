// The fake service alone on a loopback port, for trying the client by hand:
//   fake_service [--port N] [--files FOLDER] [--demo]
// Every endpoint of the service answers its default success reply (empty lists, a presigned form
// for the fake's own storage), any other "/api/v1/" request a success envelope with null data;
// files of FOLDER are served under "/files/". With --demo it answers with the demo data (FakeDemo.h).
#include "FakeDemo.h"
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
    const QCommandLineOption demoOption(QStringLiteral("demo"), QStringLiteral("answer with the demo data"));
    parser.addOptions({portOption, filesOption, demoOption});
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
    if (parser.isSet(demoOption) && !scriptDemoData(service, QStringLiteral(VELLORA_SOURCE_DIR))) {
        QTextStream(stderr) << "cannot read the demo data\n";
        return 1;
    }
    QTextStream(stdout) << "fake service on " << service.baseUrl() << Qt::endl;
    return app.exec();
}
