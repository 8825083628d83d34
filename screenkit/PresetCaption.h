#pragma once

#include <QString>

// The caption of user group `group` (1..6) wherever a screen names the
// groups: its stored name as it stands, in either language, or "预置<n>" in
// the current language for a group without a name (and for a group outside
// 1..6, "预置1").
QString presetCaption(int group, const QString &storedName);
