// Writes the seed corpus of scene_reader_fuzz into the folder given: plain
// documents as the writers write them, and a few small ones.
#include "device/FactoryData.h"
#include "device/MacData.h"
#include "scene/SceneScramble.h"
#include "scene/SceneWriter.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>

#include <cstdio>
#include <cstring>

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The writers write scrambled files; the fuzzer wants the plain document.
bool unscrambleInPlace(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    file.close();
    scrambleSceneBytes(bytes);
    return writeFile(path, bytes);
}

void discardLog(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    qInstallMessageHandler(discardLog);
    const QDir corpus(QString::fromLocal8Bit(argv[1]));
    resetMacData();
    const char name[16] = "\xd7\xe9\x31";  // GBK text, zero-padded
    std::memcpy(gMac.macRec.groupName[0], name, sizeof name);
    gMac.var.noteArr[0] = QStringLiteral("FL \"tweeter\"");

    const QString single = corpus.filePath(QStringLiteral("written-single.json"));
    const QString whole = corpus.filePath(QStringLiteral("written-whole.json"));
    bool ok = writeSingleSceneFile(single) && unscrambleInPlace(single);
    ok = ok && writeWholeSceneFile(whole) && unscrambleInPlace(whole);

    const char *const small[] = {
        R"({"data":{"group_name":[],"music":{},"output":{}}})",
        R"({"fileType":"complete","system":[1,2],"data":[{"group_name":[65,0],"music":{"music":[[1,256,-1,1.5]]},"output":{"output":[[],"x"]}}]})",
        R"({"data_info":{"noteArr":["a",5],"noteCar":"c","data_head_data":94.5},"com":{"company_brand":"b"},"client":3})",
        // Two keys that Qt's parser takes as one: an unpaired surrogate and U+FFFD.
        "\xEF\xBB\xBF{\"data_info\":{\"\\ud800\":[1],\"\xEF\xBF\xBD\":2},\"data\":{}}",
    };
    int index = 0;
    for (const char *document : small)
        ok = ok && writeFile(corpus.filePath(QStringLiteral("small-%1.json").arg(index++)), document);
    if (!ok)
        std::fprintf(stderr, "could not write the seeds into %s\n", argv[1]);
    return ok ? 0 : 1;
}
