#pragma once

#include "SourceChoice.h"

#include <QDialog>

namespace Ui {
class InputSourceDialog;
}

// The main input source: high level, Bluetooth, low level or player, as the
// codes 1 to 4 in system byte 0. OK stores the chosen code and announces it;
// the change detection sends it. Cancel only hides the dialog. A stored
// code outside 1..4 checks no radio button and OK writes it back as it is.
class InputSourceDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(InputSourceDialog)

public:
    explicit InputSourceDialog(QWidget *parent = nullptr);
    ~InputSourceDialog() override;

    // Every text in the current language (on every call), then the stored
    // source again.
    void updateLanguage();

signals:
    // The source is stored; the receiver reads it from the record.
    void updateSource();

private slots:
    void on_radioButton_1_clicked() { selSource = sources.code(1); }
    void on_radioButton_2_clicked() { selSource = sources.code(2); }
    void on_radioButton_3_clicked() { selSource = sources.code(3); }
    void on_radioButton_4_clicked() { selSource = sources.code(4); }
    void on_BtnOK_clicked();
    void on_BtnCannel_clicked();

private:
    Ui::InputSourceDialog *ui;
    int selSource = 0;
    SourceChoice sources;
};
