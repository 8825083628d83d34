#pragma once

#include "SourceChoice.h"

#include <QDialog>

namespace Ui {
class AssistSourceDialog;
}

// The auxiliary (mix) source, system byte 4: high level, Bluetooth, low
// level or player as the codes 1 to 4, or off as 255; and the attenuation of
// the main source in percent, system byte 6. OK stores both and announces
// them; the change detection sends them. Cancel only hides the dialog. A
// stored value the dialog has no choice for shows as no change and OK
// writes it back as it is.
class AssistSourceDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(AssistSourceDialog)

public:
    explicit AssistSourceDialog(QWidget *parent = nullptr);
    ~AssistSourceDialog() override;

    // The texts when the language changed since the last call, then the
    // stored source and attenuation again.
    void updateLanguage();

signals:
    // Both values are stored; the receiver reads them from the record.
    void updateSource();

private slots:
    void on_cbTypeL_currentIndexChanged(int index);
    void on_radioButton_1_clicked() { selSource = sources.code(1); }
    void on_radioButton_2_clicked() { selSource = sources.code(2); }
    void on_radioButton_3_clicked() { selSource = sources.code(3); }
    void on_radioButton_4_clicked() { selSource = sources.code(4); }
    void on_radioButton_5_clicked() { selSource = sources.code(5); }
    void on_BtnOK_clicked();
    void on_BtnCannel_clicked();

private:
    void translateTexts();
    void showStoredChoice();

    Ui::AssistSourceDialog *ui;
    int selSource = 0;
    int selAtten = 0;
    int shownLanguage = 255;
    SourceChoice sources;
};
