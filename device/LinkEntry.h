#pragma once

#include <QtGlobal>

// One output's entry in the left/right link table.
struct LinkEntry
{
    int partner;    // the output that carries the partner speaker type
    quint8 linked;  // 1 while the output is linked
};
