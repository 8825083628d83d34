#pragma once

#include <QDialog>

namespace Ui {
class DialogEncryption;
}

// Takes a new six-character password, typed twice. Mode 0 stores it as the
// data password (the password bytes of outputs 1..6; the caller sets the
// lock marker once it has queued them), mode 1 as the device password. Run
// modally, it ends with DataPasswordSet, DevicePasswordSet or 0. The
// password is never logged.
class DialogEncryption final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DialogEncryption)

public:
    enum Result { Cancelled = 0, DataPasswordSet = 5, DevicePasswordSet = 7 };
    static constexpr int passwordLength = 6;

    explicit DialogEncryption(QWidget *parent = nullptr);
    ~DialogEncryption() override;

    // Before each run: mode, title and prompt; both fields emptied; the
    // fixed texts re-translated when the language changed.
    void prepare(int mode, const QString &title, const QString &prompt);

    // Six characters, each one byte on the wire: printable ASCII.
    static bool isAcceptedPassword(const QString &password);

signals:
    // A message for the owner's popup; texts arrive translated.
    void sendSignals_ShowMsg(int type, const QString &title, const QString &msg);
    // An entry was taken; emitted before the dialog closes, so that the
    // owner can take back a refusal of an earlier entry while it shows.
    void sendSignals_EntryAccepted();

private slots:
    void on_BtnOK_clicked();
    void on_BtnCannel_clicked();
    void lePW_returnPress();

private:
    void translateFixedTexts();
    void refuse(const QString &message);

    Ui::DialogEncryption *ui;
    int mode = 0;
    int lastLanguage = 255;
};
