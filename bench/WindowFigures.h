#pragma once

#include <QStringList>

// The figures measured inside the program's window, in a process of the
// benchmark's own that opens the window as main() does (on the emulated
// device) on the benchmark's display:
// - "layout": where the page tabs, the close button and the confirmation's
//   OK button are, for the clicks of the process figures;
// - "first-switch N": the press on page N's tab right after the first paint;
// - "switches": later switches to each page, then the marker's pulse.
// Needs the QApplication made; prints its figures on standard output.
int runWindowFigure(const QStringList &arguments);
