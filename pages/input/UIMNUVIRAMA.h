#pragma once

#include <QIcon>
#include <QWidget>

#include <array>

class QLineEdit;
class UIInputMixerItem;
struct MusicCh;

namespace Ui {
class UIMNUVIRAMA;
}

// Page 0: the Nuvirama effect, its subwoofer, the seven channel strips, the
// two input mixers and the treble and bass boost of the music channel.
class UIMNUVIRAMA final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(UIMNUVIRAMA)

public:
    explicit UIMNUVIRAMA(QWidget *parent = nullptr);
    ~UIMNUVIRAMA() override;

    // Shows the page again from the working record and the current language.
    void flashPage();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private slots:
    void RecOutItem_singals_Update(int signalsType, int ch);
    void on_cbNuviraEff_currentIndexChanged(int index);
    void on_btnNuviraStr_clicked();
    void on_btnSubSW_clicked();
    void leSubFreq_returnPress();
    void leSubDepth_returnPress();
    void leSubStr_returnPress();
    void leSubFreq_textChanged(const QString &edit);
    void leSubDepth_textChanged(const QString &edit);
    void leSubStr_textChanged(const QString &edit);

private:
    // The subwoofer field that the wheel steps.
    enum SubField { SubFrequency = 0, SubDepth = 1, SubStrength = 2 };

    std::array<UIInputMixerItem *, 7> strips() const;
    // Highlights the strip of channel `ch`, which takes the keyboard.
    void selectStrip(int ch);
    // The strip of curNuviraCh alone highlighted.
    void selectCurrentStrip();
    void refreshStrips();
    void translateTexts();

    void showSubSwitch();
    void showStrength();
    void showSubFreq();
    void showSubDepth();
    void showSubStr();
    void stepSubFreq(bool up);
    void stepSubDepth(bool up);
    void stepSubStr(bool up);
    void stepSubField(int field, bool up);
    void commitTenths(QLineEdit *edit, quint8 MusicCh::*field);

    Ui::UIMNUVIRAMA *ui;
    int shownLanguage = 255;
    int wheelTarget = SubFrequency;
    bool freqEdited = false;
    bool depthEdited = false;
    bool strEdited = false;
    QIcon switchOffIcon;
    QIcon switchOnIcon;
};
