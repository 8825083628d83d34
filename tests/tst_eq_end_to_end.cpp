// An edit of the EQ page through the whole program to the emulated device.
#include "FrameBytes.h"
#include "ProgramFixture.h"

#include "device/FrameFormat.h"
#include "device/MacData.h"
#include "pages/eq/UIEQ.h"
#include "pages/eq/UIEQGraph.h"
#include "pages/eq/UIEQItem.h"
#include "pages/eq/UIEQPoint.h"
#include "ScreenHelpers.h"

#include <QLineEdit>
#include <QtTest>

// Each test starts a whole program with an emulated device, makes one edit with mouse or keys, and
// follows it through the shared records and the frames sent to the device's own copy.
class TestEqEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void committedGainReachesTheDeviceAsOneWrite();
    void bandDraggedOnTheGraphReachesTheDevice_data();
    void bandDraggedOnTheGraphReachesTheDevice();
};

void TestEqEndToEnd::committedGainReachesTheDeviceAsOneWrite()
{
    // Output and band differ, so a frame that swapped the two would be noticed.
    constexpr int output = 3;
    constexpr int band = 4;
    ProgramFixture program;
    QVERIFY(program.start());
    program.showPage(2);
    // Showing the page may send frames of its own. They must be out before the mark is taken, or
    // they would be counted as part of the edit.
    QVERIFY(program.waitUntilSent());
    const int mark = program.frameMark();

    UIEQItem row;
    row.setBand(band);
    row.setChannel(output);
    row.refresh();
    row.show();
    auto *gain = row.findChild<QLineEdit *>(QStringLiteral("leG"));
    QTest::mouseClick(gain, Qt::LeftButton);
    // The click selects the whole text, so the typed characters replace the old value instead of
    // being added to it.
    QTRY_COMPARE(gain->selectedText(), gain->text());
    QTest::keyClicks(gain, QStringLiteral("-4.5"));
    QTest::keyClick(gain, Qt::Key_Return);
    QVERIFY(program.waitUntilSent());

    EQBand written;
    {
        // The band is copied under the lock, and the braces release it before the checks.
        const auto lock = gMac.lockRecords();
        written = gMac.macRec.output[output].EQ[band];
    }
    // -4.5 dB is 600 - 45 = 555.
    QCOMPARE(int(written.gain), 555);
    const QList<QByteArray> writes = program.writesSince(mark, Frame::OutputData);
    QCOMPARE(writes.size(), 1);
    QCOMPARE(frameHead(writes.first()), (QList<int>{Frame::Write, 0, Frame::OutputData, output, band, Frame::itemSize}));
    // The payload is the band's record byte for byte, so the other fields of the band travel with
    // the gain.
    QCOMPARE(framePayload(writes.first()), QByteArray(reinterpret_cast<const char *>(&written), sizeof written));
    QVERIFY(program.writesSince(mark, Frame::MusicData).isEmpty());
    QVERIFY(program.writesSince(mark, Frame::SystemData).isEmpty());
    QCOMPARE(int(ProgramFixture::deviceOutput(0, output).EQ[band].gain), 555);
}

void TestEqEndToEnd::bandDraggedOnTheGraphReachesTheDevice_data()
{
    QTest::addColumn<bool>("linked");
    QTest::newRow("link off") << false;
    QTest::newRow("link on") << true;
}

void TestEqEndToEnd::bandDraggedOnTheGraphReachesTheDevice()
{
    QFETCH(bool, linked);
    constexpr int output = 3;
    constexpr int partner = 2;
    constexpr int band = 5;
    ProgramFixture program;
    QVERIFY(program.start());
    program.showPage(2);
    QVERIFY(program.waitUntilSent());
    gMac.var.curChannel = output;
    gMac.var.linkOn = linked ? 1 : 0;
    // The partner is entered in both rows; only the flags tell a linked pair from an unlinked one.
    gMac.var.linkTab[output] = {partner, quint8(linked ? 1 : 0)};
    UIEQ panel;
    panel.show();
    panel.retranslate();
    const int mark = program.frameMark();

    auto *graph = panel.findChild<UIEQGraph *>();
    // Marker names count from 1: band 5 is F_6.
    const QPoint from = graph->findChild<UIEQPoint *>(QStringLiteral("F_%1").arg(band + 1))->geometry().center();
    // Straight up from the marker to row 0, above the plot, so the gain stops at +12 dB, stored as
    // 720.
    const QPoint top(from.x(), 0);
    sendMouse(graph, QEvent::MouseButtonPress, from, graph->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton);
    // A move has no button of its own; the held left button is passed as the last argument.
    sendMouse(graph, QEvent::MouseMove, top, graph->mapToGlobal(top), Qt::NoButton, Qt::LeftButton);
    sendMouse(graph, QEvent::MouseButtonRelease, top, graph->mapToGlobal(top), Qt::LeftButton, Qt::NoButton);
    QVERIFY(program.waitUntilSent());

    EQBand written;
    {
        const auto lock = gMac.lockRecords();
        written = gMac.macRec.output[output].EQ[band];
    }
    QCOMPARE(int(written.gain), 720);
    const QByteArray item(reinterpret_cast<const char *>(&written), sizeof written);
    // The outputs in order: the partner's item first.
    QList<QList<int>> heads = {{Frame::Write, 0, Frame::OutputData, output, band, Frame::itemSize}};
    // Partner 2 comes before output 3, and both frames carry the same item.
    if (linked)
        heads.prepend({Frame::Write, 0, Frame::OutputData, partner, band, Frame::itemSize});
    const QList<QByteArray> writes = program.writesSince(mark, Frame::OutputData);
    QCOMPARE(frameHeads(writes), heads);
    for (const QByteArray &write : writes)
        QCOMPARE(framePayload(write), item);
    QCOMPARE(int(ProgramFixture::deviceOutput(0, output).EQ[band].gain), 720);
    // Without the link the partner keeps its 0 dB, stored as 600.
    QCOMPARE(int(ProgramFixture::deviceOutput(0, partner).EQ[band].gain), linked ? 720 : 600);
    // gMac outlives the test row, so the link is taken back.
    gMac.var.linkOn = 0;
    gMac.var.linkTab[output] = {};
}

QTEST_MAIN(TestEqEndToEnd)
#include "tst_eq_end_to_end.moc"
