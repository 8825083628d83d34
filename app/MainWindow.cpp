#include "MainWindow.h"
#include "ui_MainWindow.h"

#include "screenkit/DialogACK.h"
#include "DialogAboutUs.h"
#include "DialogEncryption.h"
#include "screenkit/DialogFrame.h"
#include "screenkit/DialogShowMsg.h"
#include "screenkit/ItemKeyboard.h"
#include "DialogShutDownDelay.h"
#include "screenkit/LanguagePairs.h"
#include "screenkit/MenuCodes.h"
#include "screenkit/PageInput.h"
#include "screenkit/RateOfProgressQW.h"
#include "screenkit/SaveOutcomeText.h"
#include "screenkit/Setting.h"
#include "OverlayRepaint.h"
#include "PageBlur.h"
#include "PageStack.h"
#include "StartUp.h"
#include "UIMMainVol.h"
#include "UITitleBar.h"
#include "UIUSBDevSelect.h"
#include "WindowSceneFiles.h"

#include "device/COMThread.h"
#include "device/ChangeDetection.h"
#include "device/DeviceCommands.h"
#include "device/DeviceConnection.h"
#include "device/DeviceLock.h"
#include "device/FactoryData.h"
#include "device/LogCategories.h"
#include "device/MacData.h"
#include "device/OutputLink.h"
#include "device/SpeakerTypes.h"
#include "device/WholeMachineExport.h"
#include "pages/eq/DialogOutLink.h"
#include "pages/delay/UIMDelay.h"
#include "pages/eq/UIMEQ.h"
#include "pages/input/UIMNUVIRAMA.h"
#include "pages/mixer/UIMMIX.h"
#include "pages/system/DialogDeciphering.h"
#include "pages/system/DialogNoiseT.h"
#include "pages/system/DialogUpgrade.h"
#include "pages/system/UIMSYS.h"
#include "scene/SceneWriter.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cstring>
#include <iterator>

namespace {

constexpr int tickMs = 100;
constexpr int coverTop = 72;           // the page area below the title bar and function bar
constexpr int coverMargin = 2;
constexpr qreal coverBlurRadius = 5;

static_assert(DialogEncryption::passwordLength == lockPasswordLength, "the dialog asks for the device's password");

// Plain functions rather than member pointers: GCC's bounds sanitizer
// miscompiles calls through an array of member pointers of a polymorphic class.
using Command = void (*)(MainWindow &);

struct MenuCommand
{
    int code;
    Command command;
};

// The title bar's menu codes; MenuLanguage, MenuMachineLock and every other
// code do nothing.
const MenuCommand titleBarCommands[] = {
    {MenuDataLock, [](MainWindow &w) { w.openEncryptionDialog(); }},
    {MenuFactoryReset, [](MainWindow &w) { w.restoreFactorySettings(); }},
    {MenuShutDownDelay, [](MainWindow &w) { w.showShutDownDelayDialog(); }},
    {MenuUpgrade, [](MainWindow &w) { w.showUpgradeDialog(); }},
    {MenuChinese, [](MainWindow &w) { w.setLanguageChinese(); }},
    {MenuEnglish, [](MainWindow &w) { w.setLanguageEnglish(); }},
    {MenuAbout, [](MainWindow &w) { w.showAboutDialog(); }},
    {MenuNoiseGate, [](MainWindow &w) { w.showNoiseGateDialog(); }},
    {MenuLink, [](MainWindow &w) { w.toggleLink(); }},
    {MenuLoadSingleScene, [](MainWindow &w) { w.loadSingleSceneFile(); }},
    {MenuSaveSingleScene, [](MainWindow &w) { w.saveSingleSceneFile(); }},
    {MenuLoadWholeScene, [](MainWindow &w) { w.loadWholeSceneFile(); }},
    {MenuSaveWholeScene, [](MainWindow &w) { w.saveWholeSceneFile(); }},
};

// The system page's scene-file operations, by SceneFileOperation.
const Command fileOperations[] = {
    [](MainWindow &w) { w.loadSingleSceneFile(); },
    [](MainWindow &w) { w.loadWholeSceneFile(); },
    [](MainWindow &w) { w.saveSingleSceneFile(); },
    [](MainWindow &w) { w.saveWholeSceneFile(); },
};
static_assert(SceneLoadSingle == 0 && SceneLoadWhole == 1 && SceneSaveSingle == 2 && SceneSaveWhole == 3);

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::MainWindow)
    , sceneFiles(std::make_unique<WindowSceneFiles>(*this))
{
    resetMacData();
    setWholeFileWriter(writeWholeSceneFile);
    setWindowFlags(framelessWindowFlags());
    ui->setupUi(this);
    setMouseTracking(true);
    ui->centralWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    resize(designWidth, designHeight);
    setStyleSheet(windowStyle);
    setWindowIcon(QIcon(QStringLiteral(":/images/app.ico")));

    buildPages();
    // The connection's transfer may start before the first paint.
    progressWidget = new RateOfProgressQW(this);
    progressWidget->hide();
    buildLink();
    buildEncryptedOverlay();

    mainTimer = new QTimer(this);
    mainTimer->setObjectName(QStringLiteral("mainTimer"));
    mainTimer->setInterval(tickMs);
    connect(mainTimer, &QTimer::timeout, this, &MainWindow::timeoutSlot);
    mainTimer->start();

    blurEffect = new PageBlur(this);
    curPageIndex = PageEQ;
    pageStack->setCurrentIndex(curPageIndex);
    functionBar->setTabStyle(curPageIndex);

    takeKeyboardFromButtons(this);
    flashCurPage();
}

