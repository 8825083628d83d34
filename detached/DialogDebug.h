#pragma once

#include <QDialog>

namespace Ui {
class DialogDebug;
}

// A window with a running log. It keeps its text bounded by dropping the
// whole log once it has grown past maxLogLength characters, and always shows
// the end. Every line is plain text: markup in a line shows as typed and
// loads nothing.
class DialogDebug final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DialogDebug)

public:
    static constexpr int maxLogLength = 10000;

    explicit DialogDebug(QWidget *parent = nullptr);
    ~DialogDebug() override;

    // Adds `line` after a line break at the end of the log.
    void appendLine(const QString &line);
    // Replaces the whole log with `text`.
    void setText(const QString &text);

private:
    // The log as it stands, or nothing once it has grown past the limit.
    QString keptLog() const;
    void showLog(const QString &text);

    Ui::DialogDebug *ui;
};
