// An edit of the EQ page through the whole program to the emulated device.
#include "FrameBytes.h"
#include "ProgramFixture.h"

#include "device/FrameFormat.h"
#include "device/MacData.h"
#include "pages/eq/UIEQItem.h"

#include <QLineEdit>
#include <QtTest>

class TestEqEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void committedGainReachesTheDeviceAsOneWrite();
};

void TestEqEndToEnd::committedGainReachesTheDeviceAsOneWrite()
{
    constexpr int output = 3;
    constexpr int band = 4;
    ProgramFixture program;
    QVERIFY(program.start());
    program.showPage(2);
    QVERIFY(program.waitUntilSent());
    const int mark = program.frameMark();

    UIEQItem row;
    row.setBand(band);
    row.setChannel(output);
    row.refresh();
    row.show();
    auto *gain = row.findChild<QLineEdit *>(QStringLiteral("leG"));
    QTest::mouseClick(gain, Qt::LeftButton);
    QTRY_COMPARE(gain->selectedText(), gain->text());
    QTest::keyClicks(gain, QStringLiteral("-4.5"));
    QTest::keyClick(gain, Qt::Key_Return);
    QVERIFY(program.waitUntilSent());

    EQBand written;
    {
        const auto lock = gMac.lockRecords();
        written = gMac.macRec.output[output].EQ[band];
    }
    QCOMPARE(int(written.gain), 555);
    const QList<QByteArray> writes = program.writesSince(mark, Frame::OutputData);
    QCOMPARE(writes.size(), 1);
    QCOMPARE(frameHead(writes.first()), (QList<int>{Frame::Write, 0, Frame::OutputData, output, band, Frame::itemSize}));
    QCOMPARE(framePayload(writes.first()), QByteArray(reinterpret_cast<const char *>(&written), sizeof written));
    QVERIFY(program.writesSince(mark, Frame::MusicData).isEmpty());
    QVERIFY(program.writesSince(mark, Frame::SystemData).isEmpty());
    QCOMPARE(int(ProgramFixture::deviceOutput(0, output).EQ[band].gain), 555);
}

QTEST_MAIN(TestEqEndToEnd)
#include "tst_eq_end_to_end.moc"
