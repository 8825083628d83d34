/*
 * Checks how sendChangedData turns the differences between gMac.macRec, which the tests edit, and
 * gMac.sentRec, the record of what has gone out, into frames on the send list. Each test starts
 * from reset records, an empty list and a lowered queuedFlag, edits macRec directly, runs a pass
 * and inspects the queue. A pass with true queues the changed items and brings sentRec level; with
 * false it only brings sentRec level. The last test runs passes against a second thread that edits
 * under the record lock.
 */
#include "FrameBytes.h"
#include "RecordBytes.h"

#include "device/ChangeDetection.h"
#include "device/FactoryData.h"
#include "device/MacData.h"
#include "device/SendQueue.h"

#include <QtTest>

#include <atomic>
#include <thread>

class TestChangeDetection : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void noChangeQueuesNothing();
    void oneEditOneFrame();
    void repeatedEditsLeaveAsOneFrame();
    void undoneEditSendsNothing();
    void systemItemsFirstThenMusicThenOutputs();
    void catchingUpWithoutSending();
    void uncoveredBytesAreNeverSent();
    void fewerBandsKeepTheBlockIds();
    void anEditMadeInOneHoldLeavesInOnePass();

private:
    // Reduces the queued frames to number lists, so that order and addressing compare in one step.
    // For music and outputs the fourth number is the channel and the fifth the item; for system
    // frames the item stands fourth.
    static QList<QList<int>> queuedHeads() { return frameHeads(gMac.var.sendList); }
};

void TestChangeDetection::init()
{
    resetMacData();
    clearSendList();
    gMac.var.queuedFlag = 0;
}

void TestChangeDetection::noChangeQueuesNothing()
{
    const QByteArray sent = recordBytes(gMac.sentRec);
    sendChangedData(true);
    QCOMPARE(sendListSize(), 0);
    QCOMPARE(recordBytes(gMac.sentRec), sent);
    QCOMPARE(int(gMac.var.queuedFlag), 0);
    // A pass with nothing to send must not lower a flag that is already up.
    gMac.var.queuedFlag = 1;
    sendChangedData(true);
    QCOMPARE(int(gMac.var.queuedFlag), 1);
}

void TestChangeDetection::oneEditOneFrame()
{
    gMac.macRec.output[3].EQ[5].gain = 655;
    sendChangedData(true);
    QCOMPARE(int(gMac.var.queuedFlag), 1);
    QCOMPARE(sendListSize(), 1);
    const QByteArray band(reinterpret_cast<const char *>(&gMac.macRec.output[3].EQ[5]), 8);
    QCOMPARE(gMac.var.sendList.first().toHex(' '), deviceFrame(0xA1, 0, 4, 3, 5, band).toHex(' '));
    QCOMPARE(recordBytes(gMac.sentRec), recordBytes(gMac.macRec));

    // Emptying the list leaves sentRec alone, so the second pass finds no difference.
    clearSendList();
    sendChangedData(true);
    QCOMPARE(sendListSize(), 0);
}

void TestChangeDetection::repeatedEditsLeaveAsOneFrame()
{
    for (quint16 volume : {610, 620, 633})
        gMac.macRec.output[0].volume = volume;
    gMac.macRec.output[0].phaseFlg = 1;  // same item 31
    sendChangedData(true);
    QCOMPARE(queuedHeads(), (QList<QList<int>>{{0xA1, 0, 4, 0, 31, 8}}));
    const QByteArray payload = framePayload(gMac.var.sendList.first());
    QCOMPARE(int(quint8(payload[1])), 1);
    // The low byte comes first: 633 is 0x0279, sent as 0x79 and then 0x02.
    QCOMPARE(int(quint8(payload[2]) | quint8(payload[3]) << 8), 633);
}

void TestChangeDetection::undoneEditSendsNothing()
{
    const quint16 gain = gMac.macRec.output[1].EQ[0].gain;
    gMac.macRec.output[1].EQ[0].gain = gain + 10;
    gMac.macRec.output[1].EQ[0].gain = gain;
    sendChangedData(true);
    QCOMPARE(sendListSize(), 0);
}

