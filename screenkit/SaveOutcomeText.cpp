/*
 * Words the result of a save or an export for the user.
 */
#include "SaveOutcomeText.h"

#include "LanguagePairs.h"

QString saveOutcomeText(bool saved)
{
    // Two calls, so that each literal stands directly inside translateText().
    return saved ? translateText(QStringLiteral("保存成功！")) : translateText(QStringLiteral("保存失败！"));
}

QString wholeExportOutcomeText(WholeExportOutcome outcome)
{
    switch (outcome) {
    case WholeExportOutcome::Written:
        return saveOutcomeText(true);
    case WholeExportOutcome::Failed:
    case WholeExportOutcome::Interrupted:
        return saveOutcomeText(false);
    // Without a final result there is nothing to report, and the text is empty.
    case WholeExportOutcome::None:
    case WholeExportOutcome::Reading:
        break;
    }
    return QString();
}
