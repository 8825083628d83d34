/*
 * Holds the look of the screens as constant strings, plus one colour table, for other code to pass
 * to setStyleSheet. Two forms occur: a bare declaration list applies to the widget it is set on
 * and to that widget's descendants, while a list with selectors reaches only what the selectors
 * match. Including the header matters, since its extern declarations give these const objects
 * external linkage. They are constructed during static initialisation, so another file's static
 * initialiser must not read them.
 */
#include "Styles.h"

const QString windowStyle = QStringLiteral("background-color:#000000;color:#ffffff;");
const QString pageStyle = QStringLiteral("background-color:#171D24;color:#ffffff;");
// Eight-digit colours are alpha first: #88 is 136 of 255, so the cover is about 53 percent opaque
// and what lies beneath shows through.
const QString coverStyle = QStringLiteral("background-color:#88222D37;color:#FF0000;");

// Having no selector, this also colours the children of the dialog. A child that should look
// different needs a sheet of its own, which then takes precedence.
const QString dialogStyle = QStringLiteral(
    "background-color:#25303c;color:#ffffff;border-color:#12171b;border-radius:0px;border-width:0px;"
    "border-style: solid;");
const QString panelStyle = QStringLiteral(
    "background-color:#222A31;color:#ffffff;border-color:#222A31;border-radius:0px;border-width:0px;"
    "border-style: solid;");
const QString clearStyle = QStringLiteral("background-color:#00000000;border-width:0px;");
const QString editStyle = QStringLiteral(
    "background-color:#F0F0F0;color:#25303c;border-color:#555E66;border-radius:0px;border-width:0px;"
    "border-style: solid;");
// The order of the rules matters: a button being pressed is usually hovered as well, both rules
// weigh the same, and the later one wins. Moving :pressed above :hover would keep the #40ACFF
// border during a click.
const QString buttonStyle = QStringLiteral(
    "QPushButton {  color: white;  background-color:#25303c;  border-radius: 3px;  border-width:1px;  "
    "border-style: solid;  border-color: #12171b;}"
    "QPushButton:hover {  color: white;  background-color:#25303c;  border-radius: 3px;  border-width:1px;  "
    "border-style: solid;  border-color: #40ACFF;}"
    "QPushButton:pressed {  color: white;  background-color:#20272E;  border-radius: 3px;  border-width:1px;  "
    "border-style: solid;  border-color: #4c555d;}");
// A slider serves as the bar. The handle is zero pixels wide and has alpha 00, so the sub-page
// (done) and add-page (remaining) meet exactly at the value with no knob between them.
const QString progressBarStyle = QStringLiteral(
    "QSlider::groove:horizontal {border: 0px solid #bbb;}"
    "QSlider::sub-page:horizontal {background:#0d7e9c;border-radius: 0px;margin-top:0px;margin-bottom:0px;}"
    "QSlider::add-page:horizontal {background: rgb(34, 45, 55);border: 0px solid #777;border-radius: 0px;"
    "margin-top:0px;margin-bottom:0px;}"
    "QSlider::handle:horizontal {background: #00484848;width:0px;border: 0px solid #00484848;border-radius: 0px;"
    "margin-top:0px;margin-bottom:0px;}"
    "QSlider::handle:horizontal:hover { background: #00484848;width: 0px;border: 0px solid #00484848;"
    "border-radius: 0px;margin-top:0px;margin-bottom:0px;}");

// Alpha 00 makes the background invisible whatever the other six digits say, so the title bar
// shows through.
const QString titleButtonStyle = QStringLiteral(
    "background-color:#0012171B;color:#ffffff;border-color:#0012171B;border-radius:0px;border-width:0px;"
    "border-style: solid;");
// The border grows from 0 to 1 pixel here, so the content area is a pixel smaller on each side
// than in titleButtonStyle.
const QString titleButtonHoverStyle = QStringLiteral(
    "background-color:#222D37;color:#2C9AFE;border-color:#2C9AFE;border-radius:0px;border-width:1px;"
    "border-style: solid;");
// The 26 pixels of left padding keep an item's text clear of the icon, which starts 7 pixels in;
// change the two together.
const QString titleMenuStyle = QStringLiteral(
    "QMenu{color:rgb(255,255,255);background-color:#C7CDD1;border:none;}"
    "QMenu::item{color:#25303c;background-color:#C7CDD1;width:96px;height:30px;padding-left:26px;"
    "border:0px solid #C7CDD1;}"
    "QMenu::item:selected{color:rgb(255,255,255);background-color:#0D7E9C;}"
    "QMenu::icon{padding-left:7px; }"
    "QMenu::separator{height:1px;background-color:#0D7E9C;margin-left:0px;margin-right:0px;}"
    "QMenu::indicator:unchecked{border:1px solid rgb(180,180,180);}");
const QString plainButtonStyle = QStringLiteral("border-style: none;");

const QString funButtonStyle = QStringLiteral(
    "background-color:#25303C;color:#ffffff;border-radius:2px;border-color:#496376;border-width:1px;"
    "border-style:solid;");
