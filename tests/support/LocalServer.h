#pragma once

#include <QProcess>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

// A test server run by Debian's python3 on 127.0.0.1, which prints its port
// on its first line of output; it stops by itself when its input closes, as
// it does when the test ends.
class LocalServer {
public:
    LocalServer(const QString& script, const QStringList& arguments)
    {
        process_.setProgram(QStringLiteral("/usr/bin/python3"));
        process_.setArguments(QStringList{QStringLiteral("-u"), script} + arguments);
        process_.start();
        if (!process_.waitForStarted(5000) || !process_.waitForReadyRead(10000)) {
            ADD_FAILURE() << "test server did not start: " << script.toStdString();
            return;
        }
        port_ = QString::fromUtf8(process_.readLine()).trimmed().toInt();
    }

    ~LocalServer()
    {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(2000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

    int port() const { return port_; }

    // Runs `react` on each line the server writes on its standard error, as
    // the line arrives while the test's event loop runs.
    void on_error_line(std::function<void(const QString&)> react)
    {
        QObject::connect(&process_, &QProcess::readyReadStandardError, [this, react = std::move(react)] {
            errors_ += process_.readAllStandardError();
            for (qsizetype end = errors_.indexOf('\n'); end >= 0; end = errors_.indexOf('\n')) {
                const QString line = QString::fromUtf8(errors_.left(end));
                errors_.remove(0, end + 1);
                react(line);
            }
        });
    }

    // Writes the line to the server's standard input.
    void tell(const QByteArray& line) { process_.write(line + '\n'); }

    // Everything printed after the port line so far.
    QStringList output_lines()
    {
        process_.waitForReadyRead(200);
        buffered_ += QString::fromUtf8(process_.readAllStandardOutput());
        return buffered_.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QProcess process_;
    QString buffered_;
    QByteArray errors_;
    int port_ = 0;
};
