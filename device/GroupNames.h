#pragma once

#include <QByteArray>
#include <QString>

// A user group's name as the device keeps it: at most 16 bytes of its
// GB2312 form, zero-filled.

// The GB2312 bytes of `name`, as many whole characters as fit in the 16
// name bytes (a character the codec cannot hold becomes its replacement).
QByteArray groupNameBytes(const QString &name);

// Stores `name` as the name of `group` (0..20) in the working record: its
// bytes, zero-filled, and as text those bytes decoded back, so the text is
// what the device will show. Returns that text; an invalid group stores
// nothing and returns an empty text.
QString storeGroupName(int group, const QString &name);
QString storeGroupNameLocked(int group, const QString &name);

// The stored name of `group` as text (empty for a group without one or an
// invalid group), read under the record lock.
QString storedGroupName(int group);