MainWindow::~MainWindow()
{
    mainTimer->stop();
    connection->stop();
    delete ui;
}

// Every child is made where it stays, and a sheet is set before the children
// it dresses are polished: moving a styled subtree into another parent, or
// styling above polished children, polishes all of them again (the mixer
// page alone has 2,000 widgets). The EQ page, shown first, is built with the
// window; the system page and the shared dialogs right after its first paint
// (buildUnpaintedParts); the other pages when they are first shown (pageAt).
void MainWindow::buildPages()
{
    auto *layout = new QVBoxLayout(ui->centralWidget);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(2);
    ui->centralWidget->setMouseTracking(true);
    mainTitleBar = new UITitleBar(ui->centralWidget);
    functionBar = new UIMMainVol(ui->centralWidget);
    pageStack = new PageStack(ui->centralWidget);
    pageStack->setObjectName(QStringLiteral("pageStack"));
    // A stand-in holds the place of each page until it is built.
    for (int index = PageNuvirama; index <= PageSys; ++index)
        pageStack->addWidget(new QWidget(pageStack));
    layout->addWidget(mainTitleBar);
    layout->addWidget(functionBar);
    layout->addWidget(pageStack);

    qCDebug(lcScreens).noquote() << "gMac.var.language：" << gMac.var.language;

    connect(mainTitleBar, &UITitleBar::send_Signals_Connect, this, &MainWindow::recUITitleBar_Signals_Connect);
    connect(mainTitleBar, &UITitleBar::sendUITitleBar_Signals_MenuOpt, this,
            &MainWindow::recUITitleBar_Signals_MenuOpt);
    mainTitleBar->updateLanguage();

    functionBar->setStyleSheet(pageStyle);
    connect(functionBar, &UIMMainVol::send_UIMMainVol_Signals_To_UpdateFuns, this,
            &MainWindow::rec_UIMMainVol_Signals_To_UpdateFuns);
    functionBar->updateUI();

    buildPage(PageEQ);
}

