/*
 * Runs one delay edit through the whole program and checks where it lands. The test seeds the
 * emulated device's records, opens the real panel, works its modal dialog with clicks and keys,
 * waits until everything is sent, and then reads the result back from the device and from the
 * frames written. A new ProgramFixture is built before each test and destroyed after it, so no
 * program state passes from one test to the next.
 */
#include "ProgramFixture.h"
#include "RecordBytes.h"
#include "ScreenHelpers.h"

#include "detached/DialogOutSettings.h"
#include "detached/UIOutSpeakerDelay.h"
#include "emulator/EmulatedDevice.h"

#include "device/FrameFormat.h"
#include "device/MacData.h"
#include "device/SpeakerPositions.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <algorithm>
#include <memory>

// The speaker-delay panel and its output settings dialog on the whole
// program, from the user's clicks and keys to the emulated device.
class TestCarLayoutsEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void wholeStageDelayAndASpeakerReachTheDevice();

private:
    std::unique_ptr<ProgramFixture> program;
};

void TestCarLayoutsEndToEnd::init()
{
    program = std::make_unique<ProgramFixture>();
}

void TestCarLayoutsEndToEnd::cleanup()
{
    program.reset();
}

// Outputs 0..3 carry positions 3, 13, 6 and 4. Under 全声场 a delay typed at
// position 3 reaches the left positions (outputs 0, 1, 3), not the right
// one; the button of position 13 mutes output 1.
void TestCarLayoutsEndToEnd::wholeStageDelayAndASpeakerReachTheDevice()
{
    // The device is filled before the program works with it. The delays start at 10, 20, 30 and
    // 40, so none already equals the 240 expected later.
    QVERIFY(program->start([](EmulatedDevice &device) {
        const quint8 types[] = {3, 13, 6, 4};
        for (int ch = 0; ch < 4; ++ch) {
            device.system().spkType[ch] = types[ch];
            device.group(0).output[ch].delay = quint16(10 * (ch + 1));
            device.group(0).output[ch].muteFlg = 1;
        }
    }));
    const OutputCh rightBefore = ProgramFixture::deviceOutput(0, 2);
    // Frames up to this mark belong to the start and are left out of the check on written
    // channels.
    const int mark = program->frameMark();

    UIOutSpeakerDelay panel;
    panel.refreshSpeakers();
    showActive(&panel);
    auto *dialog = panel.findChild<DialogOutSettings *>();
    bool ran = false;
    // This has to be registered before the click that opens the dialog, because ran is checked as
    // soon as that click returns.
    actWhenShown(dialog, [&] {
        step("choose 全声场, type 5 ms at position 3, mute position 13");
        QApplication::setActiveWindow(dialog);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnGroup4")), Qt::LeftButton);
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("leSpeakDelay3"));
        QTest::mouseClick(edit, Qt::LeftButton);
        // Selecting all first makes the typed 5 replace the old text instead of joining it.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral("5"));
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::mouseClick(dialog->findChild<QPushButton *>(speakerButtonName(13)), Qt::LeftButton);
        ran = true;
        dialog->accept();
    });
    step("open the output settings on position 3");
    QTest::mouseClick(panel.findChild<QPushButton *>(speakerButtonName(3)), Qt::LeftButton);
    QVERIFY(ran);
    QVERIFY(program->waitUntilSent());

    // 5 ms is held as 240, which is 48 units for each millisecond.
    QCOMPARE(int(ProgramFixture::deviceOutput(0, 0).delay), 240);
    QCOMPARE(int(ProgramFixture::deviceOutput(0, 1).delay), 240);
    QCOMPARE(int(ProgramFixture::deviceOutput(0, 3).delay), 240);
    // A muted output holds 0. Output 0 keeps its 1, so the mute did not spread across the group as
    // the delay did.
    QCOMPARE(int(ProgramFixture::deviceOutput(0, 1).muteFlg), 0);
    QCOMPARE(int(ProgramFixture::deviceOutput(0, 0).muteFlg), 1);
    const OutputCh rightAfter = ProgramFixture::deviceOutput(0, 2);
    QCOMPARE(bytesOf(&rightAfter, sizeof rightAfter), bytesOf(&rightBefore, sizeof rightBefore));
    QList<int> written;
    for (const QByteArray &frame : program->writesSince(mark, Frame::OutputData))
        written << quint8(frame[Frame::channelAt]);
    // std::unique drops only neighbouring duplicates, so the channels are sorted first. An output
    // written twice then counts once.
    std::sort(written.begin(), written.end());
    written.erase(std::unique(written.begin(), written.end()), written.end());
    QCOMPARE(written, (QList<int>{0, 1, 3}));
}

QTEST_MAIN(TestCarLayoutsEndToEnd)
#include "tst_car_layouts_end_to_end.moc"
