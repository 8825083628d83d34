#pragma once

#include <QString>

#include <functional>

class QWidget;

// The program's file dialogs. Screens ask here rather than QFileDialog, so
// that a test can answer in the user's place. GUI thread only.
class FileDialogs final
{
public:
    enum class Kind { Open, Save };

    // What a dialog asks: its filter as the dialog shows it.
    struct Request
    {
        Kind kind;
        QString caption;
        QString dir;
        QString filter;
    };

    // Returns what the user chose (or typed), empty for a cancel.
    using Answerer = std::function<QString(const Request &)>;

    FileDialogs() = delete;

    // The file chosen, or empty when the user cancelled. The filter's
    // patterns match in lower and in upper case.
    static QString openFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter);
    // The same for a file to write; a name typed without an extension gets
    // the first extension of the filter.
    static QString saveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter);

    // From now on every dialog is answered by `answerer` instead of a user;
    // an empty answerer brings the real dialogs back.
    static void setAnswerer(Answerer answerer);

    // "Text(*.bin)" -> "Text(*.bin *.BIN)"; "*.tvk55s" -> "*.tvk55s *.TVK55S".
    // Several filters are separated by ";;", as QFileDialog takes them.
    static QString withBothCases(const QString &filter);
    // The first plain "*.ext" pattern of the filter, without "*.".
    static QString firstExtension(const QString &filter);
    // `path` with the filter's first extension added when its file name has
    // none; an empty path stays empty.
    static QString withDefaultSuffix(const QString &path, const QString &filter);
};
