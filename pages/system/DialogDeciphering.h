#pragma once

#include <QDialog>

namespace Ui {
class DialogDeciphering;
}

// Asks for the data password that unlocks the device data. Run modally, it
// ends with Unlocked once the password matched (the working record's lock
// marker is then cleared) and with 0 for "取消" or the close button. What the
// user types is never logged.
class DialogDeciphering final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DialogDeciphering)

public:
    enum Result { Cancelled = 0, Unlocked = 6 };

    explicit DialogDeciphering(QWidget *parent = nullptr);
    ~DialogDeciphering() override;

    // Before each opening: empties the field, shows title and prompt, and
    // re-translates the buttons when the language changed.
    void setMode(int mode, const QString &title, const QString &prompt);

signals:
    // A message for the owner's popup; texts arrive translated.
    void sendSignals_ShowMsg(int type, const QString &title, const QString &msg);
    // The password opened the lock; emitted before the dialog closes, so
    // that the owner can take back a refusal of an earlier entry while it
    // shows.
    void sendSignals_EntryAccepted();

private slots:
    void on_BtnOK_clicked();
    void on_BtnCannel_clicked();
    void lePW_returnPress();

private:
    void translateButtons();
    void refuse(const QString &message);

    Ui::DialogDeciphering *ui;
    int mode = 0;  // 0 decrypts, the only mode
    int shownLanguage = 255;
};
