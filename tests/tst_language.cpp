/*
 * Checks the Chinese to English table and its lookup in three ways: data rows compare single
 * translations and fixed row numbers, loops sweep the table for unreachable or untranslated rows,
 * and a text scan of the source folders looks up each literal it finds. The lookup takes its
 * language from the shared gMac.var.language, so a test sets that before it calls translateText,
 * and cleanup() puts 0 back. Tests on the array itself need no language. The fixed rows end at
 * 360; rows from 361 on fall under a stricter rule.
 */
#include "screenkit/LanguagePairs.h"

#include "device/MacData.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QtTest>

// The language table and translateText. The source scan at the end keeps the
// rule that every Chinese text of ours has a row: call translateText with one
// string literal, translateText("...") or translateText(QStringLiteral("...")),
// and write a text kept in a table of texts as langText("...").
class TestLanguage : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each data row, also a failed one, so the language set for one row
    // can't reach the next.
    void cleanup() { gMac.var.language = 0; }

    void translate_data();
    void translate();
    void chineseComesBackUnchanged_data();
    void chineseComesBackUnchanged();
    void rowsKeepTheirPlaces_data();
    void rowsKeepTheirPlaces();
    void addedRowsAreReachable();
    void everyRowHasEnglish();
    void everyTextOfTheCodeHasARow();
};

void TestLanguage::translate_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("zh");
    QTest::addColumn<QString>("en");

    // What the lookup gives for a key it doesn't find. The scan in everyTextOfTheCodeHasARow()
    // compares with the same text, so both places must change together with translateText.
    const QString fallback = QStringLiteral("语言出错！");
    // Duplicate keys: the first row wins.
    QTest::newRow("升级 is row 42, not row 298") << 1 << "升级" << "Update";
    QTest::newRow("超低音 is row 148, not row 314") << 1 << "超低音" << "Subwoofer";
    QTest::newRow("预置音效 is row 170, not row 176") << 1 << "预置音效" << "Preset sound effect";
    QTest::newRow("合频设置 is row 84") << 1 << "合频设置" << "Input Mix setting";
    // Blanks are part of the key.
    QTest::newRow("同步") << 1 << "同步" << "Sync";
    QTest::newRow("leading blank, row 187") << 1 << " 同步" << "Sync";
    QTest::newRow("trailing blank is no key") << 1 << "同步 " << fallback;
    QTest::newRow("leading blank kept in English") << 1 << " 宁克-锐" << " Link-Ril";
    QTest::newRow("trailing blank kept in English") << 1 << "中文" << "Chinese ";
    // Line breaks are part of the key.
    QTest::newRow("with a line break") << 1 << "延时\nms" << "TCR\nms";
    QTest::newRow("without it") << 1 << "延时ms" << "TCRms";
    QTest::newRow("break in both texts") << 1 << "蓝牙左\n数字左" << "BT-L\nSPDIF-L";
    // Not a key: the fallback.
    QTest::newRow("a group name") << 1 << "我的音效" << fallback;
    QTest::newRow("a number") << 1 << "42" << fallback;
    QTest::newRow("empty") << 1 << "" << fallback;
    QTest::newRow("full-width and ASCII marks differ") << 1 << "数据已加密!" << "Data encrypted!";
    QTest::newRow("full-width mark has its own row") << 1 << "数据已加密！" << "Data encrypted!";
    // Any language but 0 is English.
    QTest::newRow("language 2") << 2 << "确认" << "Sure";
    // The largest quint16. 65536 would become 0 in the cast in translate() and so ask for Chinese.
    QTest::newRow("language 65535") << 65535 << "退出" << "Esc";
    // Texts given by the screens that use them.
    QTest::newRow("title bar close question") << 1 << "请注意保存音效！"
                                              << "Please pay attention to saving sound Effect!";
    QTest::newRow("function bar, sub-woofer mode") << 1 << "超低音音量" << "Ultra bass volume";
    QTest::newRow("preset 3") << 1 << "预置3" << "Presest 3";
    QTest::newRow("about entry") << 1 << "关于我们" << "About us";
    QTest::newRow("save failure") << 1 << "保存失败！" << "Save failed!";
    QTest::newRow("mixer note heading") << 1 << "调音师便签" << "Tuner note ";
    QTest::newRow("speaker menu title") << 1 << "超低" << "Subwoofer";
    QTest::newRow("slope off") << 1 << "关闭" << "OFF";
}

void TestLanguage::translate()
{
    QFETCH(int, language);
    QFETCH(QString, zh);
    QFETCH(QString, en);
    gMac.var.language = static_cast<quint16>(language);
    QCOMPARE(translateText(zh), en);
}

void TestLanguage::chineseComesBackUnchanged_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("a key") << "升级";
    QTest::newRow("no key") << "我的音效";
    QTest::newRow("empty") << "";
}

// Language 0 gives the argument back without the fallback: "我的音效" has no row and still returns as
// it is, whereas translate() expects the error text for it in language 1.
void TestLanguage::chineseComesBackUnchanged()
{
    QFETCH(QString, text);
    gMac.var.language = 0;
    QCOMPARE(translateText(text), text);
}

