#pragma once

#include <QColor>
#include <QString>

// Every style sheet and fixed colour of the program's dark theme, by what it
// dresses. A screen sets a sheet only when its look changes.

// Windows and dialogs.
extern const QString windowStyle;       // the main window
extern const QString pageStyle;         // each page of the stack
extern const QString coverStyle;        // the encrypted-data cover
extern const QString dialogStyle;       // a dialog itself and its title bar
extern const QString panelStyle;        // gbCon and other background panels
extern const QString clearStyle;        // labels on a panel, title-bar label and buttons
extern const QString editStyle;         // text fields
extern const QString buttonStyle;       // a dialog's push buttons
// A flat progress bar without a handle: the done part in #0d7e9c, the rest darker.
extern const QString progressBarStyle;
extern const QString deviceChooserStyle;

// The main window's title bar and its menus.
extern const QString titleButtonStyle;
extern const QString titleButtonHoverStyle;
extern const QString titleMenuStyle;
extern const QString plainButtonStyle;

// The function bar.
extern const QString funButtonStyle;
extern const QString funButtonSelectedStyle;
extern const QString volumeTitleStyle;
extern const QString muteButtonStyle;
extern const QString valueLabelStyle;
extern const QString volumeEditStyle;
extern const QString barGroupStyle;
extern const QString volumeSliderStyle;

// The power-off delay dialog.
extern const QString shutDownSliderStyle;
extern const QString shutDownEditStyle;
extern const QString shutDownStepStyle;

// The firmware upgrade dialog and log.
extern const QString upgradePercentStyle;
extern const QString upgradeProgressStyle;
extern const QString upgradeLogStyle;

// Output k's colour: its channel button on the EQ panel and its curve.
constexpr int outputColourCount = 16;
extern const QColor outputColours[outputColourCount];

// The EQ, crossover, output-strip and delay pages.
// The EQ graph's markers: the dot, and the light blue dot of the selected one.
extern const QString eqPointStyle;
extern const QString eqPointSelectedStyle;
// The EQ band row: its number, type list and hidden gain slider, and its
// edits as normal, in the selected row, the active field, and locked.
extern const QString eqItemIdStyle;
extern const QString eqItemTypeStyle;
extern const QString eqItemSliderStyle;
extern const QString eqItemEditStyle;
extern const QString eqItemSelectedEditStyle;
extern const QString eqItemActiveEditStyle;
extern const QString eqItemLockedEditStyle;

// The mixer page.

// The input and Nuvirama page.

// The system page.

// The screens that no page opens.
