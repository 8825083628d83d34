#include "SingleInstanceGuard.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// The key of `product`'s guard for the user running this process.
QString userKey(const QString &product)
{
#ifdef Q_OS_UNIX
    // System V keys are machine-wide, and a segment of another user's
    // instance is one this user may neither attach nor replace.
    return product + QStringLiteral("-%1").arg(::getuid());
#else
    // A Windows session has shared memory of its own.
    return product;
#endif
}

} // namespace

SingleInstanceGuard::SingleInstanceGuard(const QString &product)
    : memory(userKey(product))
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
