#pragma once

#include <QWidget>

namespace Ui {
class UIOSCH;
}

// One output's strip in the output settings dialog: its channel button
// ("CH-1" ..), its volume in whole decibels and its phase.
//
// The strip reads and writes its output in the working record and reports
// every change with its output; the dialog follows. A typed volume reports
// a channel change, a wheel step a volume change.
class UIOSCH final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(UIOSCH)

public:
    explicit UIOSCH(QWidget *parent = nullptr);
    ~UIOSCH() override;

    void setChannel(int ch);
    void setSelected(bool on);
    void refresh();
    void showPhase();
    void showVolume();

signals:
    void send_Signals_Fun_ChannelChange(int ch);
    void send_Signals_Fun_PhaseChange(int ch);
    void send_Signals_Fun_VolChange(int ch);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private slots:
    void on_btnPhase_clicked();
    void on_btnCh_clicked();

private:
    // Connected by hand to leVol's returnPressed; not a slot, so that the
    // form's connection by name does not look for a signal "returnPress".
    void on_leVol_returnPress();

    Ui::UIOSCH *ui;
    int ch = 0;
    // What is on screen, so that a sheet is set only when it changes: -1
    // nothing yet.
    int shownSelected = -1;
    int shownInverted = -1;
};
