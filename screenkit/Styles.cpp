#include "Styles.h"

#include <QStringList>

namespace {

// The two shapes of a plain box sheet: a button or field with its corner
// radius first, and a frame with its border colour first.
QString roundedBox(const char *background, const char *text, int radius, const char *border, int width)
{
    return QStringLiteral("background-color:%1;color:%2;border-radius:%3px;border-color:%4;border-width:%5px;"
                          "border-style:solid;")
        .arg(QLatin1String(background), QLatin1String(text))
        .arg(radius)
        .arg(QLatin1String(border))
        .arg(width);
}

QString frameBox(const char *background, const char *text, const char *border, int radius, int width)
{
    return QStringLiteral("background-color:%1;color:%2;border-color:%3;border-radius:%4px;border-width:%5px;"
                          "border-style: solid;")
        .arg(QLatin1String(background), QLatin1String(text), QLatin1String(border))
        .arg(radius)
        .arg(width);
}

// `sheet` for the one widget of that object name.
QString named(const char *objectName, const QString &sheet)
{
    return QLatin1Char('#') + QLatin1String(objectName) + QLatin1Char('{') + sheet + QLatin1Char('}');
}

// Text of `colour` on a clear, borderless box.
QString clearCaption(const char *colour)
{
    return QStringLiteral("background-color:#00222D37;border-color: #00222D37;border-width:1px;border-style: solid;"
                          "color:%1;")
        .arg(QLatin1String(colour));
}

// A flat progress bar without a handle; `addPage` fills the part still to go.
QString flatProgress(const char *addPage)
{
    return QStringLiteral(
               "QSlider::groove:horizontal {border: 0px solid #bbb;}"
               "QSlider::sub-page:horizontal {background:#0d7e9c;border-radius: 0px;margin-top:0px;margin-bottom:0px;}"
               "QSlider::add-page:horizontal {%1border: 0px solid #777;border-radius: 0px;"
               "margin-top:0px;margin-bottom:0px;}"
               "QSlider::handle:horizontal {background: #00484848;width:0px;border: 0px solid #00484848;"
               "border-radius: 0px;margin-top:0px;margin-bottom:0px;}"
               "QSlider::handle:horizontal:hover { background: #00484848;width: 0px;border: 0px solid #00484848;"
               "border-radius: 0px;margin-top:0px;margin-bottom:0px;}")
        .arg(QLatin1String(addPage));
}

// A strip's vertical volume slider, the level below the handle in `fill`.
QString stripSlider(const char *fill)
{
    return QStringLiteral("QSlider::groove:vertical {background: #cbcbcb;width: 6px;border-radius: 1px;"
                          "padding-left:-1px;padding-right:-1px;padding-top:-1px;padding-bottom:-1px;}"
                          "QSlider::sub-page:vertical {background: #cbcbcb;border-radius: 2px;}"
                          "QSlider::add-page:vertical {background-color: %1;width:10px;border-radius: 2px;}"
                          "QSlider::handle:vertical {border-image: url(:/images/sbeq.png);margin: 1px -5px 1px -5px;"
                          "height: 16px;}")
        .arg(QLatin1String(fill));
}

// A boost-bar step or bypass, a strip's mute and phase: no border drawn.
QString flatButton(const char *background, const char *text, int radius, const char *border)
{
    return QStringLiteral("background-color:%1;color:%2;border-radius:%3px;border-color:%4;border-width:0px;"
                          "border-style: solid;")
        .arg(QLatin1String(background), QLatin1String(text))
        .arg(radius)
        .arg(QLatin1String(border));
}

// A round-cornered choice of the output settings dialog.
QString outSettingsButton(const char *text, const char *background)
{
    return QStringLiteral("color:%1;background-color:%2;            border-top-left-radius:5px;            "
                          "border-top-right-radius:5px;            border-bottom-left-radius:5px;            "
                          "border-bottom-right-radius:5px;            padding-left:0px;padding-right:0px;")
        .arg(QLatin1String(text), QLatin1String(background));
}

// Fusion opens a combo's list as a menu: inside a panel of its own, white,
// which the combo's sheet does not reach and which shows through the list's
// top margin, with the current entry in the combo's colours. Opened as a
// plain list, the list is its sheet's list alone, its margin filled too.
const QString plainDropDownList =
    QStringLiteral("QComboBox{combobox-popup:0;}QComboBox QAbstractItemView{background-clip:margin;}");

} // namespace

const QString windowStyle = QStringLiteral("background-color:#000000;color:#ffffff;");
const QString pageStyle = QStringLiteral("background-color:#171D24;color:#ffffff;");
const QString coverStyle = QStringLiteral("background-color:#88222D37;color:#FF0000;border-style:none;");

