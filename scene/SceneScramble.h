#pragma once

#include <QByteArray>

// Turns a scene document into its on-disk bytes and back: every byte is
// XORed with the low 8 bits of its offset. Its own inverse; the length never
// changes.
void scrambleSceneBytes(QByteArray &bytes);
