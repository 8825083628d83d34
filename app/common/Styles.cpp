#include "Styles.h"

const QString windowStyle = QStringLiteral("background-color:#000000;color:#ffffff;");
const QString pageStyle = QStringLiteral("background-color:#171D24;color:#ffffff;");
const QString coverStyle = QStringLiteral("background-color:#88222D37;color:#FF0000;");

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
const QString buttonStyle = QStringLiteral(
    "QPushButton {  color: white;  background-color:#25303c;  border-radius: 3px;  border-width:1px;  "
    "border-style: solid;  border-color: #12171b;}"
    "QPushButton:hover {  color: white;  background-color:#25303c;  border-radius: 3px;  border-width:1px;  "
    "border-style: solid;  border-color: #40ACFF;}"
    "QPushButton:pressed {  color: white;  background-color:#20272E;  border-radius: 3px;  border-width:1px;  "
    "border-style: solid;  border-color: #4c555d;}");
const QString progressBarStyle = QStringLiteral(
    "QSlider::groove:horizontal {border: 0px solid #bbb;}"
    "QSlider::sub-page:horizontal {background:#0d7e9c;border-radius: 0px;margin-top:0px;margin-bottom:0px;}"
    "QSlider::add-page:horizontal {background: rgb(34, 45, 55);border: 0px solid #777;border-radius: 0px;"
    "margin-top:0px;margin-bottom:0px;}"
    "QSlider::handle:horizontal {background: #00484848;width:0px;border: 0px solid #00484848;border-radius: 0px;"
    "margin-top:0px;margin-bottom:0px;}"
    "QSlider::handle:horizontal:hover { background: #00484848;width: 0px;border: 0px solid #00484848;"
    "border-radius: 0px;margin-top:0px;margin-bottom:0px;}");

const QString titleButtonStyle = QStringLiteral(
    "background-color:#0012171B;color:#ffffff;border-color:#0012171B;border-radius:0px;border-width:0px;"
    "border-style: solid;");
const QString titleButtonHoverStyle = QStringLiteral(
    "background-color:#222D37;color:#2C9AFE;border-color:#2C9AFE;border-radius:0px;border-width:1px;"
    "border-style: solid;");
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
const QString shutDownEditStyle = QStringLiteral(
    "background-color:#00222D37;border-color: #00222D37;border-width:1px;border-style: solid;color:#ffffff;");
const QString shutDownStepStyle = QStringLiteral("background-color:#00222D37;");

const QString upgradePercentStyle = QStringLiteral(
    "background-color:#00222D37;border-color: #00222D37;border-width:1px;border-style: solid;color:#ffffff;");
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

const QColor outputColours[outputColourCount] = {
    {0, 133, 119}, {255, 133, 119}, {0, 209, 219}, {255, 85, 0},  {0, 0, 255},   {255, 0, 246},
    {0, 204, 0},   {153, 0, 204},   {150, 33, 119}, {155, 133, 119}, {109, 109, 219}, {155, 85, 0},
    {255, 0, 155}, {255, 0, 0},     {60, 0, 160},  {53, 130, 204},
};

// The EQ, crossover, output-strip and delay pages.
const QString eqPointStyle = QStringLiteral(
    "color: rgb(255, 255, 255);background-color:rgb(50, 76, 99);min-width: 16px; min-height: 16px;"
    "max-width:16px; max-height: 16px;border-radius: 8px;");
const QString eqPointSelectedStyle = QStringLiteral(
    "color: rgb(255, 255, 255);background-color:#399fff;min-width: 16px; min-height: 16px;"
    "max-width:16px; max-height: 16px;border-radius: 8px;");
const QString eqItemIdStyle = QStringLiteral(
    "background-color:#00000000;color:#85929f;border-color:#aaaaaa;border-radius:3px;border-width:0px;"
    "border-style: solid;");
const QString eqItemTypeStyle = QStringLiteral(
    "QComboBox{color:#85929f;background-color:#000000;border-radius:1px;font-size:12px;"
    "padding:2px 5px 2px 5px;}"
    "QComboBox QAbstractItemView{background-color:#25303C;color:#85929f;selection-background-color:#4D7E9C;"
    "outline:0px;}"
    "QComboBox::drop-down{subcontrol-origin:padding;subcontrol-position:top right;width:8px;border-width:0px;}"
    "QComboBox::down-arrow{image:url(\":/images/downarrowready.png\");}"
    "QComboBox::down-arrow:on{image:url(\":/images/downarrowyes.png\");}");
const QString eqItemSliderStyle = QStringLiteral(
    "QSlider::groove:vertical{background:#cbcbcb;width:6px;}"
    "QSlider::sub-page:vertical{background:#000000;width:6px;}"
    "QSlider::add-page:vertical{background:#0D7E9C;width:6px;}"
    "QSlider::handle:vertical{border-image:url(\":/images/handlenormal.png\");height:12px;margin:0px -4px;}"
    "QSlider::handle:vertical:hover{border-image:url(\":/images/handlepress.png\");}"
    "QSlider::handle:vertical:pressed{border-image:url(\":/images/handlepress.png\");}");
const QString eqItemEditStyle = QStringLiteral(
    "background-color:#00000000;color:#aaaaaa;border-color:#aaaaaa;border-radius:3px;border-width:0px;"
    "border-style: solid;");
const QString eqItemSelectedEditStyle = QStringLiteral(
    "background-color:#00000000;color:#0D7E9C;border-color:#0D7E9C;border-radius:3px;border-width:0px;"
    "border-style: solid;");
const QString eqItemActiveEditStyle = QStringLiteral(
    "background-color:#0D7E9C;color:#000000;border-color:#0D7E9C;border-radius:3px;border-width:0px;"
    "border-style: solid;");
const QString eqItemLockedEditStyle = QStringLiteral(
    "background-color:#00000000;color:#666666;border-color:#666666;border-radius:3px;border-width:0px;"
    "border-style: solid;");
