#include "SceneDocumentCheck.h"

#include "device/LogCategories.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <string>
#include <unordered_set>
#include <vector>

namespace {

// The keys of every object still open, innermost last. Keys are compared as
// rapidjson decodes them (escapes undone), as Qt compares them.
class RepeatedKeyFinder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, RepeatedKeyFinder>
{
public:
    bool StartObject()
    {
        openObjects.emplace_back();
        return true;
    }

    bool Key(const char *key, rapidjson::SizeType length, bool)
    {
        if (openObjects.back().emplace(key, length).second)
            return true;
        repeated = true;
        return false;
    }

    bool EndObject(rapidjson::SizeType)
    {
        openObjects.pop_back();
        return true;
    }

    bool repeated = false;

private:
    std::vector<std::unordered_set<std::string>> openObjects;
};

} // namespace

bool sceneDocumentParsable(const QByteArray &plain)
{
    if (plain.size() > maxSceneFileSize) {
        qCWarning(lcScene).noquote() << "scene document refused, larger than" << maxSceneFileSize << "bytes";
        return false;
    }
    rapidjson::MemoryStream bytes(plain.constData(), size_t(plain.size()));
    RepeatedKeyFinder finder;
    rapidjson::Reader reader;
    const rapidjson::ParseResult result =
        reader.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(bytes, finder);
    if (finder.repeated) {
        qCWarning(lcScene).noquote() << "scene document refused: an object repeats a key at" << result.Offset();
        return false;
    }
    if (result.IsError()) {
        qCWarning(lcScene).noquote() << "scene document refused:" << rapidjson::GetParseError_En(result.Code()) << "at"
                                     << result.Offset();
        return false;
    }
    return true;
}
