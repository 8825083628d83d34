#pragma once

#include "WindowEdgeDrag.h"

#include "screenkit/PopupTimer.h"

#include <QMainWindow>
#include <QPoint>

#include <memory>

class DeviceConnection;
class DialogACK;
class DialogAboutUs;
class DialogDeciphering;
class DialogEncryption;
class DialogNoiseT;
class DialogOutLink;
class DialogShowMsg;
class DialogShutDownDelay;
class DialogUpgrade;
class PageStack;
struct LinkSnapshot;
class QGraphicsBlurEffect;
class QPushButton;
class QTimer;
class RateOfProgressQW;
class UIMDelay;
class UIMEQ;
class UIMMIX;
class UIMMainVol;
class UIMNUVIRAMA;
class UIMSYS;
class UITitleBar;
class UIUSBDevSelect;
class WindowSceneFiles;

namespace Ui {
class MainWindow;
}

// The program's only window: frameless, with the title bar, the function bar
// and the stack of the five pages. It owns every page and shared dialog and
// the device connection, shows what the connection reports, and runs the
// commands of the menus, the device-data lock and the scene files.
class MainWindow final : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY(MainWindow)
    friend class WindowSceneFiles;

public:
    // Stack indexes of the pages, the function bar's page codes.
    enum Page { PageNuvirama = 0, PageMix = 1, PageEQ = 2, PageDelay = 3, PageSys = 4 };

    explicit MainWindow(QWidget *parent = nullptr);
    // Stops both workers and waits for them before anything is destroyed.
    ~MainWindow() override;

    // The system page and the shared dialogs, which the first paint does not
    // show: built right after it, or sooner by whatever needs them first.
    void buildUnpaintedParts();

    // Refreshes the page shown and lays or lifts the encrypted-data cover.
    void flashCurPage();
    // The window's texts, the page shown, the title bar and the function bar.
    void refreshAll();
    void updateLanguageTexts();
    // kind 1: "数据已加密!", 2: "设备已锁定!".
    void setEncryptedOverlay(bool show, int kind);

    // The window's popup; it hides 2 s after the last message.
    void showMessage(int type, const QString &title, const QString &text);
    // The progress of the frames just queued: the overlay, or the system
    // page's own bar while that page is shown.
    void showTransferProgress();
    void showUsbDevSelectDialog();
    // The connection's own; kept here for the window's callers.
    void markConnected();
    void disconnectDevice();

    // The device-data lock: asks for a new password, or for the one that
    // unlocks the data.
    void openEncryptionDialog();

    void loadSingleSceneFile();
    void saveSingleSceneFile();
    void loadWholeSceneFile();
    void saveWholeSceneFile();

    void restoreFactorySettings();
    void showUpgradeDialog();
    void showAboutDialog();
    void showShutDownDelayDialog();
    void showNoiseGateDialog();
    void setLanguageChinese();
    void setLanguageEnglish();
    void toggleLink();
    void setLinkState(bool on);

public slots:
    // The link worker's news, handed to the connection.
    void usbconnect(QString dev_str);
    void usbdisconnect();
    void usbsenderror();
    void updateUI(ushort Type, ushort FrameType, ushort UserID, ushort DataType, ushort ChannelID, ushort DataID);
    void recUsbDevSelected();
    void recCallEff(int group);
    void recSaveEff(int group);
    void recEncryptionCleanMsg();
    void recUITopFunSignalsUpdateCh();
    void timeoutSlot();
    void onENPageClicked();
    void recUITitleBar_Signals_Connect();
    void recUITitleBar_Signals_MenuOpt(int opt);
    void rec_UIMMainVol_Signals_To_UpdateFuns(int funId);
    void recUIMSYS_Signals_Fun_EFFFILEOPT(int funId);
    void recUIMSYS_Signals_Fun_UpdateLanguage();
    void recUIMSYS_Signals_Fun_MenuOPT(int funId);
    void recDialogOutLinkRes();
    void RecSignals_ShowMsg(int type, QString title, QString msg);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Runs once the window has first been painted and shown on the screen.
    void afterFirstPaint();
    // A password dialog took an entry: its earlier refusal no longer holds.
    void withdrawEntryRefusal();

    void buildPages();
    QWidget *buildPage(int index);
    // The page at stack index `index`, built on its first use.
    QWidget *pageAt(int index);
    void refreshPage(int index);
    // After a switch: the page shown refreshes, and the keyboard goes where
    // that refresh puts it.
    void refreshShownPage();
    void keyboardOffPages();
    static void takeKeyboardFromButtons(QWidget *root);
    template<typename Dialog>
    Dialog *builtOnFirstUse(Dialog *&dialog);
    void buildDialogs();
    UIMSYS *systemPage();
    void buildLink();
    void buildEncryptedOverlay();

    // True while connected; otherwise tells the user "设备未连接！".
    bool requireConnection();

    // What the connection reports.
    void showConnected(bool connected);
    void showConnectionLost();
    void showNoDeviceFound();
    void showTransferOverlay();
    void showProgress(int percent);
    void hideTransferProgress();
    void showSystemProgress(int percent);
    void showTransferDone(bool complete);
    void showUpgradeReply(ushort frameType, ushort group, ushort dataType, ushort channel, ushort dataId,
                          const LinkSnapshot &sent);
    void showFactoryResetDone();
    void showWholeExportEnded(bool written);
    void showWholeWriteFailed();

    void chooseLanguage(quint16 language);

    void clearEncryptedData();

    void fitEncryptedOverlay();
    QRect coverGeometry() const;

    Ui::MainWindow *ui;
    DeviceConnection *connection = nullptr;
    QGraphicsBlurEffect *blurEffect = nullptr;
    RateOfProgressQW *progressWidget = nullptr;
    DialogEncryption *dialogEncryption = nullptr;
    DialogDeciphering *dialogDeciphering = nullptr;
    DialogUpgrade *dialogUpgrade = nullptr;
    DialogAboutUs *dialogAboutUs = nullptr;
    DialogShowMsg *dialogShowMsg = nullptr;
    PopupTimer popupTime{nullptr};
    // The last refusal a password dialog showed in the popup.
    QString entryRefusal;
    DialogACK *dialogACK = nullptr;
    DialogShutDownDelay *dialogShutDownDelay = nullptr;
    DialogOutLink *dialogOutLink = nullptr;
    DialogNoiseT *dialogNoiseT = nullptr;
    PageStack *pageStack = nullptr;
    UITitleBar *mainTitleBar = nullptr;
    UIMMainVol *functionBar = nullptr;
    UIMMIX *pageMix = nullptr;
    UIMDelay *pageDelay = nullptr;
    UIMEQ *pageEQ = nullptr;
    UIMSYS *pageSys = nullptr;
    UIMNUVIRAMA *pageNuvirama = nullptr;
    UIUSBDevSelect *usbDevSelect = nullptr;
    QPushButton *encryptedOverlay = nullptr;
    int overlayWidth = 0;
    int overlayHeight = 0;
    int curPageIndex = PageEQ;
    int systemProgress = 0;
    QTimer *mainTimer = nullptr;
    int lastLanguage = 255;
    WindowEdgeDrag edgeDrag{*this};
    bool firstPaintSeen = false;
    std::unique_ptr<WindowSceneFiles> sceneFiles;
};