// The page is built as it would have been with the window, with its sheet
// and its refresh. It takes the keyboard from nobody, and the mixer's
// construction leaves the current output and source as the user has them.
QWidget *MainWindow::buildPage(int index)
{
    QWidget *const focused = QApplication::focusWidget();
    const quint16 channel = gMac.var.curChannel;
    const quint16 source = gMac.var.curMixSource;
    QWidget *page = nullptr;
    switch (index) {
    case PageNuvirama:
        page = pageNuvirama = new UIMNUVIRAMA(pageStack);
        break;
    case PageMix:
        page = pageMix = new UIMMIX(pageStack);
        gMac.var.curChannel = channel;
        gMac.var.curMixSource = source;
        break;
    case PageEQ:
        page = pageEQ = new UIMEQ(pageStack);
        break;
    case PageDelay:
        page = pageDelay = new UIMDelay(pageStack);
        break;
    case PageSys:
        page = pageSys = new UIMSYS(pageStack);
        connect(pageSys, &UIMSYS::sendUIMSYS_Signals_Fun_EFFFILEOPT, this,
                &MainWindow::recUIMSYS_Signals_Fun_EFFFILEOPT);
        connect(pageSys, &UIMSYS::sendUIMSYS_Signals_Fun_UpdateLanguage, this,
                &MainWindow::recUIMSYS_Signals_Fun_UpdateLanguage);
        connect(pageSys, &UIMSYS::sendUIMSYS_Signals_Fun_MenuOPT, this, &MainWindow::recUIMSYS_Signals_Fun_MenuOPT);
        pageSys->setProgress(systemProgress);
        break;
    default:
        return nullptr;
    }
    showStyle(page, index == PageSys ? windowStyle : pageStyle);
    QWidget *standIn = pageStack->widget(index);
    pageStack->insertWidget(index, page);
    pageStack->removeWidget(standIn);
    delete standIn;
    refreshPage(index);
    if (QApplication::focusWidget() != focused) {
        if (focused)
            focused->setFocus(Qt::OtherFocusReason);
        else if (QWidget *taker = QApplication::focusWidget())
            taker->clearFocus();
    }
    return page;
}

QWidget *MainWindow::pageAt(int index)
{
    QWidget *const pages[] = {pageNuvirama, pageMix, pageEQ, pageDelay, pageSys};
    if (index < PageNuvirama || index > PageSys)
        return nullptr;
    if (pages[index])
        return pages[index];
    // Its buttons take no keyboard, as those the window had at start.
    QWidget *page = buildPage(index);
    takeKeyboardFromButtons(page);
    return page;
}

void MainWindow::takeKeyboardFromButtons(QWidget *root)
{
    for (QPushButton *button : root->findChildren<QPushButton *>())
        button->setFocusPolicy(Qt::NoFocus);
}

void MainWindow::buildDialogs()
{
    dialogEncryption = new DialogEncryption(this);
    connect(dialogEncryption, &DialogEncryption::sendSignals_ShowMsg, this, &MainWindow::RecSignals_ShowMsg);
    connect(dialogEncryption, &DialogEncryption::sendSignals_EntryAccepted, this, &MainWindow::withdrawEntryRefusal);
    dialogDeciphering = new DialogDeciphering(this);
    connect(dialogDeciphering, &DialogDeciphering::sendSignals_ShowMsg, this, &MainWindow::RecSignals_ShowMsg);
    connect(dialogDeciphering, &DialogDeciphering::sendSignals_EntryAccepted, this,
            &MainWindow::withdrawEntryRefusal);
    dialogUpgrade = new DialogUpgrade(this);
    dialogShowMsg = new DialogShowMsg(this);
    popupTime = PopupTimer(dialogShowMsg);
    dialogACK = new DialogACK(this);
    usbDevSelect = new UIUSBDevSelect(this);
    connect(usbDevSelect, &UIUSBDevSelect::usbDevSelected, this, &MainWindow::recUsbDevSelected);
    usbDevSelect->hide();
    dialogOutLink = new DialogOutLink(this);
    connect(dialogOutLink, &DialogOutLink::sendClickOK, this, &MainWindow::recDialogOutLinkRes);
    for (QWidget *dialog : std::initializer_list<QWidget *>{dialogEncryption, dialogDeciphering, dialogUpgrade,
                                                            dialogShowMsg, dialogACK, usbDevSelect, dialogOutLink})
        takeKeyboardFromButtons(dialog);
}

