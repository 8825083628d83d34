/*
 * Asks for a file to open or to save, and prepares both the filter and the resulting path. The two
 * entry points meet in ask(), which widens the filter and then takes the answer from the installed
 * answerer or from a QFileDialog. Filters are handled as text: split at ";;", parsed into
 * description and patterns, and joined again. The answerer is one for the whole process, so it
 * stays in force until it is replaced.
 */
#include "FileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace {

FileDialogs::Answerer &testAnswerer()
{
    // Created empty at the first call, and empty means that real dialogs are shown.
    static FileDialogs::Answerer answerer;
    return answerer;
}

// One entry of a filter: "description(patterns)" or bare patterns.
struct FilterEntry
{
    QString description;
    QStringList patterns;
    // Lets joinEntry() write an entry without brackets back without them.
    bool bracketed = false;
};

FilterEntry parseEntry(const QString &entry)
{
    // Only the last bracket pair counts, as it must end the entry and hold no brackets: "Scene
    // (old)(*.bin)" gives the description "Scene (old)" and the pattern "*.bin".
    static const QRegularExpression described(QStringLiteral("^(.*)\\(([^()]*)\\)\\s*$"));
    FilterEntry parsed;
    const QRegularExpressionMatch match = described.match(entry);
    const QString patterns = match.hasMatch() ? match.captured(2) : entry;
    if (match.hasMatch()) {
        parsed.description = match.captured(1);
        parsed.bracketed = true;
    }
    parsed.patterns = patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return parsed;
}

QString joinEntry(const FilterEntry &entry)
{
    const QString patterns = entry.patterns.join(QLatin1Char(' '));
    return entry.bracketed ? entry.description + QLatin1Char('(') + patterns + QLatin1Char(')') : patterns;
}

QString ask(FileDialogs::Kind kind, QWidget *parent, const QString &caption, const QString &dir,
            const QString &filter)
{
    const QString shownFilter = FileDialogs::withBothCases(filter);
    if (testAnswerer())
        return testAnswerer()({kind, caption, dir, shownFilter});
    if (kind == FileDialogs::Kind::Open)
        return QFileDialog::getOpenFileName(parent, caption, dir, shownFilter);

    // An instance rather than the static call: with a default suffix the
    // dialog asks before replacing the file whose name it completes.
    QFileDialog dialog(parent, caption, dir, shownFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(FileDialogs::firstExtension(filter));
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // value(0) gives an empty string for an empty list, where first() would fail.
    return dialog.selectedFiles().value(0);
}

} // namespace

QString FileDialogs::openFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    return ask(Kind::Open, parent, caption, dir, filter);
}

QString FileDialogs::saveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    // A real dialog has already completed the name, so this changes only what an answerer returned
    // bare. The empty path of a cancel passes through.
    return withDefaultSuffix(ask(Kind::Save, parent, caption, dir, filter), filter);
}

void FileDialogs::setAnswerer(Answerer answerer)
{
    testAnswerer() = std::move(answerer);
}

QString FileDialogs::withBothCases(const QString &filter)
{
    QStringList entries;
    for (const QString &text : filter.split(QStringLiteral(";;"))) {
        FilterEntry entry = parseEntry(text);
        QStringList patterns;
        for (const QString &pattern : entry.patterns) {
            // The spelling as given comes first and repeats are dropped: "*.Bin" becomes "*.Bin
            // *.bin *.BIN", while "*.*" stays single.
            for (const QString &form : {pattern, pattern.toLower(), pattern.toUpper()}) {
                if (!patterns.contains(form))
                    patterns << form;
            }
        }
        entry.patterns = patterns;
        entries << joinEntry(entry);
    }
    return entries.join(QStringLiteral(";;"));
}

QString FileDialogs::firstExtension(const QString &filter)
{
    // Accepts one extension without wildcards, character sets or a further dot: "*.bin" gives
    // "bin", but "*.*" and "*.tar.gz" are passed over.
    static const QRegularExpression plain(QStringLiteral("^\\*\\.([^*?\\[\\].]+)$"));
    for (const QString &text : filter.split(QStringLiteral(";;"))) {
        for (const QString &pattern : parseEntry(text).patterns) {
            const QRegularExpressionMatch match = plain.match(pattern);
            if (match.hasMatch())
                return match.captured(1);
        }
    }
    return QString();
}

QString FileDialogs::withDefaultSuffix(const QString &path, const QString &filter)
{
    const QString extension = firstExtension(filter);
    // As QFileDialog judges it: any dot in the file name is an extension.
    if (path.isEmpty() || extension.isEmpty() || QFileInfo(path).fileName().contains(QLatin1Char('.')))
        return path;
    // Only the file name was searched for a dot, so with "bin" the path "D:/v1.2/a" becomes
    // "D:/v1.2/a.bin", while "D:/a.1" is returned unchanged above.
    return path + QLatin1Char('.') + extension;
}