// Same border width and radius as funButtonStyle, so selecting a button changes colours without
// shifting its content.
const QString funButtonSelectedStyle = QStringLiteral(
    "background-color:#222D37;color:#40ACFF;border-radius:2px;border-color:#40ACFF;border-width:1px;"
    "border-style:solid;");
const QString volumeTitleStyle = QStringLiteral("QPushButton{text-align:right;background-color:#00000000;color:#ffffff;}");
const QString muteButtonStyle = QStringLiteral("background-color:#00000000;border-width:0px;");
const QString valueLabelStyle = QStringLiteral("background-color:#00000000;color:#40ACFF;border-width:0px;");
const QString volumeEditStyle = QStringLiteral(
    "QLineEdit {   border: 0px solid white;    border-radius: 3px;   color:#40ACFF;   background: #000000;}"
    "QLineEdit:focus {   border: 0px solid #aaa;}");
const QString barGroupStyle = QStringLiteral(
    "QGroupBox{border:0px solid #171D24;border-radius:0px;}"
    "QGroupBox::title{subcontrol-origin:margin;subcontrol-position:top center;}");
// The negative margins let the handle stick out of the groove: 10 pixels of groove plus 7 above
// and 7 below give the handle's 24. A new groove height needs new margins.
const QString volumeSliderStyle = QStringLiteral(
    "QSlider::groove:horizontal{background:#cbcbcb;height:10px;}"
    "QSlider::sub-page:horizontal{background:#25303c;height:10px;border:1px solid #496376;}"
    "QSlider::add-page:horizontal{background:#000000;height:10px;border:1px solid #496376;}"
    "QSlider::handle:horizontal{background:qradialgradient(spread:pad,cx:0.5,cy:0.5,radius:0.5,fx:0.5,fy:0.5,"
    "stop:0 #84c8ff,stop:1 #399fff);width:10px;height:24px;margin-top:-7px;margin-bottom:-7px;}");

// In the groove rule the later background replaces background-color, so #C0C0C0 is the groove's
// colour. The handle overhangs the 8 pixel groove by 3 above and below, giving 14, the same as its
// width.
const QString shutDownSliderStyle = QStringLiteral(
    "QSlider::groove:horizontal{background-color: rgba(50, 54, 63);background: #C0C0C0;height: 8px;"
    "border-radius: 2px;left: 6px; right: 6px;}"
    "QSlider::handle:horizontal{border-image:url(\":/images/sbeq.png\");width:14;margin: -3px -2px -3px -2px;}"
    "QSlider::handle:horizontal:hover{border-image:url(\":/images/sbeq.png\");width:14;"
    "margin: -3px -2px -3px -2px;}"
    "QSlider::sub-page:horizontal{background:  rgba(71, 140, 182);}"
    "QSlider::add-page:horizontal{    background-color: gray;}");
const QString shutDownEditStyle = QStringLiteral(
    "background-color:#00222D37;border-color: #00222D37;border-width:1px;border-style: solid;color:#ffffff;");
const QString shutDownStepStyle = QStringLiteral("background-color:#00222D37;");

const QString upgradePercentStyle = QStringLiteral(
    "background-color:#00222D37;border-color: #00222D37;border-width:1px;border-style: solid;color:#ffffff;");
// Differs from progressBarStyle only in the remaining part: #555E66 here against rgb(34, 45, 55),
// which is #222D37, there.
const QString upgradeProgressStyle = QStringLiteral(
    "QSlider::groove:horizontal {border: 0px solid #bbb;}"
    "QSlider::sub-page:horizontal {background:#0d7e9c;border-radius: 0px;margin-top:0px;margin-bottom:0px;}"
    "QSlider::add-page:horizontal {background:#555E66;border: 0px solid #777;border-radius: 0px;margin-top:0px;"
    "margin-bottom:0px;}"
    "QSlider::handle:horizontal {background: #00484848;width:0px;border: 0px solid #00484848;border-radius: 0px;"
    "margin-top:0px;margin-bottom:0px;}"
    "QSlider::handle:horizontal:hover { background: #00484848;width: 0px;border: 0px solid #00484848;"
    "border-radius: 0px;margin-top:0px;margin-bottom:0px;}");

const QString upgradeLogStyle = QStringLiteral(
    "background-color:#222D37;color:#ffffff;border-color: #32434F;border-width:1px;border-style: solid;");

const QString deviceChooserStyle = QStringLiteral("background-color:rgba(229, 229, 229,255);color:black;");

// Indexed from 0, so valid outputs are 0 to 15. The header's outputColourCount fixes the size: too
// many entries would not compile, but too few would leave invalid default colours at the end.
const QColor outputColours[outputColourCount] = {
    {0, 133, 119}, {255, 133, 119}, {0, 209, 219}, {255, 85, 0},  {0, 0, 255},   {255, 0, 246},
    {0, 204, 0},   {153, 0, 204},   {150, 33, 119}, {155, 133, 119}, {109, 109, 219}, {155, 85, 0},
    {255, 0, 155}, {255, 0, 0},     {60, 0, 160},  {53, 130, 204},
};

