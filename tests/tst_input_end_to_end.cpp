/*
 * Drives the main window with mouse and keys against an emulated device and looks at three places:
 * the frames sent since a mark, the device's own music record and the program's record in gMac.
 * Each test starts the fixture, waits until the start-up traffic is sent, takes the mark and only
 * then acts, so that only its own writes count. A fresh fixture per test keeps device and program
 * state from leaking between rows.
 */
#include "ProgramFixture.h"

#include "app/MainWindow.h"
#include "pages/input/UIEQSigLevel.h"
#include "pages/input/UIInputMixer.h"
#include "pages/input/UIInputMixerItem.h"
#include "pages/input/UIMNUVIRAMA.h"

#include "device/FrameFormat.h"
#include "device/MacData.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

// The input page's edits through the whole program: each reaches the
// emulated device as one write of the music item that holds its byte, and a
// byte the page cannot show is never sent back.
class TestInputEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void init() { fixture = std::make_unique<ProgramFixture>(); }
    void cleanup() { fixture.reset(); }

    void editReachesTheDeviceAsOneFrame_data();
    void editReachesTheDeviceAsOneFrame();
    void storedEffectOutsideTheListIsNeverSent();

private:
    std::unique_ptr<ProgramFixture> fixture;

    UIMNUVIRAMA *showInputPage();
};

namespace {

// Passed through the data table as a plain int, which needs no metatype registration for the enum.
enum Edit { SubFrequency, StripVolume, RightInputLevel, BassBoost };

// The click has to select the old value before the keys arrive, or the typed text would be
// inserted into it instead of replacing it. The selection may come after the click returns, hence
// the retrying compare.
void typeAndReturn(QLineEdit *edit, const QString &text)
{
    QTest::mouseClick(edit, Qt::LeftButton);
    QTRY_COMPARE(edit->selectedText(), edit->text());
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace

// Returns null if the window does not become active in time, so callers check the result before
// using it. Without an active window the edits would not get the keyboard focus the typing relies
// on.
UIMNUVIRAMA *TestInputEndToEnd::showInputPage()
{
    fixture->showPage(0);
    QApplication::setActiveWindow(&fixture->window());
    if (!QTest::qWaitForWindowActive(&fixture->window()))
        return nullptr;
    return fixture->window().findChild<UIMNUVIRAMA *>();
}

void TestInputEndToEnd::editReachesTheDeviceAsOneFrame_data()
{
    QTest::addColumn<int>("edit");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("width");  // 1 byte, or 2 for a 16-bit value
    QTest::addColumn<int>("expected");

    QTest::newRow("sub frequency 80, bytes 106-107") << int(SubFrequency) << 106 << 2 << 80;
    // Volume is stored in tenths of a dB with 600 for 0 dB: 600 - 35 = 565. Low byte first, that
    // is 53 in byte 24 and 2 in byte 25.
    QTest::newRow("lyCH4 volume -3.5, bytes 24-25") << int(StripVolume) << 24 << 2 << 565;
    QTest::newRow("right input 11 level 55, byte 101") << int(RightInputLevel) << 101 << 1 << 55;
    QTest::newRow("sigWG_4 bass 5, byte 118") << int(BassBoost) << 118 << 1 << 5;
}

void TestInputEndToEnd::editReachesTheDeviceAsOneFrame()
{
    QFETCH(int, edit);
    QFETCH(int, byte);
    QFETCH(int, width);
    QFETCH(int, expected);

    step("connect and show the input page");
    QVERIFY(fixture->start());
    UIMNUVIRAMA *page = showInputPage();
    QVERIFY(page);
    QVERIFY(fixture->waitUntilSent());
    // Taken after the queue has drained, so the frames of connecting and showing the page stay
    // outside the count.
    const int mark = fixture->frameMark();

    step("edit");
    switch (edit) {
    case SubFrequency:
        typeAndReturn(page->findChild<QLineEdit *>(QStringLiteral("leSubFreq")), QStringLiteral("80"));
        break;
    case StripVolume:
        typeAndReturn(page->findChild<UIInputMixerItem *>(QStringLiteral("lyCH4"))
                          ->findChild<QLineEdit *>(QStringLiteral("leOutVol")),
                      QStringLiteral("-3.5"));
        break;
    case RightInputLevel:
        typeAndReturn(page->findChild<UIInputMixer *>(QStringLiteral("inputMixR"))
                          ->findChild<QLineEdit *>(QStringLiteral("leVal_11")),
                      QStringLiteral("55"));
        break;
    case BassBoost:
        QTest::mouseClick(page->findChild<UIEQSigLevel *>(QStringLiteral("sigWG_4"))
                              ->findChild<QPushButton *>(QStringLiteral("btnSigL_5")),
                          Qt::LeftButton);
        break;
    }

    step("one write of the item reaches the live group");
    QVERIFY(fixture->waitUntilSent());
    QTest::qWait(150);  // idle passes that would send more
    const QList<QByteArray> writes = fixture->writesSince(mark, Frame::MusicData);
    QCOMPARE(writes.size(), 1);
    const QByteArray &frame = writes.first();
    QCOMPARE(int(quint8(frame[Frame::groupAt])), 0);
    QCOMPARE(int(quint8(frame[Frame::channelAt])), 0);
    // The item number is the byte's offset divided by the item size. A two-byte value needs both
    // of its bytes in the same item for one frame to carry it.
    QCOMPARE(int(quint8(frame[Frame::dataIdAt])), byte / Frame::itemSize);
    QCOMPARE(int(quint8(frame[Frame::lengthAt])), Frame::itemSize);

    const MusicCh live = ProgramFixture::deviceMusic(0);
    const quint8 *bytes = live.bytes();
    // The shift binds tighter than the or, so the second byte becomes the high one: 53 | 2 << 8 =
    // 565.
    QCOMPARE(width == 2 ? bytes[byte] | bytes[byte + 1] << 8 : int(bytes[byte]), expected);
    // Held to the end of the function, so the program's record cannot change under the lock during
    // the whole-record compare. That compare also catches a stray change to some other byte on one
    // side only.
    const auto lock = gMac.lockRecords();
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(bytes), sizeof live),
             QByteArray(reinterpret_cast<const char *>(gMac.macRec.music[0].bytes()), sizeof live));
}

void TestInputEndToEnd::storedEffectOutsideTheListIsNeverSent()
{
    step("a device whose live effect the list has no entry for");
    QVERIFY(fixture->start([](EmulatedDevice &device) { device.group(0).music[0].nuviraEff = 9; }));
    QVERIFY(fixture->waitUntilSent());
    const int mark = fixture->frameMark();

    step("show the page in both languages");
    QVERIFY(showInputPage());
    // The language changes while the input page is up; leaving for page 1 and coming back shows it
    // again in the new language. The second round does the same for the way back to language 0.
    gMac.var.language = 1;
    fixture->showPage(1);
    fixture->showPage(0);
    gMac.var.language = 0;
    fixture->showPage(1);
    fixture->showPage(0);

    step("nothing was sent");
    QVERIFY(fixture->waitUntilSent());
    // A missing frame can only be shown by giving it time to turn up.
    QTest::qWait(200);
    QCOMPARE(fixture->writesSince(mark, Frame::MusicData).size(), 0);
    {
        // The inner block releases the lock before the device is read below.
        const auto lock = gMac.lockRecords();
        QCOMPARE(int(gMac.macRec.music[0].nuviraEff), 9);
    }
    QCOMPARE(int(ProgramFixture::deviceMusic(0).nuviraEff), 9);
}

QTEST_MAIN(TestInputEndToEnd)
#include "tst_input_end_to_end.moc"
