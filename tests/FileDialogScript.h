#pragma once

#include "screenkit/FileDialogs.h"

#include <QList>
#include <QStringList>

// Answers the program's file dialogs from a list of replies while it lives,
// as a user would pick or type them (an empty reply, or none left, cancels),
// and keeps what each dialog asked.
class FileDialogScript
{
public:
    explicit FileDialogScript(QStringList answers = {})
        : replies(std::move(answers))
    {
        FileDialogs::setAnswerer([this](const FileDialogs::Request &request) {
            requests << request;
            return replies.isEmpty() ? QString() : replies.takeFirst();
        });
    }
    ~FileDialogScript() { FileDialogs::setAnswerer({}); }
    FileDialogScript(const FileDialogScript &) = delete;
    FileDialogScript &operator=(const FileDialogScript &) = delete;

    QStringList replies;
    QList<FileDialogs::Request> requests;
};
