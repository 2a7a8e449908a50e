// Test entry point: a QApplication (offscreen) so that timers, fonts and widgets work in every test.
#include <gtest/gtest.h>

#include <QApplication>

#include <clocale>
#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The application takes the C library's locale from the environment. A run that asks for a
    // locale the machine lacks would quietly run in the C locale and prove nothing about it.
    const QByteArray asked = qgetenv("LC_ALL");
    const char *taken = std::setlocale(LC_ALL, nullptr);
    if (!asked.isEmpty() && (taken == nullptr || std::strcmp(taken, asked.constData()) != 0)) {
        std::fprintf(stderr, "LC_ALL asks for the locale %s, which is not installed (scripts/deps.sh installs "
                             "those the tests use)\n", asked.constData());
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