const QString dialogStyle = frameBox("#25303c", "#ffffff", "#12171b", 0, 0);
const QString panelStyle = frameBox("#222A31", "#ffffff", "#222A31", 0, 0);
const QString clearStyle = QStringLiteral("background-color:#00000000;border-width:0px;");
const QString editStyle = frameBox("#F0F0F0", "#25303c", "#555E66", 0, 0);
const QString buttonStyle = QStringLiteral(
    "QPushButton {  color: white;  background-color:#25303c;  border-radius: 3px;  border-width:1px;  "
    "border-style: solid;  border-color: #12171b;}"
    "QPushButton:hover {  color: white;  background-color:#25303c;  border-radius: 3px;  border-width:1px;  "
    "border-style: solid;  border-color: #40ACFF;}"
    "QPushButton:pressed {  color: white;  background-color:#20272E;  border-radius: 3px;  border-width:1px;  "
    "border-style: solid;  border-color: #4c555d;}");
const QString progressBarStyle = flatProgress("background: rgb(34, 45, 55);");

const QString titleButtonStyle = frameBox("#0012171B", "#ffffff", "#0012171B", 0, 0);
const QString titleButtonHoverStyle = frameBox("#222D37", "#2C9AFE", "#2C9AFE", 0, 1);
const QString titleMenuStyle = QStringLiteral(
    "QMenu{color:rgb(255,255,255);background-color:#C7CDD1;border:none;}"
    "QMenu::item{color:#25303c;background-color:#C7CDD1;width:96px;height:30px;padding-left:26px;"
    "border:0px solid #C7CDD1;}"
    "QMenu::item:selected{color:rgb(255,255,255);background-color:#0D7E9C;}"
    "QMenu::icon{padding-left:7px; }"
    "QMenu::separator{height:1px;background-color:#0D7E9C;margin-left:0px;margin-right:0px;}"
    "QMenu::indicator:unchecked{border:1px solid rgb(180,180,180);}");
const QString plainButtonStyle = QStringLiteral("border-style: none;");

const QString funButtonStyle = roundedBox("#25303C", "#ffffff", 2, "#496376", 1);
const QString funButtonSelectedStyle = roundedBox("#222D37", "#40ACFF", 2, "#40ACFF", 1);
const QString volumeTitleStyle =
    QStringLiteral("QPushButton{text-align:right;background-color:#00000000;color:#ffffff;border-style:none;}");
const QString muteButtonStyle = QStringLiteral("background-color:#00000000;border-width:0px;border-style:none;");
const QString valueLabelStyle = QStringLiteral("background-color:#00000000;color:#40ACFF;border-width:0px;");
const QString volumeEditStyle = QStringLiteral(
    "QLineEdit {   border: 0px solid white;    border-radius: 3px;   color:#40ACFF;   background: #000000;}"
    "QLineEdit:focus {   border: 0px solid #aaa;}");
const QString barGroupStyle = QStringLiteral(
    "QGroupBox{border:0px solid #171D24;border-radius:0px;}"
    "QGroupBox::title{subcontrol-origin:margin;subcontrol-position:top center;}");
const QString volumeSliderStyle = QStringLiteral(
    "QSlider::groove:horizontal{background:#cbcbcb;height:10px;}"
    "QSlider::sub-page:horizontal{background:#25303c;height:10px;border:1px solid #496376;}"
    "QSlider::add-page:horizontal{background:#000000;height:10px;border:1px solid #496376;}"
    "QSlider::handle:horizontal{background:qradialgradient(spread:pad,cx:0.5,cy:0.5,radius:0.5,fx:0.5,fy:0.5,"
    "stop:0 #84c8ff,stop:1 #399fff);width:10px;height:24px;margin-top:-7px;margin-bottom:-7px;}");

const QString shutDownSliderStyle = QStringLiteral(
    "QSlider::groove:horizontal{background-color: rgba(50, 54, 63);background: #C0C0C0;height: 8px;"
    "border-radius: 2px;left: 6px; right: 6px;}"
    "QSlider::handle:horizontal{border-image:url(\":/images/sbeq.png\");width:14;margin: -3px -2px -3px -2px;}"
    "QSlider::handle:horizontal:hover{border-image:url(\":/images/sbeq.png\");width:14;"
    "margin: -3px -2px -3px -2px;}"
    "QSlider::sub-page:horizontal{background:  rgba(71, 140, 182);}"
    "QSlider::add-page:horizontal{    background-color: gray;}");
const QString shutDownEditStyle = clearCaption("#ffffff");
const QString shutDownStepStyle = QStringLiteral("background-color:#00222D37;");

const QString upgradePercentStyle = clearCaption("#ffffff");
const QString upgradeProgressStyle = flatProgress("background:#555E66;");

const QString upgradeLogStyle = QStringLiteral(
    "background-color:#222D37;color:#ffffff;border-color: #32434F;border-width:1px;border-style: solid;");

const QString deviceChooserStyle = QStringLiteral("background-color:rgba(229, 229, 229,255);color:black;");

