/*
 * Tracks one outcome by remembering the queue id of the write's last frame: starting computes it,
 * answered entries are compared with it, and an interruption replaces Writing only, so a finished
 * result stays as it is.
 */
#include "WholeMachineWrite.h"

#include "LogCategories.h"
#include "MacData.h"
#include "SendQueue.h"
#include "WholeMachineExport.h"

void beginWholeMachineWriteLocked()
{
    MacVar &var = gMac.var;
    // Relies on consecutive queue ids: first id 10 with 5 entries gives 14.
    var.wholeWriteLastId = var.sendListFirstId + quint64(sendListSizeLocked()) - 1;
    var.wholeWriteOutcome = WholeWriteOutcome::Writing;
}

void noteEntryAnsweredLocked(quint64 id)
{
    MacVar &var = gMac.var;
    if (var.wholeWriteOutcome == WholeWriteOutcome::Writing && id == var.wholeWriteLastId)
        var.wholeWriteOutcome = WholeWriteOutcome::Written;
}

void interruptWholeMachineTransfersLocked()
{
    interruptWholeMachineReadLocked();
    MacVar &var = gMac.var;
    if (var.wholeWriteOutcome != WholeWriteOutcome::Writing)
        return;
    var.wholeWriteOutcome = WholeWriteOutcome::Interrupted;
    qCWarning(lcLink).noquote() << "整机数据写入中断";
}

void interruptWholeMachineTransfers()
{
    const auto lock = gMac.lockRecords();
    interruptWholeMachineTransfersLocked();
}

WholeWriteOutcome wholeWriteOutcome()
{
    return gMac.var.wholeWriteOutcome;
}
