#pragma once

#include <QWidget>

#include <array>

class QPushButton;

namespace Ui {
class UIEQSigLevel;
}

// A treble and bass boost bar of one input source: ten steps and a bypass
// for each, on the loudness pair k of music channel 0. No keys, no wheel:
// the wheel over it belongs to the page.
class UIEQSigLevel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(UIEQSigLevel)

public:
    static constexpr int stepCount = 10;

    explicit UIEQSigLevel(QWidget *parent = nullptr);
    ~UIEQSigLevel() override;

    // k 0..3; shows the bar.
    void setChannel(int k);
    void refresh();

private slots:
    void on_btnSigL_1_clicked();
    void on_btnSigL_2_clicked();
    void on_btnSigL_3_clicked();
    void on_btnSigL_4_clicked();
    void on_btnSigL_5_clicked();
    void on_btnSigL_6_clicked();
    void on_btnSigL_7_clicked();
    void on_btnSigL_8_clicked();
    void on_btnSigL_9_clicked();
    void on_btnSigL_10_clicked();
    void on_btnSigH_1_clicked();
    void on_btnSigH_2_clicked();
    void on_btnSigH_3_clicked();
    void on_btnSigH_4_clicked();
    void on_btnSigH_5_clicked();
    void on_btnSigH_6_clicked();
    void on_btnSigH_7_clicked();
    void on_btnSigH_8_clicked();
    void on_btnSigH_9_clicked();
    void on_btnSigH_10_clicked();
    void on_btnByPassL_clicked();
    void on_btnByPassH_clicked();

private:
    enum Side { Bass = 0, Treble = 1 };
    using Steps = std::array<QPushButton *, stepCount>;

    // The boost byte of one side, under the record lock.
    int level(Side side) const;
    void storeLevel(Side side, int n);

    Steps steps(Side side) const;
    QPushButton *bypass(Side side) const;

    void showStep(Side side, int n, bool lit);
    void showSteps(Side side, int n);
    void showBypass(Side side, int n);
    void setLevel(Side side, int n);
    void selectLevel(Side side, int n);
    void showLevel(Side side);

    Ui::UIEQSigLevel *ui;
    int channel = 0;
    int shownLanguage = 255;
};
