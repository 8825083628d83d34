#pragma once

#include <QPoint>
#include <QProcessEnvironment>
#include <QString>

class ScreenInput;

// Where the programs and the benchmark's own window process are, the
// environment they run in on the benchmark's display, and where to click.
struct ProgramBench
{
    QString bare;
    QString emulated;
    QString program;
    QString self;
    QProcessEnvironment environment;
    ScreenInput *screen = nullptr;
    QPoint tabs[5];
    QPoint close;
    QPoint ok;
    int runs = 7;
};

// Reads the window's layout from a window process; false when it failed.
bool readLayout(ProgramBench &bench);

void runStartUp(const ProgramBench &bench);
void runMemory(const ProgramBench &bench);
void runIdle(const ProgramBench &bench);
void runClosing(const ProgramBench &bench);
void runSwitches(const ProgramBench &bench);