void TestChangeDetection::systemItemsFirstThenMusicThenOutputs()
{
    // The edits are made in roughly the reverse of the expected order, so the order can only come
    // from the pass. Items are 8 bytes wide: byte 252 of an output is in item 252 / 8 = 31, and
    // byte 40 of the system record is in item 40 / 8 + 4 = 9.
    gMac.macRec.output[7].delay = 100;          // bytes 252..253: item 31
    gMac.macRec.output[2].EQ[30].type = 1;      // item 30
    gMac.macRec.music[0].subFreq = 80;          // bytes 106..107: item 13
    gMac.macRec.system.srcLevel[0] = 10;        // byte 40: item 9
    gMac.macRec.system.masterVolume = 12;       // byte 8: item 5
    gMac.macRec.music[0].nuvira[0].volume += 1; // item 0
    sendChangedData(true);
    const QList<QList<int>> expected{
        {0xA1, 0, 9, 5, 0, 8}, {0xA1, 0, 9, 9, 0, 8},  {0xA1, 0, 3, 0, 0, 8},
        {0xA1, 0, 3, 0, 13, 8}, {0xA1, 0, 4, 2, 30, 8}, {0xA1, 0, 4, 7, 31, 8},
    };
    QCOMPARE(queuedHeads(), expected);
}

void TestChangeDetection::catchingUpWithoutSending()
{
    gMac.macRec.output[11].EQ[3].freq = 1234;
    gMac.macRec.system.mainSource = 3;
    gMac.macRec.music[0].loud[3][1] = 9;
    sendChangedData(false);
    QCOMPARE(sendListSize(), 0);
    QCOMPARE(int(gMac.var.queuedFlag), 0);
    QCOMPARE(recordBytes(gMac.sentRec), recordBytes(gMac.macRec));
    sendChangedData(true);
    QCOMPARE(sendListSize(), 0);
}

void TestChangeDetection::uncoveredBytesAreNeverSent()
{
    gMac.macRec.music[1].subFreq = 99;
    for (int output = 12; output < 16; ++output)
        gMac.macRec.output[output].volume = 1;
    gMac.macRec.spareCh[0][0] = 1;
    gMac.macRec.groupName[2][0] = 'A';
    gMac.macRec.softPassword[0] = '1';
    sendChangedData(true);
    QCOMPARE(sendListSize(), 0);
}

void TestChangeDetection::fewerBandsKeepTheBlockIds()
{
    // With 20 bands in use, band 25 is skipped, but encByte keeps item 36 instead of moving down
    // by the 11 unused bands.
    gMac.EQMax = 20;
    gMac.macRec.output[4].EQ[25].gain = 700;
    gMac.macRec.output[4].encByte = 'x';
    sendChangedData(true);
    QCOMPARE(queuedHeads(), (QList<QList<int>>{{0xA1, 0, 4, 4, 36, 8}}));
}

// A multi-field edit (here the first and the last item a pass looks at) is
// made in one hold of the record lock while passes run: no pass may send
// one half of it and the other half a pass later.
void TestChangeDetection::anEditMadeInOneHoldLeavesInOnePass()
{
    // Both fields start equal in both records, so a later difference in sentRec can only be a
    // split edit.
    for (MacRec *rec : {&gMac.macRec, &gMac.sentRec})
        rec->system.mainSource = rec->output[11].encByte = 0;
    std::atomic<bool> editing{true};
    std::thread editor([&editing] {
        for (quint8 value = 1; editing; ++value) {
            const auto lock = gMac.lockRecords();
            gMac.macRec.system.mainSource = value;
            gMac.macRec.output[11].encByte = value;
        }
    });
    int halves = 0;
    // The loop ends on a mismatch instead of returning, because the editor thread must be joined
    // before the test leaves; destroying a joinable std::thread terminates the program.
    for (int pass = 0; pass < 2000 && halves == 0; ++pass) {
        sendChangedData(true);
        const auto lock = gMac.lockRecords();
        if (gMac.sentRec.system.mainSource != gMac.sentRec.output[11].encByte)
            ++halves;
        clearSendListLocked();
    }
    editing = false;
    editor.join();
    QCOMPARE(halves, 0);
}

QTEST_GUILESS_MAIN(TestChangeDetection)
#include "tst_change_detection.moc"