const QColor outputColours[outputColourCount] = {
    {0, 133, 119}, {255, 133, 119}, {0, 209, 219}, {255, 85, 0},  {0, 0, 255},   {255, 0, 246},
    {0, 204, 0},   {153, 0, 204},   {150, 33, 119}, {155, 133, 119}, {109, 109, 219}, {155, 85, 0},
    {255, 0, 155}, {255, 0, 0},     {60, 0, 160},  {53, 130, 204},
};

// The input and Nuvirama page.
const QString nuviraPageFrameStyle = QStringLiteral(
    "QGroupBox {                                         border: 0px solid #26282b;                                "
    "         border-radius: 0px;                                         background: #000000;                     "
    "                    }                                         QGroupBox::title {                              "
    "           subcontrol-origin: margin;                                         subcontrol-position: top center;"
    "                                         }");
const QString nuviraLogoStyle = QStringLiteral(
    "background-color:#25303c;color:#40ACFF;border-color:#cc9966;border-radius:20px;border-width:0px;"
    "border-style:solid;");
const QString nuviraEffectListStyle =
    QStringLiteral(
        "QComboBox{ background-color:#25303c;color:#ffffff;border-radius:2px;border-color:#aaaaaa;border-width:1px;"
        "border-style: solid;}"
        "QComboBox QAbstractItemView {border-radius:1px;padding-left:0px;padding-right:0px;margin-top:2px;"
        "outline: 0px solid #000000;background-color:#26282b;selection-background-color:#40ACFF;}")
    + plainDropDownList;
const QString nuviraEditStyle = QStringLiteral(
    "background: qradialgradient(cx:0.5, cy:0.5, radius: 1, fx:0.8, fy:0.8, stop:0.3 #000000, stop:1 #000000);"
    "color:#FFFFFF;border-color:#888888;border-radius:0px;border-width:1px;border-style: solid;");
const QString nuviraStrongStyle = QStringLiteral(
    "background-color:#25303c;color:#40ACFF;border-color:#40ACFF;border-radius:10px;border-width:1px;"
    "border-style:solid;");
const QString nuviraWeakStyle = QStringLiteral(
    "background-color:#25303c;color:#888888;border-color:#888888;border-radius:10px;border-width:1px;"
    "border-style:solid;");
const QString inputPanelStyle = named("gbCon", frameBox("#171D24", "#ffffff", "#25303c", 10, 1));
const QString inputCaptionStyle = QStringLiteral("background-color:#00000000;color:#aaaaaa;border-width:0px;");
const QString inputMixerCellStyle = frameBox("#25303c", "#ffffff", "#171d24", 0, 1);
const QString inputMixerCellSelectedStyle = frameBox("#25303c", "#ffffff", "#40ACFF", 0, 1);
const QString stripNameStyle = QStringLiteral(
    "background: qradialgradient(cx:0.5, cy:0.5, radius: 1, fx:0.8, fy:0.8, stop:0.3 #0d7e9c, stop:1 #0d7e9c);"
    "border-color:#888888;border-radius:2px;border-width:0px;border-style: solid;");
const QString stripNameSelectedStyle = QStringLiteral(
    "background: qradialgradient(cx:0.5, cy:0.5, radius: 1, fx:0.4, fy:0.4,  stop:0.3 #0000ff, stop:1 #277EFF);"
    "border-color:#277EFF;border-radius:2px;border-width:0px;border-style: solid;");
const QString stripFrameStyle = named("gbAll", frameBox("#25303c", "#CDD6E1", "#000000", 0, 1));
const QString stripFrameSelectedStyle = named("gbAll", frameBox("#25303c", "#CDD6E1", "#F6D385", 0, 1));
const QString stripBlueButtonStyle = flatButton("#0D7E9C", "#ffffff", 5, "#0D7E9C") + QStringLiteral("border-radius:1px;");
const QString stripRedButtonStyle = flatButton("#ED0202", "#ffffff", 5, "#32434F") + QStringLiteral("border-radius:1px;");
const QString stripSliderStyle = stripSlider("#0AB8FF");
const QString boostStepStyle = flatButton("#25303c", "#888888", 5, "#888888");
const QString boostStepLitStyle = flatButton("#0D7E9C", "#FFFFFF", 5, "#0D7E9C");
const QString boostBypassStyle = flatButton("#25303c", "#aaaaaa", 3, "#888888");
const QString boostBypassLitStyle = flatButton("#0D7E9C", "#FFFFFF", 3, "#0D7E9C");

