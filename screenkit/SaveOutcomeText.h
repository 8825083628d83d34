#pragma once

#include "device/WholeExportOutcome.h"

#include <QString>

// What the user is told when a scene save or a whole-machine export ends:
// "保存成功！" or "保存失败！", translated.
QString saveOutcomeText(bool saved);

// The same for an export by its outcome; empty while the groups are still
// being read, or when no export ran.
QString wholeExportOutcomeText(WholeExportOutcome outcome);
