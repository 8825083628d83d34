#pragma once

#include <QString>

// One row of the language table: a Chinese text as the code writes it and
// its English partner.
struct LangPair
{
    QString zh;
    QString en;
};

// The fixed language table, in its fixed order: the first row with a key
// wins, so later rows with the same key are never returned.
extern const LangPair languagePairs[];
extern const int languagePairCount;

// `zh` itself in Chinese (language 0); in any other language the English of
// the first row whose key equals `zh` exactly, or "语言出错！" without one.
//
// Pass the Chinese text as one string literal, translateText("...") or
// translateText(QStringLiteral("...")), so that the test of the table finds
// it. A text kept in a table of its own is written langText("...").
QString translateText(const QString &zh);
// "提示", the title of the program's messages, translated.
QString tipTitle();

// Marks a literal that reaches translateText later (from a table of texts).
constexpr const char *langText(const char *zh)
{
    return zh;
}