// The system page.
namespace {

// `base` with its four corner radii.
QString withRadii(const QString &base, int topLeft, int topRight, int bottomLeft, int bottomRight)
{
    return base
        + QStringLiteral("border-top-left-radius:%1px; border-top-right-radius:%2px; "
                         "border-bottom-left-radius:%3px; border-bottom-right-radius:%4px;")
              .arg(topLeft)
              .arg(topRight)
              .arg(bottomLeft)
              .arg(bottomRight);
}

QString levelSlider(const char *groove, const char *subPage, const char *outerStop, const char *innerStop)
{
    return QStringLiteral("QSlider::groove:horizontal    {    background-color: %1;    height: 10px;    }    "
                          "QSlider::sub-page:horizontal    {    background-color:%2;border-color:#496376;"
                          "border-width:1px;border-style:solid;    height: 10px;    }    "
                          "QSlider::add-page:horizontal    {    background-color:#000000;border-color:#496376;"
                          "border-width:1px;border-style:solid;    height: 10px;    }    "
                          "QSlider::handle:horizontal    {    background: qradialgradient(cx:0.5, cy:0.5, radius: 1, "
                          "fx:0.5, fy:0.5,  stop:1 %3, stop:0 %4);    width:10;    height:24;    "
                          "margin: -7px 0px -7px 0px;    }")
        .arg(QLatin1String(groove), QLatin1String(subPage), QLatin1String(outerStop), QLatin1String(innerStop));
}

const QString normalBorder = QStringLiteral("border-color:#496376;");
const QString selectedBorder = QStringLiteral("border-color:#40ACFF;");

QString withSelectedBorder(QString style)
{
    return style.replace(normalBorder, selectedBorder);
}

QString advancedButton(const char *picture)
{
    return QStringLiteral("image: url(%1);background-color:#25303C;color:#ffffff;border-radius:5px;"
                          "border-color:#496376;border-width:1px;border-style:solid;text-align: bottom;"
                          "padding-bottom:8px;")
        .arg(QLatin1String(picture));
}

QString sourceButton(const char *picture, const char *background)
{
    return QStringLiteral("image: url(%1);background-color:%2;color:#ffffff;border-radius:5px;"
                          "border-color:#496376;border-width:1px;border-style:solid;text-align: bottom;"
                          "padding-bottom:0px;")
        .arg(QLatin1String(picture), QLatin1String(background));
}

const char *const sourcePictures[SrcPictureCount] = {":/images/AUX1.png",    ":/images/BLUE.png",
                                                      ":/images/DIGTAL.png",  ":/images/HILEVEL.png",
                                                      ":/images/CLOSE.png",   ":/images/BLUEOTG.png"};

const QString modeSaveSelectedBase = roundedBox("#0D7E9C", "#ffffff", 0, "#0D7E9C", 1);
const QString modeSaveNormalBase = roundedBox("#25303C", "#ffffff", 0, "#496376", 1);

} // namespace

const QString sysBlackBandStyle = QStringLiteral("background-color:#000000;color:#ffffff;");
const QString sysDarkBandStyle = QStringLiteral("background-color:#171D24;color:#ffffff;");
const QString sysGroupFrameStyle = [] {
    const QString blanks(41, QLatin1Char(' '));
    return QStringList{QStringLiteral("QGroupBox {"), QStringLiteral("border: 0px solid #171D24;"),
                       QStringLiteral("border-radius: 0px;"), QStringLiteral("}"),
                       QStringLiteral("QGroupBox::title {"), QStringLiteral("subcontrol-origin: margin;"),
                       QStringLiteral("subcontrol-position: top center;"), QStringLiteral("}")}
        .join(blanks);
}();
const QString sysLineStyle = QStringLiteral("background-color: black;");
const QString sysGreyTextStyle = QStringLiteral("color:#898D91;");
const QString sysSelectedLabelStyle = withRadii(roundedBox("#0D7E9C", "#ffffff", 5, "#496376", 1), 5, 5, 5, 5);
const QString sysFollowComboStyle =
    QStringLiteral(
        "QComboBox{   color:white;  background-color:#25303C;  border-radius: 5px;  border-top: 0px solid rgb(153, "
        "153,153);  border-left: 0px solid rgb(95, 95, 95);  border-right: 0px solid rgb(77, 77, 77);  border-bottom: "
        "0px solid rgb(77, 77, 77);  font-size:12px;}QComboBox QAbstractItemView {border-radius:1px;padding-left:0px;"
        "padding-right:0px;margin-top:2px;outline: 0px solid #000000;background-color:#25303C;"
        "selection-background-color:#4D7E9C;} QComboBox::drop-down { subcontrol-origin: padding; "
        "subcontrol-position: top right; width: 15px; border:none; } QComboBox::down-arrow { width: 15px;  "
        "background: transparent;  padding: 0px 3px 0px 0px;border-color:#00aaaaaa;border-width:0px;border-style: "
        "solid; image: url(:/images/downarrowready.png); } QComboBox::down-arrow:on { image: "
        "url(:/images/downarrowyes.png);}")
    + plainDropDownList;
const QString sysLanguageNormalStyle = roundedBox("#25303C", "#ffffff", 5, "#496376", 1);
const QString sysLanguageSelectedStyle = roundedBox("#222D37", "#40ACFF", 5, "#40ACFF", 1);
const QString sysFirmwareButtonStyle = roundedBox("#0D7E9C", "#ffffff", 5, "#0D7E9C", 1);
const QString sysNoiseBoxStyle = QStringLiteral(
    "#gbNoise{image: url(:/images/misc_adv_f1.png);background-color:#25303C;color:#40ACFF;border-radius:5px;"
    "border-color:#496376;border-width:1px;border-style:solid;}");
