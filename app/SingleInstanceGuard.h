#pragma once

#include <QSharedMemory>
#include <QString>

// Keeps a second copy of the program from running for the same user: a
// shared-memory segment of one byte, held for the guard's life. Each user has
// a guard of their own, as each Windows session has: another user's instance
// never refuses a start.
class SingleInstanceGuard final
{
    Q_DISABLE_COPY(SingleInstanceGuard)

public:
    explicit SingleInstanceGuard(const QString &product);

    // True when no other live process of this user holds the guard; this one
    // holds it from then on.
    bool acquire();

private:
    QSharedMemory memory;
};
