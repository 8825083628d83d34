#pragma once

#include <QStringList>
#include <QThread>
#include <QTime>
#include <QtGlobal>

#include <cstdio>
#include <mutex>

// Collects the debug log while it lives, from every thread.
class LogCapture
{
public:
    LogCapture() { previous = qInstallMessageHandler(&LogCapture::handle); }
    ~LogCapture() { qInstallMessageHandler(previous); }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    static QStringList lines()
    {
        const std::lock_guard<std::mutex> lock(guard());
        return collected();
    }
    static bool contains(const QString &text)
    {
        for (const QString &line : lines()) {
            if (line.contains(text))
                return true;
        }
        return false;
    }
    // The category the first line equal to `line` was logged in; empty
    // when there is none.
    static QString categoryOf(const QString &line)
    {
        const std::lock_guard<std::mutex> lock(guard());
        const int at = collected().indexOf(line);
        return at < 0 ? QString() : categories().at(at);
    }
    static void clear()
    {
        const std::lock_guard<std::mutex> lock(guard());
        collected().clear();
        categories().clear();
    }

private:
    // Guards collected(): the workers log from their own threads.
    static std::mutex &guard()
    {
        static std::mutex mutex;
        return mutex;
    }
    static QStringList &collected()
    {
        static QStringList lines;
        return lines;
    }
    static QStringList &categories()
    {
        static QStringList names;
        return names;
    }
    static void handle(QtMsgType, const QMessageLogContext &context, const QString &message)
    {
        const std::lock_guard<std::mutex> lock(guard());
        collected().append(message);
        categories().append(QString::fromLatin1(context.category ? context.category : ""));
        // TALVEK_LOG_ECHO=1 keeps the log of a run on standard error, timed.
        static const bool echo = qEnvironmentVariableIntValue("TALVEK_LOG_ECHO") != 0;
        if (echo) {
            std::fprintf(stderr, "%s %p %s\n", QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz")).toUtf8().constData(),
                         static_cast<void *>(QThread::currentThread()), message.toUtf8().constData());
        }
    }

    QtMessageHandler previous = nullptr;
};