const QString sysNoiseEditStyle = QStringLiteral("background-color:#00000000;border-width:0px;color:#40ACFF;");
const QString sysLevelSliderStyle = levelSlider("#cbcbcb", "#25303c", "#399fff", "#84c8ff");
const QString sysLevelSliderDisabledStyle = levelSlider("#33000000", "#8825303c", "#99399fff", "#9984c8ff");
const QString sysLevelEditStyle = roundedBox("#25303C", "#ffffff", 1, "#496376", 1);
const QString sysLevelEditReadOnlyStyle = roundedBox("#25303C", "#aaaaaa", 1, "#496376", 1);
const QString sysEffNormalStyle =
    QStringLiteral("image: url(:/images/effbg.png);") + roundedBox("#25303C", "#40ACFF", 5, "#496376", 1);
const QString sysEffSelectedStyle = withSelectedBorder(sysEffNormalStyle);
const QString sysEffFileNormalStyle =
    QStringLiteral("image: url(:/images/effbg.png);") + roundedBox("#25303C", "#ffffff", 5, "#496376", 1);
const QString sysEffFilePressedStyle = withSelectedBorder(sysEffFileNormalStyle);
const QString sysModeCallSelectedStyle = withRadii(
    QStringLiteral("background-color:#0D7E9C;color:#ffffff;border-color:#0D7E9C;border-width:1px;border-style:solid;"),
    10, 0, 10, 0);
const QString sysModeCallNormalStyle = withRadii(
    QStringLiteral("background-color:#25303C;color:#ffffff;border-color:#496376;border-width:1px;border-style:solid;"),
    10, 0, 10, 0);
const QString sysModeSaveSelectedStyle = modeSaveSelectedBase;
const QString sysModeSaveNormalStyle = modeSaveNormalBase;
const QString sysModeDeleteSelectedStyle = withRadii(modeSaveSelectedBase, 0, 10, 0, 10);
const QString sysModeDeleteNormalStyle = withRadii(modeSaveNormalBase, 0, 10, 0, 10);
const QString sysAdvNormalStyles[sysAdvButtonCount] = {
    advancedButton(":/images/misc_adv_f2.png"), advancedButton(":/images/misc_adv_f3.png"),
    advancedButton(":/images/misc_adv_f4.png")};
const QString sysAdvPressedStyles[sysAdvButtonCount] = {withSelectedBorder(sysAdvNormalStyles[0]),
                                                        withSelectedBorder(sysAdvNormalStyles[1]),
                                                        withSelectedBorder(sysAdvNormalStyles[2])};
const QString sysSourceNormalStyles[SrcPictureCount] = {
    sourceButton(sourcePictures[SrcAux], "#0025303C"),      sourceButton(sourcePictures[SrcBluetooth], "#0025303C"),
    sourceButton(sourcePictures[SrcDigital], "#0025303C"),  sourceButton(sourcePictures[SrcHighLevel], "#0025303C"),
    sourceButton(sourcePictures[SrcClose], "#25303C"),      sourceButton(sourcePictures[SrcBluetoothOtg], "#0025303C")};
const QString sysSourceSelectedStyles[SrcPictureCount] = {
    sourceButton(sourcePictures[SrcAux], "#0D7E9C"),     sourceButton(sourcePictures[SrcBluetooth], "#0D7E9C"),
    sourceButton(sourcePictures[SrcDigital], "#0D7E9C"), sourceButton(sourcePictures[SrcHighLevel], "#0D7E9C"),
    sourceButton(sourcePictures[SrcClose], "#0D7E9C"),   sourceButton(sourcePictures[SrcBluetoothOtg], "#0D7E9C")};

// The EQ, crossover, output-strip and delay pages.
const QString eqPointStyle = QStringLiteral(
    "color: rgb(255, 255, 255);background-color:rgb(50, 76, 99);min-width: 16px; min-height: 16px;"
    "max-width:16px; max-height: 16px;border-radius: 8px;");
const QString eqPointSelectedStyle = QStringLiteral(
    "color: rgb(255, 255, 255);background-color:#399fff;min-width: 16px; min-height: 16px;"
    "max-width:16px; max-height: 16px;border-radius: 8px;");
const QString eqItemIdStyle = frameBox("#00000000", "#85929f", "#aaaaaa", 3, 0);
const QString eqItemTypeStyle =
    QStringLiteral(
        "QComboBox{color:#85929f;background-color:#000000;border-radius:1px;font-size:12px;"
        "padding:2px 5px 2px 5px;}"
        "QComboBox QAbstractItemView{background-color:#25303C;color:#85929f;selection-background-color:#4D7E9C;"
        "outline:0px;}"
        "QComboBox::drop-down{subcontrol-origin:padding;subcontrol-position:top right;width:8px;border-width:0px;}"
        "QComboBox::down-arrow{image:url(\":/images/downarrowready.png\");}"
        "QComboBox::down-arrow:on{image:url(\":/images/downarrowyes.png\");}")
    + plainDropDownList;