// What the first paint does not show: the system page and the shared
// dialogs. Built right after it, or sooner where something needs them first,
// and then as if built with the window: in the language of the moment, with
// no keyboard for their buttons, showing what the link reported meanwhile.
void MainWindow::buildUnpaintedParts()
{
    if (dialogUpgrade)
        return;
    buildDialogs();
    pageAt(PageSys);
}

UIMSYS *MainWindow::systemPage()
{
    buildUnpaintedParts();
    return pageSys;
}

void MainWindow::buildLink()
{
    connection = new DeviceConnection(this);
    connect(connection, &DeviceConnection::connectedChanged, this, &MainWindow::showConnected);
    connect(connection, &DeviceConnection::connectionLost, this, &MainWindow::showConnectionLost);
    connect(connection, &DeviceConnection::noDeviceFound, this, &MainWindow::showNoDeviceFound);
    connect(connection, &DeviceConnection::deviceChoiceNeeded, this, &MainWindow::showUsbDevSelectDialog);
    connect(connection, &DeviceConnection::transferStarted, this, &MainWindow::showTransferOverlay);
    connect(connection, &DeviceConnection::transferProgress, this, &MainWindow::showProgress);
    connect(connection, &DeviceConnection::transferEnded, this, &MainWindow::hideTransferProgress);
    connect(connection, &DeviceConnection::transferDone, this, &MainWindow::showTransferDone);
    // A system page built later is refreshed as it is built.
    connect(connection, &DeviceConnection::mainSourceChanged, this, [this] {
        if (pageSys)
            pageSys->flashPage();
    });
    connect(connection, &DeviceConnection::upgradeReply, this, &MainWindow::showUpgradeReply);
    connect(connection, &DeviceConnection::upgradeFinished, this, [this] { systemPage()->upgradeFinished(); });
    connect(connection, &DeviceConnection::upgradeFailed, this, [this] { systemPage()->upgradeFailed(); });
    connect(connection, &DeviceConnection::factoryResetDone, this, &MainWindow::showFactoryResetDone);
    connect(connection, &DeviceConnection::wholeExportEnded, this, &MainWindow::showWholeExportEnded);
    connect(connection, &DeviceConnection::wholeWriteFailed, this, &MainWindow::showWholeWriteFailed);
}

void MainWindow::buildEncryptedOverlay()
{
    encryptedOverlay = new QPushButton(this);
    encryptedOverlay->setObjectName(QStringLiteral("encryptedOverlay"));
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPointSize(50);
    encryptedOverlay->setFont(font);
    encryptedOverlay->setStyleSheet(coverStyle);
    encryptedOverlay->setText(translateText(QStringLiteral("数据已加密！")));
    encryptedOverlay->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    encryptedOverlay->setContentsMargins(coverMargin, coverMargin, coverMargin, coverMargin);
    encryptedOverlay->hide();
    new OverlayRepaint(encryptedOverlay);
    connect(encryptedOverlay, &QPushButton::clicked, this, &MainWindow::onENPageClicked);
}

// ---------------------------------------------------------------- pages

void MainWindow::flashCurPage()
{
    qCDebug(lcScreens).noquote() << "flashCurPage :" << curPageIndex;
    MacVar &var = gMac.var;
    // The areas that take the keyboard, by page.
    const quint8 keyboardAreas[] = {0, 0, 4, 2, 8};
    if (curPageIndex >= PageNuvirama && curPageIndex <= PageSys) {
        pageAt(curPageIndex);
        refreshPage(curPageIndex);
        var.curPage = keyboardAreas[curPageIndex];
    }
    // The system page stays usable while the data are locked: it unlocks them.
    const bool covered = var.encrypted && curPageIndex != PageSys;
    blurEffect->setBlurRadius(covered ? coverBlurRadius : 0);
    if (covered && pageStack->graphicsEffect() != blurEffect)
        pageStack->setGraphicsEffect(blurEffect);
    setEncryptedOverlay(covered, 1);
}

