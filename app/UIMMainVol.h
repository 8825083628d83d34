#pragma once

#include <QWidget>

#include <array>

class QPushButton;

namespace Ui {
class UIMMainVol;
}

// The function bar under the title bar: the five page buttons, the master
// or sub-woofer volume with its mute button, and the current effect group.
// It edits only the working record; change detection sends the edits. While
// a transfer or a firmware upgrade runs it takes no input at all.
class UIMMainVol final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(UIMMainVol)

public:
    // Code of send_UIMMainVol_Signals_To_UpdateFuns after sub-woofer volumes
    // were written (0..4 are page indexes).
    static constexpr int subwooferVolumesChanged = 200;

    explicit UIMMainVol(QWidget *parent = nullptr);
    ~UIMMainVol() override;

    void updateUI();
    // Highlights page button index (0..4); any other index highlights none.
    void setTabStyle(int index);
    void showVolume();
    void showCurrentPreset();
    // Stores the smallest volume of the sub-woofer outputs in subVolume;
    // false (and 0) when no output in use is a sub-woofer.
    bool subwooferVolume();
    // Gives every sub-woofer output the raw volume `value` (sub-woofer mode only).
    void setSubwooferVolume(quint16 value);
    void stepVolume(bool up);
    void showMasterVolumeText();

signals:
    void send_UIMMainVol_Signals_To_UpdateFuns(int funId);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private slots:
    void on_btnFun_0_clicked() { choosePage(0); }
    void on_btnFun_1_clicked() { choosePage(1); }
    void on_btnFun_2_clicked() { choosePage(2); }
    void on_btnFun_3_clicked() { choosePage(3); }
    void on_btnFun_4_clicked() { choosePage(4); }
    void on_btnMainVolTitle_clicked();
    void on_btnMainVol_clicked();
    void on_sbMainVol_valueChanged(int value);
    void leVol_textChanged(const QString &edit);
    void leVol_returnPress();

private:
    static constexpr int pageCount = 5;

    static bool busy();
    std::array<QPushButton *, pageCount> pageButtons() const;
    void choosePage(int index);
    void showText(int value);
    void showNumber(int value);
    void showMuteIcon();
    void translateTexts();

    Ui::UIMMainVol *ui;
    int curFun = 1;
    int lastLanguage = 255;
    bool mainVolMode = true;
    bool volEdited = false;  // the user changed the field since it last committed
};