const QString eqItemSliderStyle = QStringLiteral(
    "QSlider::groove:vertical{background:#cbcbcb;width:6px;}"
    "QSlider::sub-page:vertical{background:#000000;width:6px;}"
    "QSlider::add-page:vertical{background:#0D7E9C;width:6px;}"
    "QSlider::handle:vertical{border-image:url(\":/images/handlenormal.png\");height:12px;margin:0px -4px;}"
    "QSlider::handle:vertical:hover{border-image:url(\":/images/handlepress.png\");}"
    "QSlider::handle:vertical:pressed{border-image:url(\":/images/handlepress.png\");}");
const QString eqItemEditStyle = frameBox("#00000000", "#aaaaaa", "#aaaaaa", 3, 0);
const QString eqItemSelectedEditStyle = frameBox("#00000000", "#0D7E9C", "#0D7E9C", 3, 0);
const QString eqItemActiveEditStyle = frameBox("#0D7E9C", "#000000", "#0D7E9C", 3, 0);
const QString eqItemLockedEditStyle = frameBox("#00000000", "#666666", "#666666", 3, 0);


const QString delayResetButtonStyle = roundedBox("#25303C", "#ffffff", 5, "#496376", 1);
const QString delayResetButtonPressedStyle = roundedBox("#222D37", "#40ACFF", 5, "#40ACFF", 1);
const QString carSpeakerButtonStyle = QStringLiteral("background-color:#0012171B;color:#00ffffff;border-style:none;");
const QString delayRowSelectedStyle = named("groupBox", frameBox("#2B333C", "#ffffff", "#3DA1FF", 0, 2));
const QString delayRowNormalStyle = named("groupBox", frameBox("#2B333C", "#ffffff", "#3F4F5E", 0, 2));
const QString delayTitleSelectedStyle = named("gbTitle", frameBox("#1F3C58", "#ffffff", "#3DA1FF", 0, 1));
const QString delayTitleNormalStyle = named("gbTitle", frameBox("#2B333C", "#ffffff", "#3F4F5E", 0, 1));
const QString delayValuesStyle = named("gbDelay", frameBox("#222D37", "#ffffff", "#4B6272", 0, 1));
const QString delayGroupActiveStyle = frameBox("#3AA5F9", "#ffffff", "#3AA5F9", 3, 0);
const QString delayGroupNormalStyle = frameBox("#2B333C", "#ffffff", "#4B6272", 3, 1);
const QString phaseNormalStyle = stripBlueButtonStyle;
const QString phaseInvertedStyle = stripRedButtonStyle;
const QString transparentStyle = QStringLiteral("background-color:#00ffffff;");
const QString delayStepButtonStyle = transparentStyle + QStringLiteral("border-style:none;");
const QString delayOutputNameStyle = QStringLiteral("background-color:#00ffffff;text-align:left;border-style:none;");
const QString delaySpeakerNameStyle = QStringLiteral("background-color:#00ffffff;text-align:right;border-style:none;");
const QString finePhaseEditStyle = QStringLiteral(
    "QToolTip{border:1px solid rgb(118,118,118);background-color:#ffffff;color:#484848;font-size:12px}");

const QColor eqGraphGridColour(43, 65, 91);
const QColor eqGraphLabelColour(255, 255, 255);
const QColor eqGraphGuideColour(0, 255, 255);
const QString eqQHandleStyle = QStringLiteral(
    "background-color:rgba(255, 255, 255,0);border-color: rgb(57, 158, 252);border-width: 1px;border-style: solid;");
const QString eqTipStyle = QStringLiteral("color: rgb(255, 255, 255);background-color:rgba(255, 255, 255,0);");

namespace {

QString channelButtonStyle(const QColor &colour)
{
    return QStringLiteral("background-color: rgb(%1, %2, %3);color:rgba(255, 255, 255,255);")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue());
}

} // namespace

const QString eqChannelButtonStyles[outputColourCount] = {
    channelButtonStyle(outputColours[0]),  channelButtonStyle(outputColours[1]),  channelButtonStyle(outputColours[2]),
    channelButtonStyle(outputColours[3]),  channelButtonStyle(outputColours[4]),  channelButtonStyle(outputColours[5]),
    channelButtonStyle(outputColours[6]),  channelButtonStyle(outputColours[7]),  channelButtonStyle(outputColours[8]),
    channelButtonStyle(outputColours[9]),  channelButtonStyle(outputColours[10]), channelButtonStyle(outputColours[11]),
    channelButtonStyle(outputColours[12]), channelButtonStyle(outputColours[13]), channelButtonStyle(outputColours[14]),
    channelButtonStyle(outputColours[15]),
};
const QString eqChannelButtonOffStyle = QStringLiteral("background-color:#25303c;color:gray;");
const QString eqHeadingStyle = QStringLiteral("color: rgb(133, 146, 159);background-color:rgba(255, 255, 255,0);");
const QString eqCommandButtonStyle =
    QStringLiteral("background-color:#222D37;border-color: #32434F;border-width:1px;border-style: solid;");