// The page stack moves the keyboard onto the page it shows (the page's last
// focus, or its first edit or slider): nobody's choice, and the next keys
// would change a value the user never picked. The window takes it back, and
// the page's own refresh places it.
void MainWindow::refreshShownPage()
{
    keyboardOffPages();
    if (!keyboardNowhere(this)) {
        flashCurPage();  // the user's control outside the pages keeps it
        return;
    }
    const auto placing = ItemKeyboard::placing();
    flashCurPage();
}

// The window holds the keyboard itself: keys reach no control, and Qt gives
// it back so when the window is active again after a dialog.
void MainWindow::keyboardOffPages()
{
    QWidget *focus = focusWidget();
    if (focus && pageStack->isAncestorOf(focus))
        setFocus(Qt::OtherFocusReason);
}

void MainWindow::refreshPage(int index)
{
    switch (index) {
    case PageNuvirama:
        pageNuvirama->flashPage();
        break;
    case PageMix:
        pageMix->flashPage();
        break;
    case PageEQ:
        pageEQ->flashPage();
        break;
    case PageDelay:
        pageDelay->flashPage();
        break;
    case PageSys:
        pageSys->flashPage();
        break;
    default:
        break;
    }
}

void MainWindow::refreshAll()
{
    updateLanguageTexts();
    flashCurPage();
    mainTitleBar->updateLanguage();
    functionBar->updateUI();
    if (dialogUpgrade && dialogUpgrade->isVisible())
        dialogUpgrade->updateLanguage();
}

void MainWindow::updateLanguageTexts()
{
    if (gMac.var.language == lastLanguage)
        return;
    lastLanguage = gMac.var.language;
    if (encryptedOverlay->isVisible() && gMac.var.encrypted)
        encryptedOverlay->setText(translateText(QStringLiteral("数据已加密!")));
    if (dialogAboutUs)
        dialogAboutUs->updateLanguage();
    progressWidget->updateLanguage();
}

void MainWindow::setEncryptedOverlay(bool show, int kind)
{
    if (!show) {
        encryptedOverlay->hide();
        return;
    }
    if (kind == 2)
        encryptedOverlay->setText(translateText(QStringLiteral("设备已锁定!")));
    else if (kind == 1)
        encryptedOverlay->setText(translateText(QStringLiteral("数据已加密!")));
    if (encryptedOverlay->isHidden()) {
        encryptedOverlay->setGeometry(coverGeometry());
        encryptedOverlay->show();
    }
    keyboardOffPages();
}

void MainWindow::rec_UIMMainVol_Signals_To_UpdateFuns(int funId)
{
    if (funId >= PageNuvirama && funId <= PageSys) {
        pageAt(funId);
        const bool switching = funId != pageStack->currentIndex();
        pageStack->showPage(funId);
        curPageIndex = funId;
        if (switching)
            refreshShownPage();
        else
            flashCurPage();
    } else if (funId == UIMMainVol::subwooferVolumesChanged) {
        pageEQ->refreshOutputVolumes();
    }
}

void MainWindow::recUITopFunSignalsUpdateCh()
{
    refreshAll();
}

void MainWindow::onENPageClicked()
{
    if (gMac.var.encrypted)
        openEncryptionDialog();
}

// ---------------------------------------------------------------- timer

void MainWindow::timeoutSlot()
{
    MacVar &var = gMac.var;
    popupTime.tick();
    connection->tick();

    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    var.winCenterX = static_cast<quint16>(topLeft.x() + width() / 2);
    var.winCenterY = static_cast<quint16>(topLeft.y() + height() / 2);

    fitEncryptedOverlay();
    edgeDrag.resetCursorInside();
}

void MainWindow::fitEncryptedOverlay()
{
    if (encryptedOverlay->isHidden() || (width() == overlayWidth && height() == overlayHeight))
        return;
    overlayWidth = width();
    overlayHeight = height();
    encryptedOverlay->setGeometry(coverGeometry());
}

