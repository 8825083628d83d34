#pragma once

#include "screenkit/ItemKeyboard.h"
#include "device/NuviraCh.h"

#include <QIcon>
#include <QWidget>

class QLineEdit;

namespace Ui {
class UIInputMixerItem;
}

// One Nuvirama channel strip: name, mute, phase, delay and volume of one of
// the seven channels of music channel 0. It writes the working record only;
// its signal tells the page that the user works in the strip.
class UIInputMixerItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(UIInputMixerItem)

public:
    // The key-focus code of the strips: arrow keys act only while curPage
    // holds it.
    static constexpr quint16 PAGE_FUN_INPUT = 6;
    // The one signal type: channel ch is now the one the user works in.
    static constexpr int channelWorkedIn = 1;

    explicit UIInputMixerItem(QWidget *parent = nullptr);
    ~UIInputMixerItem() override;

    void setChannel(int ch);
    void refresh();
    // Highlights the strip; on, the keyboard focus goes to its active edit as
    // ItemKeyboard allows: never from an edit outside the strips.
    void setSelected(bool on);

signals:
    void sendNuviraItem_singals_Update(int type, int ch);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private slots:
    void on_btnCH_clicked();
    void on_btnMute_clicked();
    void on_btnPhase_clicked();
    void on_sbOutVol_valueChanged(int value);
    void leDelayVal_returnPress();
    void leOutVol_returnPress();
    void leOutVol_textChanged(const QString &edit);
    void leDelayVal_textChanged(const QString &edit);

private:
    enum ActiveEdit { VolumeEdit = 0, DelayEdit = 1 };

    // The channel's item of the working record, read and written under the
    // record lock; 16-bit fields whole.
    NuviraCh stored() const;
    void setVolume(int volume);
    void setDelay(int delay);
    quint8 toggleMute();
    quint8 togglePhase();

    void refreshVolume();
    void refreshDelay();
    void showVolume(int volume);
    void showDelay(int delay);
    void showName(bool selected);
    void showMute(quint8 muteFlg);
    void showPhase(quint8 phaseFlg);
    void stepVolume(bool up);
    void stepDelay(bool up);

    void pressEdit(QLineEdit *edit);
    void pressKey(QLineEdit *edit, int key);
    void announce(int ch);
    void announceUnlessSelected();

    Ui::UIInputMixerItem *ui;
    ItemKeyboard keyboard;
    int channel = 0;
    int activeEdit = VolumeEdit;
    bool volumeEdited = false;
    bool delayEdited = false;
    QIcon soundOnIcon;
    QIcon mutedIcon;
};
