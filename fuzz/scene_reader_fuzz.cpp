// Feeds any bytes to both scene readers as a plain document.
#include "device/FactoryData.h"
#include "device/MacData.h"
#include "scene/SceneLoader.h"
#include "scene/SceneReader.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QtGlobal>

#include <sanitizer/lsan_interface.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>

// Qt 5.15's JSON parser loses the earlier value of a key that an object
// repeats when that value is an array or an object ({"a":[1],"a":2}). Its
// inner frames have no names to match, and the leak checker's fast unwinder
// stops in Qt Core (which has no frame pointers), so this one call is wrapped
// instead: what the parse allocates is not counted as leaked, whatever the
// readers allocate is. It takes the place of Qt's own for the readers.
QJsonDocument QJsonDocument::fromJson(const QByteArray &json, QJsonParseError *error)
{
    using FromJson = QJsonDocument (*)(const QByteArray &, QJsonParseError *);
    static const auto qtFromJson =
        reinterpret_cast<FromJson>(dlsym(RTLD_NEXT, "_ZN13QJsonDocument8fromJsonERK10QByteArrayP15QJsonParseError"));
    if (!qtFromJson)
        std::abort();
    __lsan::ScopedDisabler parserLeaksAreQts;
    return qtFromJson(json, error);
}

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
    // The loader refuses a larger file before it reaches the readers.
    if (size > size_t(maxSceneFileSize))
        return -1;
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
