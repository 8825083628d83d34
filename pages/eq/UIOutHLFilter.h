#pragma once

#include "screenkit/PopupTimer.h"

#include "device/LinkLockSwitch.h"

#include <QWidget>

class DialogACK;
class DialogOutLink;
class DialogOutSpeakType;
class DialogShowMsg;
class QLineEdit;
class QTimer;
enum class PassFilter;

namespace Ui {
class UIOutHLFilter;
}

// The crossover panel of the EQ page: the high-pass and low-pass filter
// (frequency, type, slope) of the current output, and three commands on all
// outputs: the left/right link, the lock of the output configuration and the
// channel reset.
//
// Every edit writes the working record, tells the page (sendDataChange) and
// copies the output to its link partner (followLink). The frequency edits
// own the arrow keys and the wheel while curPage is 3, which a press in one
// of them sets. Nothing is taken while a transfer runs (pageInputBlocked).
class UIOutHLFilter final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(UIOutHLFilter)

public:
    // The code of sendUIOutHLFilter_singals_Update: a crossover edit was
    // selected or changed.
    static constexpr int crossoverUpdate = 6;
    // curPage while the frequency edits own the keys.
    static constexpr int crossoverPage = 3;

    explicit UIOutHLFilter(QWidget *parent = nullptr);
    ~UIOutHLFilter() override;

    // Shows the current output's crossover, the link and the lock; the texts
    // again when the language changed. Stores and emits nothing.
    void refresh();

    // Link on: every pair linked and copied once in the chosen direction;
    // off: every link entry cleared. The lock follows the link. True when a
    // pair was copied.
    bool setLink(bool on);
    void setLock(bool on);
    // Runs the message popup modally; it hides itself after 2 s.
    void showMessage(int type, const QString &title, const QString &text);

    void stepHighPass(bool up);
    void stepLowPass(bool up);

signals:
    // The panel changed device data, the link or the lock.
    void sendDataChange();
    // Always type 6; ch 0 the high-pass edit, 1 the low-pass edit, 255
    // before either was selected.
    void sendUIOutHLFilter_singals_Update(int type, int ch);

public slots:
    void recDataChange();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private slots:
    void on_cbTypeH_currentIndexChanged(int index);
    void on_cbTypeL_currentIndexChanged(int index);
    void on_cbDBH_currentIndexChanged(int index);
    void on_cbDBL_currentIndexChanged(int index);
    void leFreqH_returnPress();
    void leFreqL_returnPress();
    void leFreqH_textChanged(const QString &text);
    void leFreqL_textChanged(const QString &text);

    void on_btnLink_clicked();
    void recDialogOutLinkRes();
    void on_btnLock_clicked();
    void on_btnReset_clicked();
    void recDialogOutSpeakType_Signals_Fun_SpeakTypeChange();
    void timeoutSlot();

private:
    enum SelectedEdit { NoEdit = 0, HighPassEdit = 1, LowPassEdit = 2 };

    void retranslate();
    void showLinkButton();
    void showLockButton();
    void showFrequencies();
    void showLists();
    using StoreEntry = void (*)(int ch, PassFilter filter, quint8 entry);
    void chooseEntry(StoreEntry store, PassFilter filter, int index);
    void afterEdit();
    void commitFrequency(PassFilter filter);
    void stepFrequency(PassFilter filter, bool up);
    void selectEdit(int edit);
    void keyInEdit(int edit, int key);
    void emitSelection();
    QLineEdit *frequencyEdit(int edit) const;
    bool confirm(const QString &question);

    Ui::UIOutHLFilter *ui;
    DialogOutLink *linkDialog;
    DialogOutSpeakType *resetDialog;
    DialogShowMsg *msgDialog;
    DialogACK *ackDialog;
    QTimer *timer;
    PopupTimer popupTime;
    LinkLockSwitch linkLock;
    int selectedEdit = NoEdit;
    int selectionCode = 255;
    bool highEdited = false;
    bool lowEdited = false;
    int shownLanguage = 255;
    // What the command buttons show, so that an icon changes only when its
    // state does: -1 nothing yet.
    int shownLink = -1;
    int shownLock = -1;
};
