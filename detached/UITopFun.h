#pragma once

#include "device/LinkLockSwitch.h"

#include <QWidget>

class AssistSourceDialog;
class DialogACK;
class DialogEffCall;
class DialogEffSave;
class DialogMixCh;
class DialogOutLink;
class DialogOutSpeakType;
class InputSourceDialog;

namespace Ui {
class UITopFun;
}

// A narrow function bar: the master volume with its mute button, recall and
// save of a user effect group, the left/right link of the outputs, an
// encryption request and the lock of the output configuration. It edits the
// working record's master volume and mute and the link and lock flags; the
// change detection sends the volume and mute. Recall, save and encryption
// go to the host through signals.
//
// Setting the slider to the stored volume runs its handler like a user's
// move, which always leaves the sound on: building or refreshing a muted bar
// whose slider moves unmutes it.
class UITopFun final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(UITopFun)

public:
    explicit UITopFun(QWidget *parent = nullptr);
    ~UITopFun() override;

    // Volume, mute, lock and every text in the current language; the owned
    // source, effect-group and mixing dialogs refreshed too.
    void updateUI();

signals:
    // Declared for the host; the bar never emits it.
    void send_Signals_Connect();
    // The lock or link state changed, or the channel-reset dialog cleared.
    void sendSignalsUpdateChByUITopFun();
    void sendUITopFun_Signals_Encrypt();
    void callEff(int group);
    void saveEff(int group);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void recCallEff(int group) { emit callEff(group); }
    void recSaveEff(int group) { emit saveEff(group); }
    void updateMainSource() {}
    void updateMixSource() {}
    void on_hsMainVol_valueChanged(int value);
    void on_btnMainVol_clicked();
    void on_btnEffectCall_clicked();
    void on_btnEffectSave_clicked();
    void on_btnLink_clicked();
    void on_btnLock_clicked();
    void on_btnReset_clicked() { emit sendUITopFun_Signals_Encrypt(); }
    void recDialogOutLinkRes() { setLinkState(true); }
    void recDialogOutSpeakType_Signals_Fun_SpeakTypeChange() { emit sendSignalsUpdateChByUITopFun(); }

private:
    void setLockState(bool on);
    void setLinkState(bool on);
    bool hasAssignedOutput() const;
    void logFlag(bool b);

    void showLinkButton();
    void showLockButton();
    void showStoredMaster();
    // Shows `dialog` centred on the main window, or that far above it.
    void showCentred(QWidget *dialog, bool above = false);
    // The modal question or notice with the title "提示"; true when confirmed.
    bool ask(const QString &text);

    Ui::UITopFun *ui;
    InputSourceDialog *inputSourceDialog;
    AssistSourceDialog *assistSourceDialog;
    DialogEffCall *effCallDialog;
    DialogEffSave *effSaveDialog;
    DialogMixCh *mixChDialog;
    DialogACK *ackDialog;
    DialogOutSpeakType *speakTypeDialog;
    DialogOutLink *outLinkDialog;
    LinkLockSwitch linkLock;
};