// The page area of the window size the cover was last fitted to.
QRect MainWindow::coverGeometry() const
{
    return QRect(coverMargin, coverTop, overlayWidth - 2 * coverMargin, overlayHeight - coverTop - coverMargin);
}

// ---------------------------------------------------------------- moving and resizing

void MainWindow::mousePressEvent(QMouseEvent *event)
{
    edgeDrag.press(event);
}

void MainWindow::mouseReleaseEvent(QMouseEvent *event)
{
    edgeDrag.release(event);
}

void MainWindow::mouseMoveEvent(QMouseEvent *event)
{
    edgeDrag.move(event);
}

// The paint has been flushed to the screen when the event loop turns again.
void MainWindow::paintEvent(QPaintEvent *event)
{
    QMainWindow::paintEvent(event);
    if (firstPaintSeen)
        return;
    firstPaintSeen = true;
    QTimer::singleShot(0, this, &MainWindow::afterFirstPaint);
}

void MainWindow::afterFirstPaint()
{
    qCDebug(lcScreens).noquote() << "MainWindow first paint";
    buildUnpaintedParts();
    // What the build posted (the window's new layout, which polishes the new
    // page, among others) is done now, at the loop's top level, rather than
    // in the user's first click.
    QCoreApplication::sendPostedEvents();
}

// ---------------------------------------------------------------- messages and progress

void MainWindow::showMessage(int type, const QString &title, const QString &text)
{
    buildUnpaintedParts();
    popupTime.show(type, title, text);
}

// The password dialogs' refusals.
void MainWindow::RecSignals_ShowMsg(int type, QString title, QString msg)
{
    entryRefusal = msg;
    showMessage(type, title, msg);
}

// Taken back before the dialog closes: the popup would otherwise follow it
// down to the window first, and stay over the page the entry opened.
void MainWindow::withdrawEntryRefusal()
{
    popupTime.withdraw(entryRefusal);
    entryRefusal.clear();
}

bool MainWindow::requireConnection()
{
    if (gMac.var.usbConnected)
        return true;
    showMessage(2, tipTitle(), translateText(QStringLiteral("设备未连接！")));
    return false;
}

void MainWindow::showTransferProgress()
{
    connection->startTransfer();
}

// The system page shows the progress on its own bar.
void MainWindow::showTransferOverlay()
{
    if (dialogShowMsg && dialogShowMsg->isVisible())
        dialogShowMsg->close();
    if (dialogACK && dialogACK->isVisible())
        dialogACK->close();
    if (curPageIndex == PageSys)
        return;
    if (progressWidget->isHidden()) {
        progressWidget->move((width() - progressWidget->width()) / 2 + 11,
                             (height() - progressWidget->height()) / 2 + 56);
        progressWidget->show();
        progressWidget->raise();
    }
    if (gMac.var.language != lastLanguage) {
        lastLanguage = gMac.var.language;
        progressWidget->setTitle(translateText(QStringLiteral("数据传输......")));
    }
    progressWidget->setProgress(0);
}

void MainWindow::showProgress(int percent)
{
    progressWidget->setProgress(percent);
    showSystemProgress(percent);
}

// A system page built later shows the last progress it would have shown.
void MainWindow::showSystemProgress(int percent)
{
    systemProgress = percent;
    if (pageSys)
        pageSys->setProgress(percent);
}

void MainWindow::hideTransferProgress()
{
    progressWidget->hide();
}

// ---------------------------------------------------------------- connection

void MainWindow::recUITitleBar_Signals_Connect()
{
    if (popupTime.isCounting())
        return;
    connection->toggleConnection();
}

void MainWindow::showUsbDevSelectDialog()
{
    qCDebug(lcScreens).noquote() << "showUsbDevSelectDialog";
    buildUnpaintedParts();
    usbDevSelect->show();
    usbDevSelect->raise();
    usbDevSelect->updateList();
}

void MainWindow::recUsbDevSelected()
{
    qCDebug(lcScreens).noquote() << "mDialogUSBDevSelect Accepted";
    connection->openChosenDevice(usbDevSelect->chosenPath());
}

