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
// The EQ graph: its grid and frame, its labels, the guide line of a drag, the
// Q handles (a clear square in a blue frame) and the tips.
extern const QColor eqGraphGridColour;
extern const QColor eqGraphLabelColour;
extern const QColor eqGraphGuideColour;
extern const QString eqQHandleStyle;
extern const QString eqTipStyle;
// The EQ panel: channel button k while output k's curve is laid over the
// graph (outputColours[k]) and while it is not, the heading labels, the reset
// and bypass buttons at start, and the bypass button in its bypass and
// restore states.
extern const QString eqChannelButtonStyles[outputColourCount];
extern const QString eqChannelButtonOffStyle;
extern const QString eqHeadingStyle;
extern const QString eqCommandButtonStyle;
extern const QString eqBypassStyle;
extern const QString eqRestoreStyle;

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
// The − and + buttons on a row's clear band: only their round icons show.
extern const QString delayStepButtonStyle;
extern const QString delayOutputNameStyle;
extern const QString delaySpeakerNameStyle;
extern const QString finePhaseEditStyle;
// The EQ page: its frame, and its three panels in white on black.
extern const QString eqPageFrameStyle;
extern const QString eqPagePanelStyle;
// The crossover panel: its group boxes ("仿宋" titles on the top edge), its
// type and slope lists, and its frequency edits and command buttons.
extern const QString crossoverGroupStyle;
extern const QString crossoverListStyle;
extern const QString crossoverFieldStyle;
// An output strip: its frame selected or not, its channel button for the
// current output (and the link partner) or not, the speaker-type button free
// or locked, the volume-link button on or off, its edits, and the
// speaker-type menu. Mute and phase wear phaseNormalStyle and
// phaseInvertedStyle, the slider stripSliderStyle.
extern const QString outStripSelectedStyle;
extern const QString outStripNormalStyle;
extern const QString outChannelCurrentStyle;
extern const QString outChannelNormalStyle;
extern const QString outSpeakTypeStyle;
extern const QString outSpeakTypeLockedStyle;
extern const QString outVolumeLinkOnStyle;
extern const QString outVolumeLinkOffStyle;
extern const QString outStripEditStyle;
extern const QString speakTypeMenuStyle;

// The mixer page.
// A mixer cell, selected or not, with its level edit and switch filled with
// the frame's colour: one sheet per cell.
extern const QString mixCellSelectedStyle;
extern const QString mixCellNormalStyle;
// The area of many cells: clear, as clearStyle, and every cell in it in its
// normal look, so that the cells need no sheet of their own.
extern const QString mixCellsAreaStyle;
// The colours of those sheets, which a cell paints its frame and switch with.
extern const QColor mixCellFill;
extern const QColor mixCellBorder;
extern const QColor mixCellSelectedBorder;
extern const QString mixCaptionStyle;  // a source's caption button
extern const QString mixColumnStyle;   // an output's column label
// The caption of the cursor's source and the label of its output.
extern const QString mixCursorStyle;
extern const QString noteEditStyle;

// The input and Nuvirama page.
extern const QString nuviraPageFrameStyle;      // the page's gbCon
extern const QString nuviraLogoStyle;           // the logo button and the hidden title
extern const QString nuviraEffectListStyle;
extern const QString nuviraEditStyle;           // subwoofer fields and the strips' edits
extern const QString nuviraStrongStyle;         // strength button: strong
extern const QString nuviraWeakStyle;           // strength button: weak
extern const QString inputPanelStyle;           // gbCon of an input mixer and of a boost bar
extern const QString inputCaptionStyle;         // captions of the mixers and the boost bars
extern const QString inputMixerCellStyle;       // an input of a mixer
extern const QString inputMixerCellSelectedStyle;
extern const QString stripNameStyle;            // a strip's channel button
extern const QString stripNameSelectedStyle;
extern const QString stripFrameStyle;           // a strip's frame gbAll
extern const QString stripFrameSelectedStyle;
extern const QString stripBlueButtonStyle;      // mute, and phase while normal
extern const QString stripRedButtonStyle;       // phase while inverted
extern const QString stripSliderStyle;
extern const QString boostStepStyle;            // a step of a boost bar
extern const QString boostStepLitStyle;
extern const QString boostBypassStyle;
extern const QString boostBypassLitStyle;