const QString eqBypassStyle =
    QStringLiteral("background-color:#40ACFF;color:#000000;border-color:#40ACFF;border-width:0px;border-style: solid;");
const QString eqRestoreStyle =
    QStringLiteral("background-color:#171d24;color:#ffffff;border-color:#171d24;border-width:0px;border-style: solid;");
const QString eqPageFrameStyle = QStringLiteral(
    "QGroupBox{border:0px solid #171D24;border-radius:0px;}"
    "QGroupBox::title{subcontrol-origin:margin;subcontrol-position:top center;}");
const QString eqPagePanelStyle = QStringLiteral(
    "background-color:#000000;color:#ffffff;border-top-left-radius:5px;border-top-right-radius:5px;"
    "border-bottom-left-radius:5px;border-bottom-right-radius:5px;padding-left:0px;padding-right:0px;");
const QString crossoverGroupStyle = QStringLiteral(
    "QGroupBox{border:1px solid #627790;border-radius:5px;margin-top:1ex;font-size:13px;font-family:\"仿宋\";}"
    "QGroupBox::title{subcontrol-origin:margin;subcontrol-position:top center;}");
const QString crossoverListStyle =
    QStringLiteral(
        "QComboBox{background-color:#25303C;color:#ffffff;border-radius:5px;}"
        "QComboBox QAbstractItemView{background-color:#25303C;color:#ffffff;selection-background-color:#4D7E9C;"
        "margin-top:5px;}")
    + plainDropDownList;
const QString crossoverFieldStyle = QStringLiteral(
    "background-color:#25303C;color:#ffffff;border-radius:5px;border:1px solid #496376;");
const QString outStripSelectedStyle = named("gbAll", frameBox("#000000", "#ffffff", "#F6D385", 1, 1));
const QString outStripNormalStyle = named("gbAll", frameBox("#000000", "#ffffff", "#171D23", 1, 1));
const QString outChannelCurrentStyle = QStringLiteral(
    "background: qradialgradient(cx:0.5, cy:0.5, radius: 1, fx:0.4, fy:0.4,  stop:0.3 #0000ff, stop:1 #277EFF);"
    "border-radius:5px;");
const QString outChannelNormalStyle = QStringLiteral(
    "background: qradialgradient(cx:0.5, cy:0.5, radius: 1, fx:0.8, fy:0.8, stop:0 #0D7E9C, stop:1 #0D7E9C);"
    "border-radius:5px;");
const QString outSpeakTypeStyle = QStringLiteral(
    "background-color:#222D37;color:#ffffff;border-color: #32434F;border-radius:5px;border-width:1px;"
    "border-style: solid;");
const QString outSpeakTypeLockedStyle = QStringLiteral(
    "background-color:#222D37;color:#aaaaaa;border-color: #32434F;border-radius:5px;border-width:1px;"
    "border-style: solid;");
const QString outVolumeLinkOnStyle = QStringLiteral("background-color:#2A475E;color:#ffffff;border-radius:5px;");
const QString outVolumeLinkOffStyle = QStringLiteral(
    "background-color:#0D7E9C;color:#ffffff;border-color: #0D7E9C;border-width:0px;border-style: solid;"
    "border-radius:5px;");
const QString outStripEditStyle = QStringLiteral("background-color:#212C3D;color:#ffffff;border-radius:5px;");
const QString speakTypeMenuStyle = QStringLiteral(
    "QMenu{color:rgb(255,255,255);background-color:#0f2033;border:none;}"
    "QMenu::item{color:rgb(255,255,255);background-color:#25303C;width:96px;height:23px;padding-left:20px;"
    "border:2px solid #25303C;}"
    "QMenu::item:selected{background-color:#4d7e9c;}"
    "QMenu::separator{height:1px;background-color:rgba(255,255,255,255);margin-left:5px;margin-right:5px;}"
    "QMenu::indicator:unchecked{border:1px solid rgb(180,180,180);}");

// The mixer page.

namespace {

const char *const cellFill = "#2B333C";
const char *const cellBorder = "#3F4F5E";
const char *const cellSelectedBorder = "#3DA1FF";

// A cell's frame, selected or not, is square and opaque, and its edit and
// switch are filled with the frame's own colour (the same pixels as clear):
// each paints alone, without what lies under it. `scope` narrows the edit's
// and switch's selectors to the cells under a host's sheet.
QString mixCellLook(const char *border, const QString &scope = QString())
{
    return named("groupBox", frameBox(cellFill, "#ffffff", border, 0, 1)) + scope + QStringLiteral("#leVal,") + scope
        + QStringLiteral("#btnSW{background-color:%1;border-width:0px;border-style:none;}").arg(QLatin1String(cellFill));
}

} // namespace

