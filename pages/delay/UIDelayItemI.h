#pragma once

#include "screenkit/ItemKeyboard.h"

#include <QWidget>

#include <array>

class QLineEdit;

namespace Ui {
class UIDelayItemI;
}

// One row of the delay page: the delay of one output in milliseconds,
// centimetres and inches, its on/off and phase, and its delay group.
//
// The row keeps no device value of its own: it reads and writes its output
// in the working record and the groups in the run-time state, and reports to
// its host only through its two signals, so any screen can host it. A change
// of its delay moves the other members of its group by the same amount.
class UIDelayItemI final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(UIDelayItemI)

public:
    explicit UIDelayItemI(QWidget *parent = nullptr);
    ~UIDelayItemI() override;

    // Gives the row its output, then shows it.
    void setChannel(int ch);
    int channel() const { return ch; }

    // Shows every field of the row.
    void refresh();
    // Shows the delay alone: a group member moved it.
    void refreshDelay();
    // The selected look; the current output's row also takes the keyboard
    // into the delay edit last pressed, as ItemKeyboard allows: never from an
    // edit outside the rows.
    void setSelected(bool selected);

signals:
    // The user picked output ch (a press in an edit, the name or type
    // buttons, a group button, Left or Right).
    void sendDelayItem_Signals_Fun_UpdateChannelUI(int ch);
    // The data of output ch changed (delay, phase, on/off).
    void sendDelayItem_Signals_Fun_UpdateChannelData(int ch);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private slots:
    void on_btnG_1_clicked() { toggleGroup(1); }
    void on_btnG_2_clicked() { toggleGroup(2); }
    void on_btnG_3_clicked() { toggleGroup(3); }
    void on_btnG_4_clicked() { toggleGroup(4); }
    void on_btnG_5_clicked() { toggleGroup(5); }
    void on_btnG_6_clicked() { toggleGroup(6); }
    void on_btnCH_clicked();
    void on_btnSpeakType_clicked();
    void on_btnInc_clicked();
    void on_btnSub_clicked();
    void on_slider_valueChanged(int value);
    void on_btnMute_clicked();
    void on_btnPhase_clicked();
    void leMS_returnPress();
    void leCM_returnPress();
    void leINCH_returnPress();
    void lePhaseVal_returnPress();
    void leMS_textChanged(const QString &edit);
    void leCM_textChanged(const QString &edit);
    void leINCH_textChanged(const QString &edit);
    void lePhaseVal_textChanged(const QString &edit);

private:
    // The four edits, by the number of the active field.
    enum Field { FieldMS, FieldCM, FieldINCH, FieldPhase, fieldCount };

    QString delayText(int unit) const;
    void showDelay();
    void showDelayAndSlider();
    void showGroup();
    void toggleGroup(int group);
    void increaseDelay();
    void decreaseDelay();
    void stepDelay(int step);
    void applyDelayText(int unit, const QString &text);
    void showPhase();
    void showFinePhase();
    void stepFinePhase(bool up);
    void showMute();
    void commitField(int field);
    void noteEdited(int field, const char *slot, const QString &text);
    void pressInField(int field);
    void keyInField(int field, int key);
    void selectNeighbour(int step);
    int fieldOf(const QObject *watched) const;
    QLineEdit *fieldEdit(int field) const;

    Ui::UIDelayItemI *ui;
    ItemKeyboard keyboard;
    int ch = 0;
    int shownLanguage = 255;
    int activeField = FieldMS;
    std::array<bool, fieldCount> edited{};  // the user changed the text since its last commit
    // What is on screen, so that a sheet or an icon is set only when it
    // changes: -1 nothing yet.
    int shownSelected = -1;
    int shownGroup = -1;
    int shownPhase = -1;
    int shownMute = -1;
};
