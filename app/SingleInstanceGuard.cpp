#include "SingleInstanceGuard.h"

SingleInstanceGuard::SingleInstanceGuard(const QString &key)
    : memory(key)
{
}

bool SingleInstanceGuard::acquire()
{
#ifdef Q_OS_UNIX
    // A process that was killed leaves its segment behind with no one
    // attached; detaching as its last user removes it. A live holder stays
    // attached, so its segment survives and the create below fails.
    if (memory.attach())
        memory.detach();
#endif
    return memory.create(1);
}
