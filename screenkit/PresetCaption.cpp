/*
 * Prefers a group's stored name and otherwise translates a numbered default at each call.
 */
#include "PresetCaption.h"

#include "LanguagePairs.h"

namespace {

const char *const presetTexts[] = {langText("预置1"), langText("预置2"), langText("预置3"),
                                   langText("预置4"), langText("预置5"), langText("预置6")};
constexpr int groupCount = int(sizeof presetTexts / sizeof presetTexts[0]);

} // namespace

QString presetCaption(int group, const QString &storedName)
{
    if (!storedName.isEmpty())
        return storedName;
    // Groups count from 1 and the table from 0: 6 gives index 5, while 0 and 7 give index 0.
    const int index = group >= 1 && group <= groupCount ? group - 1 : 0;
    return translateText(QString::fromUtf8(presetTexts[index]));
}
