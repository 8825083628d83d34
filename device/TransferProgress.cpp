#include "TransferProgress.h"

#include "MacData.h"
#include "SendQueue.h"

TransferStart startTransferProgress()
{
    MacVar &var = gMac.var;
    if (!var.usbConnected) {
        var.sendTotal = sendListSize();
        return TransferStart::NoDevice;
    }
    // The flag first: a frame answered after the queue is read below is
    // reported, one answered before it is not counted.
    var.progressShown = 1;
    var.sendTotal = sendListSize();
    if (var.sendTotal != 0)
        return TransferStart::Running;
    var.progressShown = 0;
    return TransferStart::AlreadyOver;
}
