/*
 * Drives the system page of a started program against an emulated device and checks both ends of
 * the link. init() starts the program on a device with known values and looks up the page;
 * cleanup() forgets that pointer before the window that owns the page goes. A test clicks or types
 * on widgets found by object name, waits until the program has sent, then compares the frames
 * written with the device's own system block. The last test runs the other way, from the device to
 * the page.
 */
#include "Deadlines.h"
#include "LinkHarness.h"
#include "ProgramFixture.h"

#include "app/MainWindow.h"
#include "pages/system/UIMSYS.h"

#include "device/FrameFormat.h"
#include "device/MacData.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

#include <memory>

// The system page in the whole program on the emulated device: an edit
// reaches the device as one write of the system item that holds its byte,
// and a source the device switches itself shows on the page.
class TestSystemPageDevice : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void editReachesTheDeviceAsOneWrite_data();
    void editReachesTheDeviceAsOneWrite();
    void attenuationAfterSwitchingDetectionOn();
    void sourceSwitchedOnTheDeviceLightsItsButton();

private:
    std::unique_ptr<ProgramFixture> program;
    UIMSYS *page = nullptr;

    template<typename T = QWidget>
    T *child(const char *name) const
    {
        return page->findChild<T *>(QLatin1String(name));
    }
    void typeAndReturn(const char *name, const QString &text) const;
};

namespace {

enum Action { MainSourceButton, LevelTyped, NoiseGateTyped, FollowChosen };

constexpr int waitMs = waitDeadlineMs;

// Every start value differs from what the tests later set, so each edit is a real change: the
// level goes from 50 to 100, the gate from 30 to 75, the attenuation from 0 to 70.
void prepareDevice(EmulatedDevice &device)
{
    SysData &system = device.system();
    system.mainSource = 0;
    system.effFollow[1] = 0;
    system.noiseGate = 30;
    system.mixAutoDetect = 0;
    system.mainAtten = 0;
    system.srcLevel[3] = 50;
}

} // namespace

void TestSystemPageDevice::init()
{
    program = std::make_unique<ProgramFixture>();
    QVERIFY(program->start(prepareDevice));
    program->showPage(4);
    page = program->window().findChild<UIMSYS *>();
    QVERIFY(page->isVisible());
}

void TestSystemPageDevice::cleanup()
{
    page = nullptr;
    program.reset();
}

void TestSystemPageDevice::typeAndReturn(const char *name, const QString &text) const
{
    auto *edit = child<QLineEdit>(name);
    QTest::mouseClick(edit, Qt::LeftButton);
    // Waits until the click has selected the whole old text; without the selection the keys would
    // be added to it instead of replacing it.
    QTRY_COMPARE(edit->selectedText(), edit->text());
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

void TestSystemPageDevice::editReachesTheDeviceAsOneWrite_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("value");

    QTest::newRow("MBbtn") << int(MainSourceButton) << 0 << 2;
    // The typed 250 has to arrive as 100, not as typed.
    QTest::newRow("250 in lineEdit_4") << int(LevelTyped) << 43 << 100;
    QTest::newRow("-45dB in leNoise") << int(NoiseGateTyped) << 11 << 75;
    QTest::newRow("内置3 in comboBox_2") << int(FollowChosen) << 3 << 3;
}

void TestSystemPageDevice::editReachesTheDeviceAsOneWrite()
{
    QFETCH(int, action);
    QFETCH(int, offset);
    QFETCH(int, value);

    // Taken before the edit, so that frames from start-up are not counted.
    const int mark = program->frameMark();
    step("edit on the system page");
    switch (action) {
    case MainSourceButton:
        QTest::mouseClick(child<QPushButton>("MBbtn"), Qt::LeftButton);
        break;
    case LevelTyped:
        typeAndReturn("lineEdit_4", QStringLiteral("250"));
        break;
    case NoiseGateTyped:
        typeAndReturn("leNoise", QStringLiteral("-45dB"));
        break;
    case FollowChosen:
        // effFollow[1] starts at 0, so three steps down reach 3; the three changes still have to
        // leave as one write.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(child<QComboBox>("comboBox_2"), Qt::Key_Down);
        break;
    }
    QVERIFY(program->waitUntilSent());

    const QList<QByteArray> writes = program->writesSince(mark, Frame::SystemData);
    QCOMPARE(writes.size(), 1);
    const QByteArray &frame = writes.first();
    // The quotient picks the item that holds the byte and the remainder its place in that item's
    // payload: offset 0 is the first payload byte of the first item.
    QCOMPARE(int(quint8(frame[Frame::channelAt])), Frame::systemBlockItems[offset / Frame::itemSize]);
    QCOMPARE(int(quint8(frame[Frame::payloadAt + offset % Frame::itemSize])), value);
    QCOMPARE(int(ProgramFixture::deviceSystem().bytes()[offset]), value);
}

// Both bytes share an item; the device ends with both.
void TestSystemPageDevice::attenuationAfterSwitchingDetectionOn()
{
    step("switch detection on, then drag the attenuation to 30%");
    QTest::mouseClick(child<QPushButton>("btnOCSelect_2"), Qt::LeftButton);
    auto *slider = child<QSlider>("horizontalSlider");
    QVERIFY(slider->isEnabled());
    // The device's value runs against the slider: position 30 is expected there as 100 - 30 = 70.
    slider->setSliderPosition(30);
    QVERIFY(program->waitUntilSent());
    const SysData system = ProgramFixture::deviceSystem();
    QCOMPARE(int(system.mixAutoDetect), 1);
    QCOMPARE(int(system.mainAtten), 70);
}

void TestSystemPageDevice::sourceSwitchedOnTheDeviceLightsItsButton()
{
    auto *low = child<QPushButton>("MAbtn");
    // The button must start unlit, or the wait below would pass without any change from the
    // device.
    QVERIFY(!low->styleSheet().contains(QLatin1String("#0D7E9C")));
    step("the device switches to the low-level source");
    EmulatedHid::withDevice(ProgramFixture::devicePath, [](EmulatedDevice &d) { d.setMainSource(3); });
    QTRY_VERIFY_WITH_TIMEOUT(low->styleSheet().contains(QLatin1String("#0D7E9C")), waitMs);
    QVERIFY(!child<QPushButton>("MDbtn")->styleSheet().contains(QLatin1String("#0D7E9C")));
}

QTEST_MAIN(TestSystemPageDevice)
#include "tst_system_page_device.moc"
