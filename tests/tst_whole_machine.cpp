/*
 * Exports all groups of an emulated device to a file and writes such a file back to a device,
 * comparing the blocks byte for byte. Commands queue their frames, and drain() on a LoopbackLink
 * carries them to the EmulatedDevice and the answers back into gMac. The queue and gMac are shared
 * by every link, so the link state is reset before each test and again when one test changes from
 * a source device to the target.
 */
#include "LinkReset.h"
#include "LoopbackLink.h"
#include "RecordBytes.h"

#include "device/DeviceCommands.h"
#include "device/WholeMachineExport.h"
#include "scene/SceneApply.h"
#include "scene/SceneReader.h"
#include "scene/SceneScramble.h"
#include "scene/SceneWriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

using Fault = EmulatedDevice::Fault;
// Lets the enum serve as a test data column, as addColumn<Fault> and QFETCH need. The macro has to
// stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(EmulatedDevice::Fault)

namespace {

// Distinct names, music channel 0 and outputs 0..11 in every group.
void fillDevice(EmulatedDevice &device)
{
    for (int g = 0; g < EmulatedDevice::groupCount; ++g) {
        EmulatedGroup &group = device.group(g);
        std::memcpy(group.music[0].bytes(), patternBlock(120, 17 * g + 3).constData(), 120);
        // The seeds keep all outputs apart: group 1 uses 19 to 30 and group 2 starts at 38, so a
        // block stored under the wrong group or channel is noticed.
        for (int ch = 0; ch < 12; ++ch)
            std::memcpy(group.output[ch].bytes(), patternBlock(296, 19 * g + ch).constData(), 296);
        std::memset(group.name, 0, sizeof group.name);
        // Copies the seven visible characters only; the zeros set just before fill the rest, which
        // the 16-byte comparisons include.
        std::memcpy(group.name, QByteArray("Group ").append(char('0' + g)).constData(), 7);
    }
}

// Reads a whole-machine file back into wholeFile through the scene reader.
bool readBack(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray plain = file.readAll();
    // The file is scrambled on disk; the same function turns it back into the plain bytes that
    // readWholeScene takes.
    scrambleSceneBytes(plain);
    return readWholeScene(plain);
}

} // namespace

class TestWholeMachine : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void exportWritesTheDevicesGroups();
    void refusedBlockFailsTheExport_data();
    void refusedBlockFailsTheExport();
    void writingAFileFillsTheDevice();

private:
    // Sets the file name under the records lock, which the inner block releases before the export
    // starts, then runs the link until the export is through. A failed QVERIFY leaves only this
    // helper, not the test that called it.
    void exportTo(const QString &fileName)
    {
        {
            const auto lock = gMac.lockRecords();
            gMac.var.wholeFileName = fileName;
        }
        readWholeMachine();
        QVERIFY(link->drain());
    }

    QTemporaryDir dir;
    Loopback loopback;
    EmulatedDevice *device = nullptr;
    LoopbackLink *link = nullptr;
};

// The loopback owns device and link, so both pointers must be fetched again after its reset.
void TestWholeMachine::init()
{
    resetLinkState();
    setWholeFileWriter(writeWholeSceneFile);
    loopback.reset();
    device = loopback.device.get();
    link = loopback.link.get();
    fillDevice(*device);
}

void TestWholeMachine::exportWritesTheDevicesGroups()
{
    const QString fileName = dir.filePath("export.tvk55a");
    exportTo(fileName);
    // Matches 14 frames, one name, one music channel and twelve outputs, for each of the groups 1
    // to 6: 6 * 14 = 84.
    QCOMPARE(link->sent.size(), 84);
    QCOMPARE(wholeExportOutcome(), WholeExportOutcome::Written);
    QCOMPARE(int(gMac.var.wholeReadActive), 0);

    // What the file holds, not what the image kept in memory.
    for (SceneGroup &group : gMac.var.wholeFile.groups)
        group = SceneGroup{};
    QVERIFY(readBack(fileName));
    for (int g = 1; g <= 6; ++g) {
        const SceneGroup &group = gMac.var.wholeFile.groups[g];
        QCOMPARE(bytesOf(group.groupName, 16), bytesOf(device->group(g).name, 16));
        QCOMPARE(bytesOf(group.music[0], 120), bytesOf(device->group(g).music[0].bytes(), 120));
        for (int ch = 0; ch < 12; ++ch)
            QCOMPARE(bytesOf(group.output[ch], 296), bytesOf(device->group(g).output[ch].bytes(), 296));
    }
}

