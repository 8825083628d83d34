#pragma once

#include "device/SpeakerPositions.h"

#include <QDialog>
#include <QString>

#include <array>
#include <memory>

class CarSpeakerButtons;
class QLineEdit;
class QPushButton;
class UIOSCH;

namespace Ui {
class DialogOutSettings;
}

// The output settings dialog of the speaker-delay car layout.
//
// Over a car, a button and a delay edit stand for each speaker position
// (type) 1..29 that an output in use carries. A button switches the sound of
// its position's output (the first output carrying the type); a delay typed
// as a whole number in the chosen unit, or stepped with the wheel once an
// edit has had the focus, becomes that output's delay, copied to the other
// positions of its group under the delay-group mode. Sixteen strips below
// edit each output's volume and phase and pick the current output. Every
// change goes out through the four signals.
class DialogOutSettings final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DialogOutSettings)

public:
    explicit DialogOutSettings(QWidget *parent = nullptr);
    ~DialogOutSettings() override;

    // Every text in the current language, and every value from the device
    // data.
    void updateLanguage();

signals:
    void send_Signals_Fun_ChannelChange(int ch);
    void send_Signals_Fun_PhaseChange(int ch);
    void send_Signals_Fun_VolChange(int ch);
    void send_Signals_Fun_DelayChange();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private slots:
    void rec_Signals_Fun_ChannelChange(int ch);
    void rec_Signals_Fun_PhaseChange(int ch);
    void rec_Signals_Fun_VolChange(int ch);
    void speakClicked();
    void btnGroupClicked();
    void on_cbDelayUnit_currentIndexChanged(int index);
    void on_leSpeakDelay1_returnPressed() { onSpeakDelayReturn(1); }
    void on_leSpeakDelay2_returnPressed() { onSpeakDelayReturn(2); }
    void on_leSpeakDelay3_returnPressed() { onSpeakDelayReturn(3); }
    void on_leSpeakDelay4_returnPressed() { onSpeakDelayReturn(4); }
    void on_leSpeakDelay5_returnPressed() { onSpeakDelayReturn(5); }
    void on_leSpeakDelay6_returnPressed() { onSpeakDelayReturn(6); }
    void on_leSpeakDelay7_returnPressed() { onSpeakDelayReturn(7); }
    void on_leSpeakDelay8_returnPressed() { onSpeakDelayReturn(8); }
    void on_leSpeakDelay9_returnPressed() { onSpeakDelayReturn(9); }
    void on_leSpeakDelay10_returnPressed() { onSpeakDelayReturn(10); }
    void on_leSpeakDelay11_returnPressed() { onSpeakDelayReturn(11); }
    void on_leSpeakDelay12_returnPressed() { onSpeakDelayReturn(12); }
    void on_leSpeakDelay13_returnPressed() { onSpeakDelayReturn(13); }
    void on_leSpeakDelay14_returnPressed() { onSpeakDelayReturn(14); }
    void on_leSpeakDelay15_returnPressed() { onSpeakDelayReturn(15); }
    void on_leSpeakDelay16_returnPressed() { onSpeakDelayReturn(16); }
    void on_leSpeakDelay17_returnPressed() { onSpeakDelayReturn(17); }
    void on_leSpeakDelay18_returnPressed() { onSpeakDelayReturn(18); }
    void on_leSpeakDelay19_returnPressed() { onSpeakDelayReturn(19); }
    void on_leSpeakDelay20_returnPressed() { onSpeakDelayReturn(20); }
    void on_leSpeakDelay21_returnPressed() { onSpeakDelayReturn(21); }
    void on_leSpeakDelay22_returnPressed() { onSpeakDelayReturn(22); }
    void on_leSpeakDelay23_returnPressed() { onSpeakDelayReturn(23); }
    void on_leSpeakDelay24_returnPressed() { onSpeakDelayReturn(24); }
    void on_leSpeakDelay25_returnPressed() { onSpeakDelayReturn(25); }
    void on_leSpeakDelay26_returnPressed() { onSpeakDelayReturn(26); }
    void on_leSpeakDelay27_returnPressed() { onSpeakDelayReturn(27); }
    void on_leSpeakDelay28_returnPressed() { onSpeakDelayReturn(28); }
    void on_leSpeakDelay29_returnPressed() { onSpeakDelayReturn(29); }

private:
    static constexpr int positionCount = 29;
    static constexpr int stripCount = 16;
    static constexpr int groupModeCount = 5;  // btnGroup1..5: modes 0..4

    std::array<QPushButton *, groupModeCount> groupButtons() const;
    int delayUnit() const;
    QString delayText(int ch) const;
    void setDelayText(int speak, const QString &text);
    void setDelayTextOfOutput(int ch, const QString &text);
    void showDelaysOfOutputs();
    void showPositionDelays(const CarPositions &positions);
    void refreshSpeakers();
    void selectRow(int ch);
    void makeOutputCurrent(int ch);
    void selectSpeak(int speak);
    void clearDelayFocus();
    void delayEditFocused(QObject *edit);
    bool isOutsideSelectedEdit(int x, int y) const;
    void highlightGroupButton(int mode);
    void showOtherUnits(int unit);
    void refreshOtherUnits();
    void showChannelSpeakType();
    void onSpeakDelayReturn(int speak);
    int positionOf(const QObject *edit) const;
    QLineEdit *delayEdit(int speak) const;

    Ui::DialogOutSettings *ui;
    const QString styleSelected;
    const QString styleNormal;
    int curSpeak = 0;
    bool wheelActive = false;
    int highlightedMode = -1;  // the group button in styleSelected; -1 none yet
    std::unique_ptr<CarSpeakerButtons> speakers;
    std::array<QLineEdit *, positionCount + 1> delayEdits{};  // by position, 0 unused
    std::array<UIOSCH *, stripCount> strips{};                 // output k's at k
};
