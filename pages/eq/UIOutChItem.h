#pragma once

#include "screenkit/ItemKeyboard.h"
#include "device/SpeakerTypes.h"

#include <QWidget>

#include <array>

class QAction;
class QLineEdit;

namespace Ui {
class UIOutChItem;
}

// One output channel strip of the EQ page: the output's number, speaker
// type (with a menu of the types no output carries yet), volume link, mute,
// phase, delay in the shared unit, and volume as text and slider. The fine
// phase is kept current but never shown.
//
// The strip holds no device value: it reads and writes its output under the
// record lock and reports every action to its host through
// sendOutItem_singals_Update, so any screen can host it. The host keeps the
// selection (setSelected, setPartnerMarked) and the lock of the speaker
// type. Arrow keys act while curPage is PAGE_FUN_OUTPUT; nothing is taken
// while a transfer runs (pageInputBlocked).
class UIOutChItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(UIOutChItem)

public:
    // The first argument of sendOutItem_singals_Update.
    enum Update {
        SpeakTypeChanged = 0,    // the output's speaker type and crossover
        SelectChannel = 1,       // the output is to be (or stay) the current one
        DelayUnitChanged = 3,    // delayUnit moved on
        LinkedVolumeChanged = 5, // a volume change of a volume-linked output
    };
    // activeField: what the wheel and Up/Down change.
    enum Field { VolumeField = 0, DelayField = 1, FinePhaseField = 2 };

    explicit UIOutChItem(QWidget *parent = nullptr);
    ~UIOutChItem() override;

    // The output shown from now on; redraws nothing.
    void setChannel(int ch);
    int channel() const { return ch; }

    // Every control from the working record; the speaker-type actions again
    // after a language switch. Leaves the selection and the lock alone.
    void refresh();
    // The selected look; selected, the active edit takes the keyboard as
    // ItemKeyboard allows: never from a list or an edit outside the strips.
    void setSelected(bool on);
    // The channel button's look of the current output, for the link partner.
    void setPartnerMarked(bool on);
    void setSpeakTypeLocked(bool locked);
    void showSpeakType();
    void refreshVolume();
    void showDelay();
    void showFinePhase();

    // The menu of the speaker types, under the speaker-type button.
    void showSpeakTypeMenu();
    // Type 0 ("空") always; another name while no output in use carries it.
    bool isSpeakTypeFree(const QString &name) const;

    // One unit of the value up or down, within its range.
    void stepVolume(bool up);
    void stepDelay(bool up);
    void stepFinePhase(bool up);

signals:
    void sendOutItem_singals_Update(int type, int ch);

protected:
    // On the three edits: a press picks the field, keys move and step, a
    // focus loss commits what was typed. Never consumes an event.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Steps the active field; not with Ctrl.
    void wheelEvent(QWheelEvent *event) override;

private slots:
    void on_btnCH_clicked();
    void on_btnMute_clicked();
    void on_btnSpeakType_clicked();
    void on_btnLink_clicked();
    void on_btnPhase_clicked();
    void on_btnDelayType_clicked();
    void on_sbOutVol_valueChanged(int value);
    void actionsSlot();
    void leOutVol_returnPress();
    void leDelayVal_returnPress();
    void lePhaseVal_returnPress();
    void leOutVol_textChanged(const QString &edit);
    void leDelayVal_textChanged(const QString &edit);
    void lePhaseVal_textChanged(const QString &edit);

private:
    void buildSpeakTypeActions();
    void showVolumeText();
    void showVolumeLink();
    void showMute();
    void showPhase();
    bool volumeLinked() const;
    void reportVolumeChange();
    void selectUnlessCurrent();
    void reportClick();
    void pressEdit(int field);
    void keyInEdit(int field, int key);
    void commitField(int field);
    void stepField(int field, bool up);
    int fieldOf(const QObject *watched) const;
    QLineEdit *fieldEdit(int field) const;

    Ui::UIOutChItem *ui;
    ItemKeyboard keyboard;
    int ch = 0;
    int actionLanguage = 255;
    int activeField = VolumeField;
    bool volEdited = false;
    bool delayEdited = false;
    bool phaseEdited = false;
    std::array<QAction *, speakerTypeCount> spkActions{};
};
