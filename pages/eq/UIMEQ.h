#pragma once

#include <QWidget>

namespace Ui {
class UIMEQ;
}

// Page 2: the crossover panel, the 31-band EQ panel of the current output
// and the row of output strips. A container: it edits nothing itself and
// ties the panels' notifications to the refreshes of the panels that show
// the same data.
class UIMEQ final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(UIMEQ)

public:
    explicit UIMEQ(QWidget *parent = nullptr);
    ~UIMEQ() override;

    // Shows the page again from the working record and the current language.
    void flashPage();
    // Shows every output strip's volume again; the function bar calls for it
    // after it changed the subwoofer volumes.
    void refreshOutputVolumes();

private slots:
    void recDataChange_OutHLFilterQW();
    void recUIOutHLFilter_singals_Update(int type, int ch);
    void recUIOutCh_Signals_Fun_UpdateChannelUI();
    void recUIOutCh_Signals_Fun_UpdateChannelData();
    void recEQGraphHLPassDataChange();
    void recEQGraphOutputDataChange();

private:
    Ui::UIMEQ *ui;
    // The output for which the crossover and EQ panels were last refreshed
    // after a strip's channel notification; 255 is no output.
    int lastChannel = 255;
};
