// Feeds any bytes to both scene readers as a plain document, and checks that
// Qt's parser holds every member of a document the check passes: a repeated
// key that Qt merges leaks its earlier value.
#include "device/FactoryData.h"
#include "device/MacData.h"
#include "scene/SceneDocumentCheck.h"
#include "scene/SceneReader.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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

// The members a well-formed JSON text names: its strings followed by a colon.
// Counted on the text alone, apart from the check's own scan.
int membersNamedIn(const QByteArray &text)
{
    int members = 0;
    bool inString = false;
    for (int i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (!inString) {
            inString = c == '"';
        } else if (c == '\\') {
            ++i;
        } else if (c == '"') {
            inString = false;
            int next = i + 1;
            while (next < text.size() && QByteArray(" \t\n\r").contains(text.at(next)))
                ++next;
            if (next < text.size() && text.at(next) == ':')
                ++members;
        }
    }
    return members;
}

// Qt refuses nesting deeper than 1024, so the recursion stays shallow.
int membersHeldIn(const QJsonValue &value)
{
    int members = 0;
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        members += object.size();
        for (const QJsonValue &member : object)
            members += membersHeldIn(member);
    } else if (value.isArray()) {
        for (const QJsonValue &element : value.toArray())
            members += membersHeldIn(element);
    }
    return members;
}

void checkQtHoldsEveryMember(const QByteArray &plain)
{
    if (!sceneDocumentParsable(plain))
        return;
    const QJsonDocument document = QJsonDocument::fromJson(plain);
    if (document.isNull())
        return;  // nested deeper than Qt goes, or no object or array at the top
    const QJsonValue top = document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
    if (membersHeldIn(top) != membersNamedIn(plain))
        std::abort();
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
    checkQtHoldsEveryMember(plain);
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
