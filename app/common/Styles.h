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

// Fusion, the base style here, draws a push button whose sheet gives a
// background but no border style as a solid bevel of the colour without its
// alpha: the clear buttons below say border-style:none to stay clear.

// The delay page: its reset button and the speaker buttons over the car (only
// their icons show).
extern const QString delayResetButtonStyle;
extern const QString delayResetButtonPressedStyle;
extern const QString carSpeakerButtonStyle;
// A delay row: its frame and title band, selected or not; the band of the
// three delay values; the group buttons; the phase button.
extern const QString delayRowSelectedStyle;
extern const QString delayRowNormalStyle;
extern const QString delayTitleSelectedStyle;
extern const QString delayTitleNormalStyle;
extern const QString delayValuesStyle;
extern const QString delayGroupActiveStyle;
extern const QString delayGroupNormalStyle;
extern const QString phaseNormalStyle;
extern const QString phaseInvertedStyle;
extern const QString transparentStyle;
extern const QString delayOutputNameStyle;
extern const QString delaySpeakerNameStyle;
extern const QString finePhaseEditStyle;

// The mixer page.
// A mixer cell, selected or not, with its level edit and switch clear: one
// sheet per cell.
extern const QString mixCellSelectedStyle;
extern const QString mixCellNormalStyle;
extern const QString mixCaptionStyle;  // a source's caption button
extern const QString mixColumnStyle;   // an output's column label
// The caption of the cursor's source and the label of its output.
extern const QString mixCursorStyle;
extern const QString noteEditStyle;

// The input and Nuvirama page.

// The system page.

// The screens that no page opens.