// Reads the array by index, since the lookup can't show a shadowed row: row 298 holds "升级" with
// "Upgrade", but translateText stops at row 42 with "Update".
void TestLanguage::rowsKeepTheirPlaces_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("zh");
    QTest::addColumn<QString>("en");
    QTest::newRow("first") << 0 << "音效跟随1" << "Effect follow 1";
    QTest::newRow("42") << 42 << "升级" << "Update";
    QTest::newRow("119") << 119 << "高电平9\nAUX-L" << "Hi.Level 9\nAUX-L";
    QTest::newRow("187") << 187 << " 同步" << "Sync";
    QTest::newRow("298") << 298 << "升级" << "Upgrade";
    QTest::newRow("337") << 337 << "星穹环响处理器" << "Nuvirama DSP";
    QTest::newRow("339") << 339 << "星穹环响配置" << "Nuvirama Configuration";
    QTest::newRow("last of the fixed rows") << 360 << "关" << "Off";
}

void TestLanguage::rowsKeepTheirPlaces()
{
    QFETCH(int, row);
    QFETCH(QString, zh);
    QFETCH(QString, en);
    // Row 360 is the highest one asked for, so at least 361 rows must exist before the array is
    // indexed.
    QVERIFY(languagePairCount > 360);
    QCOMPARE(languagePairs[row].zh, zh);
    QCOMPARE(languagePairs[row].en, en);
}

// A row after the fixed ones whose key stands earlier would never be returned.
void TestLanguage::addedRowsAreReachable()
{
    // Compares each added row with the rows before it, other added rows included. The fixed rows
    // are not compared with each other, as they hold duplicates such as "升级" at 42 and 298.
    for (int added = 361; added < languagePairCount; ++added) {
        for (int row = 0; row < added; ++row)
            QVERIFY2(languagePairs[row].zh != languagePairs[added].zh, qPrintable(languagePairs[added].zh));
    }
}

void TestLanguage::everyRowHasEnglish()
{
    // Covers the common ideographs but not full-width marks: "！" is U+FF01 and lies outside the
    // range.
    static const QRegularExpression chinese(QStringLiteral("[\\x{4e00}-\\x{9fa5}]"));
    for (int row = 0; row < languagePairCount; ++row) {
        const LangPair &pair = languagePairs[row];
        // Reports the row number, because an empty key has no text to print.
        QVERIFY2(!pair.zh.isEmpty(), qPrintable(QString::number(row)));
        QVERIFY2(!pair.en.trimmed().isEmpty() && !pair.en.contains(chinese), qPrintable(pair.zh));
    }
}

namespace {

// Drops comments so that an example call inside one is not taken for real code. The block pattern
// is lazy and its dot crosses line ends, so it stops at the first closing mark, even some lines
// down.
QString withoutComments(QString source)
{
    static const QRegularExpression block(QStringLiteral("/\\*.*?\\*/"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression line(QStringLiteral("//[^\\n]*"));
    return source.remove(block).remove(line);
}

// Turns the spelling in the source into the text the program holds: 延时, a backslash, n and ms
// become the key with a real line break, which is a different row from "延时ms".
QString unescaped(QString literal)
{
    literal.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    literal.replace(QStringLiteral("\\t"), QStringLiteral("\t"));
    literal.replace(QStringLiteral("\\\""), QStringLiteral("\""));
    literal.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    return literal;
}

} // namespace

void TestLanguage::everyTextOfTheCodeHasARow()
{
    // Matches either function name, an optional string wrapper, then one literal whose inside is
    // group 1. A backslash takes the next character with it, so an escaped quote does not end the
    // text. A variable as argument does not match, and of two adjacent literals just the first
    // would be captured, hence the rule of one literal per call.
    static const QRegularExpression call(QStringLiteral(
        "\\b(?:translateText|langText)\\s*\\(\\s*(?:QStringLiteral\\s*\\(|QString::fromUtf8\\s*\\(|QString\\s*\\()?"
        "\\s*\"((?:[^\"\\\\]|\\\\.)*)\""));
    // With language 0 the lookup would return each text unchanged and no missing row could show.
    gMac.var.language = 1;
    int found = 0;
    QStringList missing;
    for (const char *folder : {"app", "pages", "detached", "screenkit", "device", "scene"}) {
        QDirIterator files(QStringLiteral(TALVEK_SOURCE_DIR "/") + QLatin1String(folder),
                           {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
            const QString source = withoutComments(QString::fromUtf8(file.readAll()));
            auto matches = call.globalMatch(source);
            while (matches.hasNext()) {
                const QString text = unescaped(matches.next().captured(1));
                ++found;
                // Misses are collected instead of failing at once, so one run lists them with
                // their file names.
                if (translateText(text) == QStringLiteral("语言出错！"))
                    missing << QStringLiteral("%1: \"%2\"").arg(QFileInfo(file.fileName()).fileName(), text);
            }
        }
    }
    // A wrong source folder or a pattern that matches nothing would leave the missing list empty
    // and pass, so at least one hit is required.
    QVERIFY2(found > 0, "the scan found no text at all");
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestLanguage)
#include "tst_language.moc"
