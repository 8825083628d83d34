#pragma once

#include "UIMSYS.h"

#include <QIcon>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;

namespace Ui {
class UIMSYS;
}

// The source band of the system page: the main and mixing source buttons
// with their captions, the digital-input and auto-detect switches, the
// attenuation and the four source levels with their sliders and edits, and
// the effect-follow boxes. It shows and stores the bytes of the system block;
// the page keeps which edit is selected and its busy gate.
class SystemSources final
{
public:
    SystemSources(UIMSYS &page, Ui::UIMSYS *ui);

    // The band's tables of widgets, once the page's form is built.
    void collectWidgets();
    void setUpSwitches();
    void setUpLevels();

    void chooseMainSource(int source);
    void chooseMixSource(int source);
    void updateMainSourceButtons();
    void updateMixSourceButtons();
    void toggleDigitalInput();
    void toggleAutoDetect();
    void updateOpticalCoaxial();
    void updateAutoDetect();

    void updateSourceLevels();
    void moveAttenuationSlider(int value);
    void moveLevelSlider(int item, int value);
    void commitLevel(int item);
    void stepAttenuation(bool up);
    void stepSourceLevel(int item, bool up);

    void chooseFollow(int box, int index);
    void updateFollowCombos();

private:
    // A source button, its caption, the byte value it stands for and its
    // picture.
    struct SourceCell
    {
        QAbstractButton *button;
        QLabel *caption;
        int source;
        int picture;
    };
    // A source level's slider and edit and its byte in the system block.
    struct LevelPair
    {
        QSlider *slider;
        QLineEdit *edit;
        int byte;
    };
    struct FollowBox
    {
        QComboBox *box;
        int byte;
    };

    void showSourceCells(const SourceCell *cells, int count, int highlighted);

    UIMSYS &page;
    Ui::UIMSYS *ui;

    SourceCell mainSources[4] = {};
    SourceCell mixSources[5] = {};
    LevelPair levels[UIMSYS::EditCount] = {};  // items 2 to 5
    FollowBox followBoxes[4] = {};

    QIcon coaxialIcon;
    QIcon opticalIcon;
    QIcon autoDetectOffIcon;
    QIcon autoDetectOnIcon;
};