// The EQ, crossover, output-strip and delay pages.

const QString delayResetButtonStyle = QStringLiteral(
    "background-color:#25303C;color:#ffffff;border-radius:5px;border-color:#496376;border-width:1px;"
    "border-style:solid;");
const QString delayResetButtonPressedStyle = QStringLiteral(
    "background-color:#222D37;color:#40ACFF;border-radius:5px;border-color:#40ACFF;border-width:1px;"
    "border-style:solid;");
// The text colour has alpha 00 too, so a button may carry text without it being seen.
const QString carSpeakerButtonStyle = QStringLiteral("background-color:#0012171B;color:#00ffffff;border-style:none;");
// The #groupBox selector keeps the frame off the row's other children. Selected and normal rows
// both use a 2 pixel border, so a change of selection recolours the frame without moving the
// contents. Renaming the object in the form would silently drop the style.
const QString delayRowSelectedStyle = QStringLiteral(
    "#groupBox{background-color:#2B333C;color:#ffffff;border-color:#3DA1FF;border-radius:0px;border-width:2px;"
    "border-style: solid;}");
const QString delayRowNormalStyle = QStringLiteral(
    "#groupBox{background-color:#2B333C;color:#ffffff;border-color:#3F4F5E;border-radius:0px;border-width:2px;"
    "border-style: solid;}");
const QString delayTitleSelectedStyle = QStringLiteral(
    "#gbTitle{background-color:#1F3C58;color:#ffffff;border-color:#3DA1FF;border-radius:0px;border-width:1px;"
    "border-style: solid;}");
const QString delayTitleNormalStyle = QStringLiteral(
    "#gbTitle{background-color:#2B333C;color:#ffffff;border-color:#3F4F5E;border-radius:0px;border-width:1px;"
    "border-style: solid;}");
const QString delayValuesStyle = QStringLiteral(
    "#gbDelay{background-color:#222D37;color:#ffffff;border-color:#4B6272;border-radius:0px;border-width:1px;"
    "border-style: solid;}");
const QString delayGroupActiveStyle = QStringLiteral(
    "background-color:#3AA5F9;color:#ffffff;border-color:#3AA5F9;border-radius:3px;border-width:0px;"
    "border-style: solid;");
const QString delayGroupNormalStyle = QStringLiteral(
    "background-color:#2B333C;color:#ffffff;border-color:#4B6272;border-radius:3px;border-width:1px;"
    "border-style: solid;");
// border-radius appears twice and the last one counts, so the corners are 1 pixel, as in
// phaseInvertedStyle.
const QString phaseNormalStyle = QStringLiteral(
    "background-color:#0D7E9C;color:#ffffff;border-radius:5px;border-color:#0D7E9C;border-width:0px;"
    "border-style: solid;border-radius:1px;");
const QString phaseInvertedStyle = QStringLiteral(
    "background-color:#ED0202;color:#ffffff;border-radius:5px;border-color:#32434F;border-width:0px;"
    "border-style: solid;border-radius:1px;");
const QString transparentStyle = QStringLiteral("background-color:#00ffffff;");
const QString delayOutputNameStyle = QStringLiteral("background-color:#00ffffff;text-align:left;border-style:none;");
const QString delaySpeakerNameStyle = QStringLiteral("background-color:#00ffffff;text-align:right;border-style:none;");
// Only the tool tip is matched, so the edit's own look comes from elsewhere.
const QString finePhaseEditStyle = QStringLiteral(
    "QToolTip{border:1px solid rgb(118,118,118);background-color:#ffffff;color:#484848;font-size:12px}");

// The mixer page.

const QString mixCellSelectedStyle = QStringLiteral(
    "#groupBox{background-color:#2B333C;color:#ffffff;border-color:#3DA1FF;border-radius:0px;border-width:1px;"
    "border-style: solid;}"
    "#leVal,#btnSW{background-color:#00000000;border-width:0px;border-style:none;}");
// The second rule repeats the one in mixCellSelectedStyle because setting a sheet replaces the
// previous one entirely; without it the edit and switch would lose their clear look on
// deselection.
const QString mixCellNormalStyle = QStringLiteral(
    "#groupBox{background-color:#2B333C;color:#ffffff;border-color:#3F4F5E;border-radius:0px;border-width:1px;"
    "border-style: solid;}"
    "#leVal,#btnSW{background-color:#00000000;border-width:0px;border-style:none;}");
const QString mixCaptionStyle =
    QStringLiteral("background-color:#00000000;border-width:0px;border-style:none;");
const QString mixColumnStyle = QStringLiteral("background-color:#00000000;color:#aaaaaa;border-width:0px;");
// Adds a text colour to what mixCaptionStyle sets, so it suits both the caption button and the
// column label.
const QString mixCursorStyle =
    QStringLiteral("background-color:#00000000;color:#40acff;border-width:0px;border-style:none;");
const QString noteEditStyle = QStringLiteral(
    "background-color:#25303C;color:#ffffff;border-radius:0px;border-color:#496376;border-width:1px;"
    "border-style:solid;");
