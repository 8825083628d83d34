#pragma once

#include <QString>

// What killed instances of the program leave behind: the System V segment
// and semaphore of their single-instance guard. A key is made of its key
// file's inode, and a disk's /tmp gives a deleted file's inode to the next
// new file, whose key then meets the leftover and refuses that start.

// Removes the System V objects keyed by the files in `folder`, which only
// instances already ended used.
void removeGuardObjects(const QString &folder);

// A folder template for the instances' TMPDIR: on a tmpfs a new file gets a
// new inode, so their keys meet none of the objects that other programs left
// behind in the machine's /tmp.
QString scratchTemplate(const QString &name);
