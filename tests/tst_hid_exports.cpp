/*
 * Runs nm on the dynamic symbol table of an executable and checks that the hid_ functions listed
 * in the test are defined there as global code symbols. The data method supplies one row per
 * executable path, both paths coming from build-time macros, and the program's own row exists only
 * when its macro is defined. nm has to be on the search path, and a late finish or a non-zero exit
 * code fails the row.
 */
#include "Deadlines.h"

#include <QProcess>
#include <QtTest>

// An executable that links the real backend, the program among them, exports
// hidapi's functions under their published names.
class TestHidExports : public QObject
{
    Q_OBJECT

private slots:
    void exportsTheHidFunctions_data();
    void exportsTheHidFunctions();
};

void TestHidExports::exportsTheHidFunctions_data()
{
    QTest::addColumn<QString>("executable");
    QTest::newRow("link check") << QStringLiteral(HID_REAL_LINK_CHECK);
#ifdef TALVEK55R_PROGRAM
    QTest::newRow("talvek55r") << QStringLiteral(TALVEK55R_PROGRAM);
#endif
}

void TestHidExports::exportsTheHidFunctions()
{
    QFETCH(QString, executable);
    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"), executable});
    QVERIFY2(nm.waitForFinished(waitDeadlineMs), "nm did not finish");
    QCOMPARE(nm.exitCode(), 0);
    QSet<QString> exported;
    for (const QString &line : QString::fromLatin1(nm.readAllStandardOutput()).split('\n')) {
        const QStringList fields = line.split(' ', Qt::SkipEmptyParts);
        // A defined symbol prints as address, type and name, so "0000000000001139 T hid_init"
        // splits into three fields and hid_init is kept. Other type letters, such as W for weak or
        // D for data, are dropped.
        if (fields.size() == 3 && fields[1] == QLatin1String("T"))
            exported.insert(fields[2]);
    }
    for (const char *name : {"hid_init", "hid_exit", "hid_enumerate", "hid_free_enumeration", "hid_open",
                             "hid_open_path", "hid_write", "hid_read_timeout", "hid_read", "hid_set_nonblocking",
                             "hid_send_feature_report", "hid_get_feature_report", "hid_get_input_report", "hid_close",
                             "hid_get_manufacturer_string", "hid_get_product_string", "hid_get_serial_number_string",
                             "hid_get_indexed_string", "hid_error", "hid_version", "hid_version_str"})
        QVERIFY2(exported.contains(QLatin1String(name)), name);
}

QTEST_GUILESS_MAIN(TestHidExports)
#include "tst_hid_exports.moc"
