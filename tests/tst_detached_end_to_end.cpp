/*
 * Drives the detached dialogs and the top bar with simulated mouse, wheel and key input while the
 * program runs against an emulated device, and checks what arrives there. A test seeds the
 * device's memory in the callback given to start, opens a screen, notes a frame mark, acts, and
 * waits until the program has sent. It then compares the device's memory with the expected bytes
 * and counts the frames written since the mark, so a superfluous write fails as well as a missing
 * one.
 */
#include "FrameBytes.h"
#include "ProgramFixture.h"
#include "RecordBytes.h"
#include "ScreenHelpers.h"

#include "app/MainWindow.h"
#include "detached/DialogEffCall.h"
#include "detached/DialogMixI.h"
#include "detached/InputSourceDialog.h"
#include "detached/UIOutPhaseVol.h"
#include "detached/UITopFun.h"
#include "emulator/EmulatedDevice.h"
#include "pages/mixer/UIMixItemI.h"

#include "device/FrameFormat.h"
#include "device/MacData.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QtTest>

#include <algorithm>
#include <cstring>
#include <memory>

// The detached screens beside the running program: their edits reach the
// emulated device like the pages' own.
class TestDetachedEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void phaseAndMixLevelReachTheDevice();
    void chosenSourceReachesTheDeviceAsOneItem();
    void topBarVolumeAndMuteReachTheMasterItem();
    void confirmedGroupDeletionIsOneNameFrame();

private:
    std::unique_ptr<ProgramFixture> program;
};

namespace {

// Copies the block out of the device's group 0, so a snapshot taken before an edit stays as it was
// when the device changes.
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
    // Picks output index 4 before the panel is built; the phase click is expected in that block.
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
    // The flag was seeded with 0, so one click must leave 1 at byte 249 and the other bytes as in
    // the snapshot.
    expectedPhase[249] = char(1);
    QCOMPARE(deviceBlock(4), expectedPhase);
    QByteArray expectedMix = mixBlock;
    // One wheel notch (120) raises the seeded level 40 to 41; source 10 lies at 264 + 10 = 274.
    expectedMix[274] = char(41);
    QCOMPARE(deviceBlock(2), expectedMix);

    const QList<QByteArray> writes = program->writesSince(mark, Frame::OutputData);
    QCOMPARE(writes.size(), 2);
    QList<int> channels;
    for (const QByteArray &frame : writes)
        channels << int(quint8(frame[Frame::channelAt]));
    // The two frames may come in either order, so the channels are sorted before they are
    // compared.
    std::sort(channels.begin(), channels.end());
    QCOMPARE(channels, QList<int>({2, 4}));
}

// The main source is byte 0 of the system block: its first item alone goes.
void TestDetachedEndToEnd::chosenSourceReachesTheDeviceAsOneItem()
{
    QVERIFY(program->start([](EmulatedDevice &device) { device.system().mainSource = 1; }));
    InputSourceDialog dialog;
    dialog.show();
    // Taken after the dialog is shown, so frames sent before the choice do not count.
    const int mark = program->frameMark();

    QTest::mouseClick(child<QRadioButton>(&dialog, "radioButton_4"), Qt::LeftButton);
    click(&dialog, "BtnOK");
    QVERIFY(program->waitUntilSent());

    QCOMPARE(frameHeads(program->writesSince(mark, Frame::SystemData)),
             (QList<QList<int>>{writeHead(Frame::SystemData, Frame::SYSTEM_BLOCK_0, 0)}));
    QCOMPARE(int(ProgramFixture::deviceSystem().mainSource), 4);
}

// The bar's slider and mute button write the working record alone; the
// change detection sends the master item (system item 5).
void TestDetachedEndToEnd::topBarVolumeAndMuteReachTheMasterItem()
{
    QVERIFY(program->start([](EmulatedDevice &device) {
        device.system().masterVolume = 20;
        // 1 is the audible state: the mute click further down must turn it to 0.
        device.system().MainvolMuteFlg = 1;
    }));
    UITopFun bar;
    showActive(&bar);
    // One mark covers both edits; waiting for the queue after each keeps them in separate frames,
    // hence two writes at the end.
    const int mark = program->frameMark();

    step("one step up on the bar's slider");
    auto *slider = bar.findChild<QSlider *>(QStringLiteral("hsMainVol"));
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Up);
    QVERIFY(program->waitUntilSent());
    QCOMPARE(int(ProgramFixture::deviceSystem().masterVolume), 21);
    QCOMPARE(int(ProgramFixture::deviceSystem().MainvolMuteFlg), 1);

    step("mute");
    click(&bar, "btnMainVol");
    QVERIFY(program->waitUntilSent());
    QCOMPARE(int(ProgramFixture::deviceSystem().MainvolMuteFlg), 0);
    QCOMPARE(int(ProgramFixture::deviceSystem().masterVolume), 21);

    const QList<QByteArray> writes = program->writesSince(mark, Frame::SystemData);
    QCOMPARE(writes.size(), 2);
    for (const QByteArray &frame : writes)
        QCOMPARE(int(quint8(frame[Frame::channelAt])), int(Frame::SYSTEM_BLOCK_1));
}

void TestDetachedEndToEnd::confirmedGroupDeletionIsOneNameFrame()
{
    QVERIFY(program->start([](EmulatedDevice &device) { std::memcpy(device.group(3).name, "Road", 4); }));
    DialogEffCall dialog;
    showActive(&dialog);
    dialog.updateLanguage();
    const int mark = program->frameMark();

    step("right-click group 3 and confirm");
    // The answer is arranged before the click, since a modal box opened by the click would keep
    // mouseClick from returning.
    actOnMessageBox([](QMessageBox *box) { clickBoxButton(box, QStringLiteral("确认")); });
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btnEFF_3")), Qt::RightButton);
    QVERIFY(program->waitUntilSent());

    // Filled with 'x' so that the zeros compared below can come only from the device.
    QByteArray name(16, 'x');
    EmulatedHid::withDevice(ProgramFixture::devicePath,
                            [&](EmulatedDevice &d) { std::memcpy(name.data(), d.group(3).name, 16); });
    QCOMPARE(name, QByteArray(16, '\0'));
    const QList<QByteArray> writes = program->writesSince(mark, Frame::SystemData);
    QCOMPARE(writes.size(), 1);
    QCOMPARE(int(quint8(writes[0][Frame::channelAt])), int(Frame::USER_GROUP_NAME));
    QCOMPARE(int(quint8(writes[0][Frame::groupAt])), 3);
    // With its name gone the button falls back to the numbered preset text.
    QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("btnEFF_3"))->text(), QStringLiteral("预置3"));
}

QTEST_MAIN(TestDetachedEndToEnd)
#include "tst_detached_end_to_end.moc"
