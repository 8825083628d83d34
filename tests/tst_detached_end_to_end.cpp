#include "FrameBytes.h"
#include "ProgramFixture.h"
#include "RecordBytes.h"
#include "ScreenHelpers.h"

#include "app/MainWindow.h"
#include "detached/DialogMixI.h"
#include "detached/InputSourceDialog.h"
#include "detached/UIOutPhaseVol.h"
#include "emulator/EmulatedDevice.h"
#include "pages/mixer/UIMixItemI.h"

#include "device/FrameFormat.h"
#include "device/MacData.h"

#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <algorithm>
#include <memory>

// The single-output panel and the input mixing dialog beside the running
// program: their edits reach the emulated device like the pages' own.
class TestDetachedEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void phaseAndMixLevelReachTheDevice();
    void chosenSourceReachesTheDeviceAsOneItem();

private:
    std::unique_ptr<ProgramFixture> program;
};

namespace {

QByteArray deviceBlock(int output)
{
    const OutputCh block = ProgramFixture::deviceOutput(0, output);
    return bytesOf(&block, int(sizeof block));
}

} // namespace

void TestDetachedEndToEnd::init()
{
    program = std::make_unique<ProgramFixture>();
}

void TestDetachedEndToEnd::cleanup()
{
    program.reset();
}

// Output 5 (index 4) is current; the cell of "蓝牙左" and CH3 is source 10 of
// output 2, byte 274 of its block.
void TestDetachedEndToEnd::phaseAndMixLevelReachTheDevice()
{
    QVERIFY(program->start([](EmulatedDevice &device) {
        device.group(0).output[4].phaseFlg = 0;
        device.group(0).output[2].setMix(10, 40);
    }));
    gMac.var.curChannel = 4;
    UIOutPhaseVol panel;
    DialogMixI dialog;
    showActive(&dialog);
    const QByteArray phaseBlock = deviceBlock(4);
    const QByteArray mixBlock = deviceBlock(2);
    const int mark = program->frameMark();

    step("invert output 4's phase, then wheel the level of source 10 in output 2 up");
    QTest::mouseClick(panel.findChild<QPushButton *>(QStringLiteral("btnPhaseB")), Qt::LeftButton);
    sendWheel(dialog.findChild<UIMixItemI *>(QStringLiteral("M11_CH_3")), 120);
    QVERIFY(program->waitUntilSent());

    QByteArray expectedPhase = phaseBlock;
    expectedPhase[249] = char(1);
    QCOMPARE(deviceBlock(4), expectedPhase);
    QByteArray expectedMix = mixBlock;
    expectedMix[274] = char(41);
    QCOMPARE(deviceBlock(2), expectedMix);

    const QList<QByteArray> writes = program->writesSince(mark, Frame::OutputData);
    QCOMPARE(writes.size(), 2);
    QList<int> channels;
    for (const QByteArray &frame : writes)
        channels << int(quint8(frame[Frame::channelAt]));
    std::sort(channels.begin(), channels.end());
    QCOMPARE(channels, QList<int>({2, 4}));
}

// The main source is byte 0 of the system block: its first item alone goes.
void TestDetachedEndToEnd::chosenSourceReachesTheDeviceAsOneItem()
{
    QVERIFY(program->start([](EmulatedDevice &device) { device.system().mainSource = 1; }));
    InputSourceDialog dialog;
    dialog.show();
    const int mark = program->frameMark();

    QTest::mouseClick(child<QRadioButton>(&dialog, "radioButton_4"), Qt::LeftButton);
    click(&dialog, "BtnOK");
    QVERIFY(program->waitUntilSent());

    QCOMPARE(frameHeads(program->writesSince(mark, Frame::SystemData)),
             (QList<QList<int>>{writeHead(Frame::SystemData, Frame::SYSTEM_BLOCK_0, 0)}));
    QCOMPARE(int(ProgramFixture::deviceSystem().mainSource), 4);
}

QTEST_MAIN(TestDetachedEndToEnd)
#include "tst_detached_end_to_end.moc"
