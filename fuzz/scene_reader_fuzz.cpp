// Feeds any bytes to both scene readers as a plain document.
#include "device/FactoryData.h"
#include "device/MacData.h"
#include "scene/SceneReader.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void discardLog(QtMsgType, const QMessageLogContext &, const QString &) {}

bool groupCountsInRange(const SceneGroup &group)
{
    return group.musicCount >= 0 && group.musicCount <= SceneGroup::entryCount && group.outputCount >= 0
        && group.outputCount <= SceneGroup::entryCount;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler(discardLog);  // the readers log every step
    resetMacData();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray plain(reinterpret_cast<const char *>(data), int(size));
    if (readSingleScene(plain) && !groupCountsInRange(gMac.var.singleFile.group))
        std::abort();
    if (readWholeScene(plain)) {
        const SceneWhole &whole = gMac.var.wholeFile;
        if (whole.maxGroup != SceneWhole::fileGroupCount)
            std::abort();
        for (const SceneGroup &group : whole.groups) {
            if (!groupCountsInRange(group))
                std::abort();
        }
    }
    return 0;
}
