#include "WholeMachineExport.h"

#include "FrameFormat.h"
#include "LogCategories.h"
#include "MacData.h"

#include <thread>

#ifdef Q_OS_LINUX
#include <pthread.h>
#endif

namespace {

// Set once at start, before the workers run.
WholeFileWriter wholeFileWriter = nullptr;

// Whether this thread hands export files aside.
thread_local bool writesAside = false;

// The reads begun, so that a file written aside reports its outcome only
// while no later export has begun. Guarded by gMac's record lock.
quint64 wholeReadsBegun = 0;

// The thread writing an export file handed aside, joined before the next
// one starts and when the USB worker ends; only the thread that writes
// exports aside touches it.
std::thread exportWriter;

int blockIndex(int dataType, int group, int channel)
{
    const int groups = gMac.userGroupMax;
    const int musics = gMac.musicMaxCh;
    const int outputs = gMac.OutMaxCh;
    if (group < 1 || group > groups)
        return -1;
    const int g = group - 1;
    switch (dataType) {
    case Frame::SystemData:
        return g;
    case Frame::MusicData:
        return channel >= 0 && channel < musics ? groups + g * musics + channel : -1;
    case Frame::OutputData:
        return channel >= 0 && channel < outputs ? groups * (1 + musics) + g * outputs + channel : -1;
    default:
        return -1;
    }
}

// The image is taken under the record lock by the writer. `read` is the
// number of the read whose file this is.
void writeWholeExport(const QString &fileName, quint64 read)
{
    const bool written = wholeFileWriter && wholeFileWriter(fileName);
    const auto lock = gMac.lockRecords();
    if (read == wholeReadsBegun)
        gMac.var.wholeExportOutcome = written ? WholeExportOutcome::Written : WholeExportOutcome::Failed;
}

void writeWholeExportAside(const QString &fileName, quint64 read)
{
#ifdef Q_OS_LINUX
    // Named apart from the USB worker that starts it.
    pthread_setname_np(pthread_self(), "wholeExport");
#endif
    writeWholeExport(fileName, read);
}

} // namespace

void setWholeFileWriter(WholeFileWriter writer)
{
    wholeFileWriter = writer;
}

int wholeBlockCount()
{
    return gMac.userGroupMax * (1 + gMac.musicMaxCh + gMac.OutMaxCh);
}

void beginWholeMachineReadLocked()
{
    MacVar &var = gMac.var;
    var.wholeBlocksArrived = QBitArray(wholeBlockCount());
    var.wholeExportOutcome = WholeExportOutcome::Reading;
    var.wholeReadActive = 1;
    ++wholeReadsBegun;
}

void noteWholeBlockLocked(int dataType, int group, int channel)
{
    MacVar &var = gMac.var;
    const int index = blockIndex(dataType, group, channel);
    if (var.wholeReadActive && index >= 0 && index < var.wholeBlocksArrived.size())
        var.wholeBlocksArrived.setBit(index);
}

bool isLastWholeBlock(int group, int dataType, int channel, int dataId)
{
    return group == gMac.userGroupMax && dataType == Frame::OutputData && channel == gMac.OutMaxCh - 1
        && dataId == Frame::wholeChannelId;
}

void finishWholeMachineRead()
{
    qCDebug(lcLink).noquote() << "读取整机文件同步完成！";
    QString fileName;
    bool complete = false;
    quint64 read = 0;
    {
        const auto lock = gMac.lockRecords();
        complete = gMac.var.wholeBlocksArrived.count(true) == wholeBlockCount();
        fileName = gMac.var.wholeFileName;
        read = wholeReadsBegun;
    }
    if (!complete) {
        qCWarning(lcLink).noquote() << "整机数据读取不完整，不写文件";
        gMac.var.wholeExportOutcome = WholeExportOutcome::Failed;
        return;
    }
    if (!writesAside) {
        writeWholeExport(fileName, read);
        return;
    }
    waitForWholeExportWrite();
    exportWriter = std::thread(writeWholeExportAside, fileName, read);
}

void writeWholeExportsAside()
{
    writesAside = true;
}

void waitForWholeExportWrite()
{
    if (exportWriter.joinable())
        exportWriter.join();
}

void interruptWholeMachineReadLocked()
{
    MacVar &var = gMac.var;
    if (!var.wholeReadActive)
        return;
    var.wholeReadActive = 0;
    var.wholeExportOutcome = WholeExportOutcome::Interrupted;
    qCWarning(lcLink).noquote() << "整机文件读取中断";
}

void interruptWholeMachineRead()
{
    const auto lock = gMac.lockRecords();
    interruptWholeMachineReadLocked();
}

WholeExportOutcome wholeExportOutcome()
{
    return gMac.var.wholeExportOutcome;
}