void MainWindow::usbconnect(QString dev_str)
{
    connection->onUsbConnected(dev_str);
}

void MainWindow::markConnected()
{
    connection->markConnected();
}

void MainWindow::disconnectDevice()
{
    connection->disconnectDevice();
}

void MainWindow::usbdisconnect()
{
    connection->onReadFailed();
}

void MainWindow::usbsenderror()
{
    connection->onSendFailed();
}

void MainWindow::updateUI(ushort Type, ushort FrameType, ushort UserID, ushort DataType, ushort ChannelID,
                          ushort DataID)
{
    connection->onUpdate(Type, FrameType, UserID, DataType, ChannelID, DataID, LinkSnapshot::now());
}

void MainWindow::showConnected(bool connected)
{
    mainTitleBar->setConnected(connected);
    if (!connected && progressWidget->isVisible())
        progressWidget->hide();
}

void MainWindow::showConnectionLost()
{
    showMessage(2, tipTitle(), translateText(QStringLiteral("USB连接已断开!")));
}

void MainWindow::showNoDeviceFound()
{
    showMessage(2, tipTitle(), translateText(QStringLiteral("未连接设备!")));
}

void MainWindow::showTransferDone(bool complete)
{
    if (!complete)
        showMessage(0, tipTitle(), translateText(QStringLiteral("数据同步失败！")));
    refreshAll();
}

void MainWindow::showUpgradeReply(ushort frameType, ushort group, ushort dataType, ushort channel, ushort dataId,
                                  const LinkSnapshot &sent)
{
    buildUnpaintedParts();
    dialogUpgrade->updateUI(COMThread::Reply, frameType, group, dataType, channel, dataId, sent);
}

void MainWindow::showFactoryResetDone()
{
    showMessage(0, tipTitle(), translateText(QStringLiteral("恢复出厂设置成功！等待重启，重新连接！")));
}

// ---------------------------------------------------------------- device-data lock

void MainWindow::openEncryptionDialog()
{
    if (!requireConnection())
        return;
    buildUnpaintedParts();
    if (!isLockedMarker(lockMarker())) {
        dialogEncryption->prepare(0, translateText(QStringLiteral("输入加密密码")),
                                  translateText(QStringLiteral("请输入6位数字密码！")));
        if (dialogEncryption->exec() == DialogEncryption::DataPasswordSet) {
            lockWithNewPassword();
            refreshAll();
        }
        return;
    }
    dialogDeciphering->setMode(0, translateText(QStringLiteral("输入解密密码")),
                               translateText(QStringLiteral("请输入6位数字密码解密！")));
    if (dialogDeciphering->exec() == DialogDeciphering::Unlocked) {
        sendLockBlock();
        refreshAll();
    }
}

void MainWindow::recEncryptionCleanMsg()
{
    clearEncryptedData();
}

// Every output back to its default, unlocked, and saved as the live group.
void MainWindow::clearEncryptedData()
{
    qCDebug(lcScreens).noquote() << "清除加密数据，配置默认";
    restoreDefaultOutputs();
    gMac.var.encrypted = 0;
    refreshAll();
    sendChangedData(false);
    recSaveEff(0);
}

// ---------------------------------------------------------------- scene files

void MainWindow::loadSingleSceneFile()
{
    sceneFiles->loadSingleSceneFile();
}

void MainWindow::loadWholeSceneFile()
{
    sceneFiles->loadWholeSceneFile();
}

void MainWindow::saveSingleSceneFile()
{
    sceneFiles->saveSingleSceneFile();
}

void MainWindow::saveWholeSceneFile()
{
    sceneFiles->saveWholeSceneFile();
}

void MainWindow::showWholeExportEnded(bool written)
{
    showMessage(0, tipTitle(), saveOutcomeText(written));
}

void MainWindow::showWholeWriteFailed()
{
    showMessage(0, tipTitle(), translateText(QStringLiteral("加载失败！")));
}

void MainWindow::recUIMSYS_Signals_Fun_EFFFILEOPT(int funId)
{
    if (funId >= 0 && funId < int(std::size(fileOperations)))
        fileOperations[funId](*this);
}

