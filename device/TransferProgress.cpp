#include "TransferProgress.h"

#include "MacData.h"
#include "SendQueue.h"

void startTransferProgress()
{
    MacVar &var = gMac.var;
    if (var.usbConnected)
        var.progressShown = 1;
    var.sendTotal = sendListSize();
}
