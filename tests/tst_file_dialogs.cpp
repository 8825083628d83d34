/*
 * Exercises FileDialogs in two ways: its text helpers directly, with tables of inputs and results,
 * and its open and save calls with a FileDialogScript in the user's place. The script hands out
 * its answers in order, one per dialog, and records each request. An empty answer means the dialog
 * was cancelled.
 */
#include "FileDialogScript.h"

#include <QtTest>

// The file-dialog seam: filters that match either case, the extension a
// save adds, and answers given in the user's place.
class TestFileDialogs : public QObject
{
    Q_OBJECT

private slots:
    void filterMatchesEitherCase_data();
    void filterMatchesEitherCase();
    void saveAddsTheExtension_data();
    void saveAddsTheExtension();
    void dialogsAskAndAreAnswered();
};

// After each pattern come its lower-case and upper-case forms, in that order, leaving out those
// already present. "*.Tvk55s" gains two forms and "*.tvk55s" one, while "*.bin *.BIN" stays as it
// is. Descriptions and the ";;" between filters are kept.
void TestFileDialogs::filterMatchesEitherCase_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("shown");
    QTest::newRow("both cases already") << "程序文件(*.bin *.BIN)" << "程序文件(*.bin *.BIN)";
    QTest::newRow("bare lower") << "*.tvk55s" << "*.tvk55s *.TVK55S";
    QTest::newRow("bare upper") << "*.TVK55A" << "*.TVK55A *.tvk55a";
    QTest::newRow("mixed, described") << "Scenes (*.Tvk55s)" << "Scenes (*.Tvk55s *.tvk55s *.TVK55S)";
    QTest::newRow("two filters") << "A(*.bin);;*.tvk55a" << "A(*.bin *.BIN);;*.tvk55a *.TVK55A";
}

void TestFileDialogs::filterMatchesEitherCase()
{
    QFETCH(QString, filter);
    QFETCH(QString, shown);
    QCOMPARE(FileDialogs::withBothCases(filter), shown);
}

// A suffix is added only to a file name that has none, and it is the filter's first plain
// extension: "*.bin *.BIN" gives ".bin". A dot in a folder name, as in "/tmp/v1.2/car", does not
// count as one.
void TestFileDialogs::saveAddsTheExtension_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("saved");
    QTest::newRow("no extension") << "/tmp/car" << "*.tvk55s" << "/tmp/car.tvk55s";
    QTest::newRow("dotted folder, no extension") << "/tmp/v1.2/car" << "*.tvk55a" << "/tmp/v1.2/car.tvk55a";
    QTest::newRow("the extension") << "/tmp/car.tvk55s" << "*.tvk55s" << "/tmp/car.tvk55s";
    QTest::newRow("the extension in capitals") << "/tmp/car.TVK55S" << "*.tvk55s" << "/tmp/car.TVK55S";
    QTest::newRow("another extension is the user's") << "/tmp/car.json" << "*.tvk55s" << "/tmp/car.json";
    QTest::newRow("described filter") << "/tmp/fw" << "程序文件(*.bin *.BIN)" << "/tmp/fw.bin";
    QTest::newRow("no plain extension in the filter") << "/tmp/car" << "*" << "/tmp/car";
    // An empty name must stay empty; with a suffix added, a cancelled save would look like a file
    // called ".tvk55s".
    QTest::newRow("cancelled") << "" << "*.tvk55s" << "";
}

void TestFileDialogs::saveAddsTheExtension()
{
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    QFETCH(QString, saved);
    QCOMPARE(FileDialogs::withDefaultSuffix(typed, filter), saved);
    // The rule is checked twice, in the helper alone and through a whole save dialog answered with
    // the same typed name.
    FileDialogScript user({typed});
    QCOMPARE(FileDialogs::saveFileName(nullptr, QStringLiteral("保存"), QStringLiteral("/tmp/"), filter), saved);
}

void TestFileDialogs::dialogsAskAndAreAnswered()
{
    // Two answers for three dialogs: the third finds the list used up and comes back empty, as if
    // cancelled.
    FileDialogScript user({QStringLiteral("/scenes/car"), QStringLiteral("/scenes/car")});
    const QString opened =
        FileDialogs::openFileName(nullptr, QStringLiteral("加载"), QStringLiteral("/scenes/"), QStringLiteral("*.tvk55s"));
    const QString saved =
        FileDialogs::saveFileName(nullptr, QStringLiteral("保存"), QStringLiteral("/"), QStringLiteral("*.tvk55a"));
    const QString cancelled =
        FileDialogs::openFileName(nullptr, QStringLiteral("加载"), QStringLiteral("/"), QStringLiteral("*.tvk55s"));

    QCOMPARE(opened, QStringLiteral("/scenes/car"));  // an open takes the name as chosen
    QCOMPARE(saved, QStringLiteral("/scenes/car.tvk55a"));
    QVERIFY(cancelled.isEmpty());
    QCOMPARE(user.requests.size(), 3);
    const FileDialogs::Request &open = user.requests.at(0);
    QCOMPARE(int(open.kind), int(FileDialogs::Kind::Open));
    QCOMPARE(open.caption, QStringLiteral("加载"));
    QCOMPARE(open.dir, QStringLiteral("/scenes/"));
    // The dialog is asked with the widened filter, not with the text the caller passed.
    QCOMPARE(open.filter, QStringLiteral("*.tvk55s *.TVK55S"));
    QCOMPARE(int(user.requests.at(1).kind), int(FileDialogs::Kind::Save));
}

QTEST_MAIN(TestFileDialogs)
#include "tst_file_dialogs.moc"