// ---------------------------------------------------------------- menu commands

void MainWindow::recUITitleBar_Signals_MenuOpt(int opt)
{
    for (const MenuCommand &entry : titleBarCommands) {
        if (entry.code == opt) {
            entry.command(*this);
            return;
        }
    }
}

void MainWindow::recUIMSYS_Signals_Fun_MenuOPT(int funId)
{
    if (funId == MenuDataLock)
        openEncryptionDialog();
    else if (funId == MenuFactoryReset)
        restoreFactorySettings();
}

void MainWindow::restoreFactorySettings()
{
    if (!requireConnection())
        return;
    buildUnpaintedParts();
    dialogACK->setMessage(1, tipTitle(), translateText(QStringLiteral("是否恢复出厂设置? 所有数据会丢失！")));
    if (dialogACK->exec() == DialogACK::Confirmed)
        sendFactoryReset();
}

void MainWindow::showUpgradeDialog()
{
    if (!requireConnection())
        return;
    buildUnpaintedParts();
    dialogUpgrade->show();
    dialogUpgrade->updateLanguage();
}

// The about, power-off delay and noise-gate dialogs, which no control of the
// window opens, are built when first asked for, with no keyboard for their
// buttons, as those built at start.
template<typename Dialog>
Dialog *MainWindow::builtOnFirstUse(Dialog *&dialog)
{
    if (!dialog) {
        dialog = new Dialog(this);
        takeKeyboardFromButtons(dialog);
    }
    return dialog;
}

void MainWindow::showAboutDialog()
{
    builtOnFirstUse(dialogAboutUs)->show();
    dialogAboutUs->updateLanguage();
}

void MainWindow::showShutDownDelayDialog()
{
    if (!requireConnection())
        return;
    builtOnFirstUse(dialogShutDownDelay)->show();
    dialogShutDownDelay->refresh();
}

void MainWindow::showNoiseGateDialog()
{
    builtOnFirstUse(dialogNoiseT)->show();
    dialogNoiseT->updateLanguage();
}

void MainWindow::setLanguageChinese()
{
    chooseLanguage(0);
}

void MainWindow::setLanguageEnglish()
{
    chooseLanguage(1);
}

// The automatic-language flag stays as it is, in memory and in the file.
void MainWindow::chooseLanguage(quint16 language)
{
    gMac.var.language = language;
    Setting::setValue(QLatin1String(SETTINGS_LANGUAGE), QString::number(language));
    refreshAll();
}

void MainWindow::recUIMSYS_Signals_Fun_UpdateLanguage()
{
    Setting::setValue(QLatin1String(SETTINGS_LANGUAGE), QString::number(gMac.var.language));
    Setting::setValue(QLatin1String(SETTINGS_LANGUAGEAUTO), QString::number(gMac.var.languageAuto));
    refreshAll();
}

void MainWindow::recCallEff(int group)
{
    qCDebug(lcScreens).noquote() << "音效调用:" << group;
    if (!requireConnection())
        return;
    gMac.var.curGroup = group;
    recallEffectGroup(group);
    showTransferProgress();
}

void MainWindow::recSaveEff(int group)
{
    if (!requireConnection())
        return;
    saveEffectGroup(group);
    showTransferProgress();
}

// ---------------------------------------------------------------- left/right link

void MainWindow::setLinkState(bool on)
{
    if (on)
        switchLinkOn();
    else
        switchLinkOff();
    pageEQ->flashPage();
}

void MainWindow::toggleLink()
{
    if (gMac.var.linkOn) {
        setLinkState(false);
        return;
    }
    if (hasLinkPair()) {
        buildUnpaintedParts();
        dialogOutLink->show();
        dialogOutLink->updateLanguage();
    } else {
        showMessage(1, tipTitle(), translateText(QStringLiteral("没有左右通道可以联调！")));
    }
}

void MainWindow::recDialogOutLinkRes()
{
    setLinkState(true);
}
