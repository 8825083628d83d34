// Which folder may include what, from the top down: the program (app/)
// above the pages and detached screens, above the pieces every screen
// shares (screenkit/), above the scene files, above the device library.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

// Reads include lines as text, without compiling anything: a data row names a folder and a pattern
// that its headers must not match. The path is compared as written between the quotes or angle
// brackets.
class TestLayering : public QObject
{
    Q_OBJECT

private slots:
    void includesFollowTheLayers_data();
    void includesFollowTheLayers();
};

void TestLayering::includesFollowTheLayers_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("forbidden");

    // No end anchor follows the Qt names, so they work as prefixes: QPainterPath and
    // QDialogButtonBox are caught too.
    const QString screens = QStringLiteral("^(app|pages|detached|screenkit|forms)/|^ui_|^Q(Widget|Dialog|Painter)|^QtWidgets");
    QTest::newRow("device has no screens") << "device" << screens;
    // A path starting with ../ could climb out of device/ without matching a folder name, so it is
    // barred as well.
    QTest::newRow("device lies below the scene files") << "device" << "^scene/|^\\.\\./";
    QTest::newRow("scene files have no screens") << "scene" << screens;
    QTest::newRow("pages know nothing of the program") << "pages" << "^app/|^detached/";
    QTest::newRow("detached screens know nothing of the program") << "detached" << "^app/";
    QTest::newRow("shared pieces know no page and no program") << "screenkit" << "^app/|^pages/|^detached/";
    // Anchored at both ends, so single headers are barred: device/FrameBuilder.h matches,
    // device/DeviceCommands.h does not.
    QTest::newRow("the shell leaves frames and the queue to the device library")
        << "app" << "^device/(Frame(Builder|Dump|Format|Receiver)|BlockCodecs|SendQueue|USBThread)\\.h$";
}

void TestLayering::includesFollowTheLayers()
{
    QFETCH(QString, folder);
    QFETCH(QString, forbidden);

    // With MultilineOption, ^ matches at each line start. An include behind // is passed over,
    // because just blanks may stand before the #.
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*[\"<]([^\">]+)[\">]"),
                                            QRegularExpression::MultilineOption);
    const QRegularExpression bad(forbidden);
    QStringList found;
    QDirIterator files(QStringLiteral(TALVEK_SOURCE_DIR "/") + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        auto matches = include.globalMatch(QString::fromUtf8(file.readAll()));
        while (matches.hasNext()) {
            const QString header = matches.next().captured(1);
            // Hits are collected so that one run names them all.
            if (bad.match(header).hasMatch())
                found << file.fileName().mid(int(qstrlen(TALVEK_SOURCE_DIR)) + 1) + QStringLiteral(": ") + header;
        }
    }
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestLayering)
#include "tst_layering.moc"
