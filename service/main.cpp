/*
 * Hands the command line and standard input to the score commands and returns their result as the
 * process's exit code.
 */
#include "ScoresCommands.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QFile input;
    input.open(stdin, QIODevice::ReadOnly);
    service::ScoresCommands commands(out, err);
    return commands.run(QCoreApplication::arguments(), input);
}
