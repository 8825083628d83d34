/*
 * XORs the buffer in place with masks 0 to 255, repeating.
 */
#include "SceneScramble.h"

void scrambleSceneBytes(QByteArray &bytes)
{
    char *data = bytes.data();
    const int size = bytes.size();
    for (int i = 0; i < size; ++i)
        data[i] = char(quint8(data[i]) ^ quint8(i & 0xFF));
}
