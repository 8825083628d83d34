#pragma once

#include "screenkit/ItemKeyboard.h"

#include <QIcon>
#include <QWidget>

#include <optional>

class QLineEdit;
class QWheelEvent;
struct EQBand;

namespace Ui {
class UIEQItem;
}

// One column of the EQ panel's band table: the number, filter type, centre
// frequency, Q and gain of band `qid` of output `curChannel`, and a button
// that toggles the band between 0 dB and the gain kept in gainBackup.
//
// The row holds no device value: it reads and writes the working record
// under gMac's record lock, and reports every edit through
// sendEQItem_singals_Update. The owner stores eqCh in curEQ, moves the
// selection with setSelected (for codes 0 and 3) and copies the output to its
// link partner. The row also keeps the keyboard state of the band rows:
// eqFocus (the rows own the keys at PAGE_FUN_EQ; only then do keys act and a
// focus loss commit) and eqItemField (the active field of every row).
//
// Nothing is taken while a transfer runs (pageInputBlocked): the edits show
// the stored values again.
class UIEQItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(UIEQItem)

public:
    // The first argument of sendEQItem_singals_Update.
    enum Update {
        SelectBand = 0,       // make band eqCh current: a press in an edit, Left or Right, or the
                              // first reset or slider move on a band that is not current
        FrequencyChanged = 1, // committed or stepped
        QChanged = 2,         // committed or stepped
        GainChanged = 3,      // committed, stepped, reset, restored, or the type changed
    };

    // eqItemField: the field that is active in every row.
    enum Field { NoField = 0, FrequencyField = 1, QField = 2, GainField = 3 };

    explicit UIEQItem(QWidget *parent = nullptr);
    ~UIEQItem() override;

    // Once per row, 0..30; shows band + 1.
    void setBand(int band);
    // The output shown from now on; redraws nothing.
    void setChannel(int ch);
    // Shows the band's Q, frequency, type and gain. An all-pass band's gain
    // is stored as 0 dB on the way.
    void refresh();
    // Styles and enables the edits; selected, the active field takes the key
    // focus while the band rows own the keys, as ItemKeyboard allows: never
    // from a list or an edit outside the band rows.
    void setSelected(bool selected);

    int band() const { return qid; }
    int channel() const { return curChannel; }

signals:
    void sendEQItem_singals_Update(int type, int eqCh);

protected:
    // On the three edits: a press picks the field, keys move and step, a
    // focus loss commits what was typed. Never consumes an event.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Steps the active field of the band under the pointer; not with Ctrl.
    void wheelEvent(QWheelEvent *event) override;

private slots:
    void on_sbG_valueChanged(int value);
    void on_cbType_currentIndexChanged(int index);
    void on_btnRG_clicked();
    void leF_returnPress();
    void leQ_returnPress();
    void leG_returnPress();
    void leF_textChanged(const QString &edit);
    void leQ_textChanged(const QString &edit);
    void leG_textChanged(const QString &edit);

private:
    // The record, under its lock.
    EQBand storedBand() const;
    bool graphicMode() const;
    template<typename Edit>
    void editBand(Edit edit);

    void showFreq();
    void showQ();
    void showGain();
    void showGainSlider();
    void showResetIcon();
    void showAllPassGain();
    void refreshGain();
    void commitTyped(quint16 EQBand::*field, std::optional<int> typed, void (UIEQItem::*show)(), Update code);
    void stepFreq(bool up);
    void stepQ(bool up);
    void stepGain(bool up);

    void pressEdit(QLineEdit *edit);
    void commitOnFocusLoss(QLineEdit *edit);
    void keyPressed(QLineEdit *edit, int key);
    void moveToNeighbour(bool right);
    void takeFocus(QLineEdit *edit);
    QLineEdit *activeEdit(bool allPass);
    void moveFocusToFrequency();
    void clearSelections();
    void selectBandIfNotCurrent();

    Ui::UIEQItem *ui;
    ItemKeyboard keyboard;
    int qid = 0;
    int curChannel = 0;
    QIcon apIcon;
    QIcon changedIcon;
    QIcon zeroIcon;
    bool fEdited = false;
    bool qEdited = false;
    bool gEdited = false;
};
