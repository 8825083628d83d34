#pragma once

#include <QSharedMemory>
#include <QString>

// Keeps a second copy of the program from running: a shared-memory segment
// of one byte under a fixed key, held for the guard's life.
class SingleInstanceGuard final
{
    Q_DISABLE_COPY(SingleInstanceGuard)

public:
    explicit SingleInstanceGuard(const QString &key);

    // True when no other live process holds the key; the guard holds it
    // from then on.
    bool acquire();

private:
    QSharedMemory memory;
};
