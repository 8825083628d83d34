#pragma once

#include <QString>
#include <QtGlobal>

class QWidget;

// The steps of the program's start, up to showing the main window.

// The window size the screens are laid out for.
constexpr int designWidth = 1260;
constexpr int designHeight = 680;
// The pixel size from which the screens derive their font sizes.
constexpr quint16 baseFontPixelSize = 12;

// The program's name as Qt knows it, which names its per-user folders: the
// data folder, which holds the plain copy of a loaded scene, is QV/TALVEK55R
// under the user's data folder, beside the settings file's folder.
void setApplicationIdentity();

// No automatic high-DPI scaling, high-DPI pixmaps and desktop OpenGL on.
// Before the application object exists.
void setHighDpiAttributes();

// The fonts the screens name, "Microsoft YaHei" and "Arial", drawn with the
// fonts this system has.
void registerFontSubstitutes();

// A stored language flag: the number when the text is a base-10 number of
// 32 bits that is not greater than 1 (kept in 16 bits), else 0.
quint16 languageFlag(const QString &stored);

// Language, automatic language, the 32 notes and the car note from one
// reading of the settings file into the run-time state.
void loadPersistedChoices();

// The primary screen's scale into uiScale, and the screen sizes to the log.
void recordScreenScale();

// "Microsoft YaHei" at the base pixel size for every widget.
void setApplicationFont();

// The main window, once built: its title, the program's font, then shown.
void showMainWindow(QWidget &window);
