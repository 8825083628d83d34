#pragma once

#include <QDialog>

namespace Ui {
class DialogOutSpeakType;
}

// The channel reset: asks whether to clear the speaker types of all outputs
// and the crossovers of the outputs in use. EQ bands, volumes, delays, the
// link and the lock stay as they are.
class DialogOutSpeakType final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DialogOutSpeakType)

public:
    explicit DialogOutSpeakType(QWidget *parent = nullptr);
    ~DialogOutSpeakType() override;

    // Re-translates the texts when the language changed since the last call.
    void updateLanguage();

signals:
    // The speaker types and crossovers were cleared.
    void send_Signals_Fun_SpeakTypeChange();

private slots:
    void on_btnClean_clicked();
    void on_btnCannel_clicked();

private:
    Ui::DialogOutSpeakType *ui;
    int shownLanguage = 255;
};
