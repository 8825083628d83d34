#include "ProgramFixture.h"
#include "ScreenHelpers.h"

#include "app/MainWindow.h"
#include "emulator/EmulatedDevice.h"
#include "pages/delay/UIDelayItemI.h"
#include "pages/mixer/UIMixItemI.h"

#include "device/FrameFormat.h"
#include "device/MacData.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

// An edit on the mixer page and one on the delay page, from the user's keys
// to the emulated device.
class TestDelayMixerEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void mixerLevelReachesTheDevice();
    void typedDelayOfAGroupReachesBothOutputs();

private:
    std::unique_ptr<ProgramFixture> program;
};

namespace {

QByteArray blockBytes(const OutputCh &output)
{
    return QByteArray(reinterpret_cast<const char *>(output.bytes()), sizeof output);
}

} // namespace

void TestDelayMixerEndToEnd::init()
{
    program = std::make_unique<ProgramFixture>();
}

void TestDelayMixerEndToEnd::cleanup()
{
    program.reset();
}

// Source 18 lies at byte 280 of the output block; its neighbours stay.
void TestDelayMixerEndToEnd::mixerLevelReachesTheDevice()
{
    QVERIFY(program->start([](EmulatedDevice &device) {
        OutputCh &output = device.group(0).output[2];
        for (int offset = 264; offset < int(sizeof(OutputCh)); ++offset)
            if (offset != 288)  // the password character
                output.bytes()[offset] = quint8(offset % 90 + 3);
        // A fine phase the EQ page's strips show as stored (above 360 they store 360).
        output.phaseFine = 90;
    }));
    program->showPage(MainWindow::PageMix);
    const OutputCh before = ProgramFixture::deviceOutput(0, 2);
    const int mark = program->frameMark();

    step("type 57 into source 18 of output 2");
    auto *cell = program->window().findChild<UIMixItemI *>(QStringLiteral("M19_CH_3"));
    pressTypeAndReturn(cell->findChild<QLineEdit *>(QStringLiteral("leVal")), QStringLiteral("57"));
    QVERIFY(program->waitUntilSent());

    QByteArray expected = blockBytes(before);
    expected[280] = char(57);
    QCOMPARE(blockBytes(ProgramFixture::deviceOutput(0, 2)), expected);
    const QList<QByteArray> writes = program->writesSince(mark, Frame::OutputData);
    QCOMPARE(writes.size(), 1);
    QCOMPARE(int(quint8(writes.first()[Frame::channelAt])), 2);
    QCOMPARE(int(gMac.var.curChannel), 2);
    QCOMPARE(int(gMac.var.curMixSource), 18);
}

// Outputs 1 and 3 (indices 0 and 2) join group 2 by their buttons; a delay
// typed for the first moves the second by the same amount.
void TestDelayMixerEndToEnd::typedDelayOfAGroupReachesBothOutputs()
{
    QVERIFY(program->start([](EmulatedDevice &device) {
        device.group(0).output[0].delay = 10;
        device.group(0).output[2].delay = 110;
        device.group(0).output[1].delay = 210;
    }));
    program->showPage(MainWindow::PageDelay);
    const QByteArray untouched = blockBytes(ProgramFixture::deviceOutput(0, 1));

    step("group outputs 0 and 2, type 1.5 ms for output 0");
    auto *first = program->window().findChild<UIDelayItemI *>(QStringLiteral("delayCH_1"));
    auto *third = program->window().findChild<UIDelayItemI *>(QStringLiteral("delayCH_3"));
    QTest::mouseClick(first->findChild<QPushButton *>(QStringLiteral("btnG_2")), Qt::LeftButton);
    QTest::mouseClick(third->findChild<QPushButton *>(QStringLiteral("btnG_2")), Qt::LeftButton);
    pressTypeAndReturn(first->findChild<QLineEdit *>(QStringLiteral("leMS")), QStringLiteral("1.5"));
    QVERIFY(program->waitUntilSent());

    QCOMPARE(int(ProgramFixture::deviceOutput(0, 0).delay), 72);
    QCOMPARE(int(ProgramFixture::deviceOutput(0, 2).delay), 172);
    QCOMPARE(blockBytes(ProgramFixture::deviceOutput(0, 1)), untouched);
    QCOMPARE(third->findChild<QLineEdit *>(QStringLiteral("leMS"))->text(), QStringLiteral("3.583"));
}

QTEST_MAIN(TestDelayMixerEndToEnd)
#include "tst_delay_mixer_end_to_end.moc"