// The system page.
extern const QString sysBlackBandStyle;   // bands on black
extern const QString sysDarkBandStyle;    // bands and boxes on the page's dark blue
extern const QString sysGroupFrameStyle;  // gbCon: no group-box frames, titles centred
extern const QString sysLineStyle;        // the two dividing lines
extern const QString sysGreyTextStyle;    // titles and unselected source captions
extern const QString sysSelectedLabelStyle;  // the caption of the selected source
extern const QString sysFollowComboStyle;
extern const QString sysLanguageNormalStyle;
extern const QString sysLanguageSelectedStyle;
extern const QString sysFirmwareButtonStyle;  // BtnLoad and BtnMCU
extern const QString sysNoiseBoxStyle;
extern const QString sysNoiseEditStyle;
// The attenuation and level sliders and edits; the attenuation's pair dims
// while it cannot be edited.
extern const QString sysLevelSliderStyle;
extern const QString sysLevelSliderDisabledStyle;
extern const QString sysLevelEditStyle;
extern const QString sysLevelEditReadOnlyStyle;
// User-group buttons and scene-file buttons.
extern const QString sysEffNormalStyle;
extern const QString sysEffSelectedStyle;
extern const QString sysEffFileNormalStyle;
extern const QString sysEffFilePressedStyle;
// The call, save and delete mode buttons.
extern const QString sysModeCallSelectedStyle;
extern const QString sysModeCallNormalStyle;
extern const QString sysModeSaveSelectedStyle;
extern const QString sysModeSaveNormalStyle;
extern const QString sysModeDeleteSelectedStyle;
extern const QString sysModeDeleteNormalStyle;
// The advanced buttons: machine lock, data lock, factory reset.
constexpr int sysAdvButtonCount = 3;
extern const QString sysAdvNormalStyles[sysAdvButtonCount];
extern const QString sysAdvPressedStyles[sysAdvButtonCount];
// Source buttons by their picture.
enum SysSourcePicture { SrcAux, SrcBluetooth, SrcDigital, SrcHighLevel, SrcClose, SrcBluetoothOtg, SrcPictureCount };
extern const QString sysSourceNormalStyles[SrcPictureCount];
extern const QString sysSourceSelectedStyles[SrcPictureCount];

// The screens that no page opens.
// The output volume and delay panels: their vertical sliders, and the phase
// button's text on the picture, white while normal and red while inverted.
extern const QString outputPanelSliderStyle;
extern const QString outputPhaseNormalStyle;
extern const QString outputPhaseInvertedStyle;
// The box of the delay panel's three readings.
extern const QString delayReadingsBoxStyle;
// The name view's rounded box.
extern const QString effNameBoxStyle;
// The frameless title bar's strip.
extern const QString titleStripStyle;
// The output settings dialog and the channel mixing dialog: the chosen
// button (a delay-group mode, a strip's channel, the preset applied last)
// and the others; a strip's phase button, normal or
// inverted; the unit box and its list; the frames of the group buttons and
// of the current output's readings; the delay edits over the car.
extern const QString outSettingsChosenStyle;
extern const QString outSettingsPlainStyle;
extern const QString outSettingsPhaseNormalStyle;
extern const QString outSettingsPhaseInvertedStyle;
extern const QString outSettingsUnitBoxStyle;
extern const QString outSettingsUnitListStyle;
extern const QString outSettingsFrameStyle;
extern const QString outSettingsDelayEditStyle;
// The top function bar: its panel, its command buttons (the effect-group
// buttons of its dialogs wear them too); its volume slider is
// stripSliderStyle.
extern const QString topBarPanelStyle;
extern const QString topBarButtonStyle;
// The effect-group dialogs' deletion question, a plain light message box.
extern const QString effectQuestionStyle;
// The source dialogs: their light background, and their source captions and
// radio buttons on it, grey in the main source dialog, dark in the
// auxiliary one. Their OK and cancel buttons wear buttonStyle.
extern const QString sourceBackgroundStyle;
extern const QString sourceCaptionStyle;
extern const QString sourceCaptionDarkStyle;
// A mixing strip of the channel mixing dialog, selected or not (the frame's
// colour), and its slider.
extern const QString mixStripNormalStyle;
extern const QString mixStripSelectedStyle;
extern const QString mixStripSliderStyle;