void TestWholeMachine::refusedBlockFailsTheExport_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("dataType");
    QTest::addColumn<int>("channel");
    // Data type 3 is a music block and 4 an output block. The rows hit the first group, the
    // middle, and group 6 with channel 11, the last block, where nothing follows that could still
    // stop the file from being written.
    QTest::newRow("wrong length in the middle") << Fault::WrongLength << 3 << 4 << 5;
    QTest::newRow("wrong length of a music channel") << Fault::WrongLength << 1 << 3 << 0;
    QTest::newRow("wrong length of the last block") << Fault::WrongLength << 6 << 4 << 11;
    QTest::newRow("error reply to the last block") << Fault::ErrorAnswer << 6 << 4 << 11;
}

void TestWholeMachine::refusedBlockFailsTheExport()
{
    QFETCH(Fault, fault);
    QFETCH(int, group);
    QFETCH(int, dataType);
    QFETCH(int, channel);
    device->addFault(fault, EmulatedDevice::FrameMatch{group, dataType, channel, 119});
    const QString fileName = dir.filePath("refused.tvk55a");
    exportTo(fileName);
    QCOMPARE(wholeExportOutcome(), WholeExportOutcome::Failed);
    // The export also counts as finished after a failure, and no partial file is left behind.
    QCOMPARE(int(gMac.var.wholeReadActive), 0);
    QVERIFY(!QFile::exists(fileName));
}

void TestWholeMachine::writingAFileFillsTheDevice()
{
    // A file made from a device whose groups differ from this one's.
    EmulatedDevice source;
    fillDevice(source);
    for (int g = 0; g < EmulatedDevice::groupCount; ++g) {
        // Both devices come from the same fillDevice, so without these changes the comparisons
        // would pass with nothing written. Group 1, for example, gets volume 101 and the name
        // "broup 1".
        source.group(g).output[3].volume = quint16(100 + g);
        source.group(g).name[0] = char('a' + g);
    }
    std::memcpy(source.system().bytes(), patternBlock(48, 9).constData(), 48);
    LoopbackLink sourceLink(source);
    // The source is synchronised before its export, because group 0 and the system block are
    // compared at the end as well.
    syncInitList();
    QVERIFY(sourceLink.drain());
    const QString fileName = dir.filePath("source.tvk55a");
    {
        const auto lock = gMac.lockRecords();
        gMac.var.wholeFileName = fileName;
    }
    readWholeMachine();
    QVERIFY(sourceLink.drain());
    QCOMPARE(wholeExportOutcome(), WholeExportOutcome::Written);

    // Drops the link state left by the source, so what reaches the target can only come from the
    // file.
    resetLinkState();
    QVERIFY(readBack(fileName));
    applyWholeScene();
    QVERIFY(link->drain());
    QCOMPARE(link->sent.size(), 104);
    for (int g = 0; g <= 6; ++g) {
        if (g > 0)
            QCOMPARE(bytesOf(device->group(g).name, 16), bytesOf(source.group(g).name, 16));
        QCOMPARE(bytesOf(device->group(g).music[0].bytes(), 120), bytesOf(source.group(g).music[0].bytes(), 120));
        for (int ch = 0; ch < 12; ++ch)
            QCOMPARE(bytesOf(device->group(g).output[ch].bytes(), 296), bytesOf(source.group(g).output[ch].bytes(), 296));
    }
    QCOMPARE(bytesOf(device->system().bytes(), 48), patternBlock(48, 9));
    // An idle pass after the write must add no frame: the count stays at 104.
    QVERIFY(link->idlePass());
    QCOMPARE(link->sent.size(), 104);
}

// No widgets are used, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestWholeMachine)
#include "tst_whole_machine.moc"
