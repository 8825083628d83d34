#pragma once

#include <QWidget>

namespace Ui {
class UIOutDelay;
}

// The delay of the current output (curChannel, read at each action): a
// slider in samples beside the same delay in milliseconds, centimetres and
// inches. Every change is written into the working record at once and
// announced; change detection sends it.
//
// The slider runs its handler when code moves it too: a refresh stores the
// delay again, and a stored delay beyond the slider's end becomes the end.
class UIOutDelay final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(UIOutDelay)

public:
    explicit UIOutDelay(QWidget *parent = nullptr);
    ~UIOutDelay() override;

    // The texts in the current language, and the current output's delay.
    void refresh();

signals:
    void sendDataChange();

private slots:
    void on_vsDelay_valueChanged(int index);

private:
    void showReadings(int samples);

    Ui::UIOutDelay *ui;
};