const QColor mixCellFill(QLatin1String{cellFill});
const QColor mixCellBorder(QLatin1String{cellBorder});
const QColor mixCellSelectedBorder(QLatin1String{cellSelectedBorder});
const QString mixCellSelectedStyle = mixCellLook(cellSelectedBorder);
const QString mixCellNormalStyle = mixCellLook(cellBorder);
const QString mixCellsAreaStyle = QStringLiteral("*{") + clearStyle + QStringLiteral("}UIMixItemI ")
    + mixCellLook(cellBorder, QStringLiteral("UIMixItemI "));
const QString mixCaptionStyle =
    QStringLiteral("background-color:#00000000;border-width:0px;border-style:none;");
const QString mixColumnStyle = QStringLiteral("background-color:#00000000;color:#aaaaaa;border-width:0px;");
const QString mixCursorStyle =
    QStringLiteral("background-color:#00000000;color:#40acff;border-width:0px;border-style:none;");
const QString noteEditStyle = roundedBox("#25303C", "#ffffff", 0, "#496376", 1);

// The screens that no page opens.

const QString outputPanelSliderStyle = stripSlider("rgb(56, 200, 41)");
const QString outputPhaseNormalStyle = eqCommandButtonStyle + QStringLiteral("color:#ffffff;");
const QString outputPhaseInvertedStyle = eqCommandButtonStyle + QStringLiteral("color:#ff0000;");
const QString delayReadingsBoxStyle = roundedBox("#25303C", "#ffffff", 5, "#496376", 1);
const QString effNameBoxStyle = named("gbCon", roundedBox("#25303C", "#ffffff", 10, "#496376", 1));
const QString titleStripStyle = QStringLiteral("QWidget{background-color:#12171B;color:#ffffff;}");

const QString outSettingsChosenStyle = outSettingsButton("#ffffff", "#40A8FF");
const QString outSettingsPlainStyle = outSettingsButton("#000000", "#F2F2F2");
const QString outSettingsPhaseNormalStyle = eqCommandButtonStyle + QStringLiteral("color:#8B929C;");
const QString outSettingsPhaseInvertedStyle = eqCommandButtonStyle + QStringLiteral("color:#A50607;");
const QString outSettingsUnitBoxStyle = roundedBox("#25303C", "#ffffff", 5, "#496376", 1);
const QString outSettingsUnitListStyle = QStringLiteral("background-color:#00000000;border-width:0px;");
const QString outSettingsFrameStyle = QStringLiteral(
    "QGroupBox {            border: 1px solid #2588EE;            border-radius: 5px;            "
    "margin-top: 1ex;             font-family:仿宋;            font:blod 13px;            "
    "font-size: 13px;            font-weight: bold;            }            QGroupBox::title {            "
    "subcontrol-origin: margin;            padding: 0 3px;            left: 10px;            }");
const QString outSettingsDelayEditStyle = QStringLiteral(
    "background-color:rgba(255,255, 255,0);border-color:rgba(255,255, 255,  0);border-width:1px;"
    "border-style: solid;");

const QString topBarPanelStyle = pageStyle;
const QString topBarButtonStyle = delayReadingsBoxStyle;
const QString effectQuestionStyle = QStringLiteral("background-color:#ffffff;color:#333333;");
const QString sourceBackgroundStyle = deviceChooserStyle;
const QString sourceCaptionStyle = clearCaption("#333333");
const QString sourceCaptionDarkStyle = clearCaption("#25303c");

namespace {

QString mixStripStyle(const char *border)
{
    return QStringLiteral("QGroupBox {border: 1px solid %1;border-radius: 5px;margin-top: 1ex;font-family:仿宋;"
                          "font:blod 13px;font-size: 13px;}"
                          "QGroupBox::title {subcontrol-origin: margin;subcontrol-position: top center;}")
        .arg(QLatin1String(border));
}

} // namespace

const QString mixStripNormalStyle = mixStripStyle("#627790");
const QString mixStripSelectedStyle = mixStripStyle("#0D8BE7");
const QString mixStripSliderStyle = QStringLiteral(
    "QSlider::groove:horizontal {border: 0px solid #eeeeee;}"
    "QSlider::sub-page:horizontal {background: #3DA6FF;border-radius: 0px;margin-top:0px;margin-bottom:0px;}"
    "QSlider::add-page:horizontal {background: rgb(130, 130, 130);border: 0px solid #777;border-radius: 0px;"
    "margin-top:0px;margin-bottom:0px;}"
    "QSlider::handle:horizontal {background: #ffffff;width:5px;border: 0px solid #ffffff;border-radius: 4px;"
    "margin-top:-3px;margin-bottom:-3px;}"
    "QSlider::handle:horizontal:hover { background: #FFFF00;width: 5px;border: 0px solid #FFFF00;"
    "border-radius: 4px;margin-top:-3px;margin-bottom:-3px;}");
