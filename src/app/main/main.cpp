/*
 * Creates the Qt application object and returns what runApplication returns.
 */
#include "AppStart.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    return runApplication(application);
}
