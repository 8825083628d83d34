#pragma once

#include "LinkEntry.h"
#include "ReplyHeader.h"
#include "SendHead.h"
#include "WholeExportOutcome.h"
#include "SceneHead.h"
#include "SceneSingle.h"
#include "SceneWhole.h"
#include "WholeWriteOutcome.h"

#include <QBitArray>
#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>

// Which area of the EQ page owns the arrow keys (eqFocus; curPage too for
// the output strips).
constexpr int PAGE_FUN_EQ = 1;
constexpr int PAGE_FUN_OUTPUT = 4;

// Run-time state shared by the pages, the link worker and the USB worker.
//
// Members that more than one thread reads and writes are std::atomic; the
// texts, images and the send queue that several threads touch are guarded by
// MacData::recordMutex (see there). Everything else belongs to the GUI
// thread, or to the USB worker where noted.
struct MacVar
{
    using Flag = std::atomic<quint8>;

    MacVar() = default;
    MacVar(const MacVar &) = delete;
    MacVar &operator=(const MacVar &) = delete;

    // Link and sync flags.
    Flag replyFlag{0};      // set by the USB worker (release), read by the link worker (acquire)
    Flag queuedFlag{0};
    Flag syncDone{0};
    Flag usbConnected{0};
    Flag scanPaused{0};
    Flag sendFailed{0};
    Flag everSynced{0};

    quint8 eqDirty[16][31] = {};

    // Receiver state: the USB worker's alone.
    quint8 rxInFrame = 0;
    quint16 rxSyncCount = 0;
    quint16 rxPos = 0;
    int rxHead[7] = {};
    int rxByte11 = 0;
    int rxLen = 0;
    quint8 rxData[512] = {};
    quint8 rxBuf[512] = {};
    int rxChk = 0;
    int rxTail = 0;
    quint8 rxStaleLogged = 0;  // a streak of stale data replies has been logged

    // Selections of the pages.
    quint16 curMixSource = 0;
    quint16 curChannel = 0;
    quint16 curNuviraCh = 0;
    quint16 curEQ = 0;
    quint16 delayUnit = 0;
    quint16 curPage = 0;

    // Left/right link.
    quint8 linkOn = 0;
    quint8 lockOn = 0;
    int linkDirection = 0;
    LinkEntry linkTab[64] = {};
    quint8 volLink[64] = {};

    // Device status.
    int lastStatus = 0;                // the link worker's
    std::atomic<int> status{0};
    std::atomic<int> curGroup{0};
    Flag encrypted{0};

    quint16 language = 0;      // 0 Chinese, 1 English
    quint16 languageAuto = 1;
    QString noteArr[32];       // guarded: the whole-machine export reads them
    QString noteCar;           // guarded
    quint16 delayGroup[32] = {};
    quint16 subVolume = 0;

    // Transfers and firmware upgrade.
    Flag upgradeRunning{0};
    std::atomic<int> sendTotal{0};
    std::atomic<int> progressTotal{0};
    QByteArray firmwareImage;  // guarded
    Flag firmwareOk{1};

    // Scene images (guarded).
    SceneHead defHead;
    SceneSingle singleFile;
    SceneWhole wholeFile;
    Flag wholeReadActive{0};
    QString wholeFileName;     // guarded

    int delayGroupMode = 0;
    Flag progressShown{0};
    quint16 winCenterX = 0;
    quint16 winCenterY = 0;
    double uiScale = 1.0;
    quint16 fontPixelSize = 0;
    quint16 designWidth = 0;
    quint16 designHeight = 0;

    // Texts from the device (guarded).
    QString mcuVersionText;
    QString superPasswordText;
    QString softPasswordText;
    QString encPasswordText;

    int eqItemField = 0;
    int eqFocus = 0;       // PAGE_FUN_EQ or PAGE_FUN_OUTPUT
    int gainBackup[16][31] = {};

    // The frame builder's header and the send queue (guarded).
    SendHead sendHead = {};
    QList<QByteArray> sendList;
    // Entries are numbered in the order they are queued, never reusing a
    // number, so the link worker removes only the entry it sent even if the
    // queue was emptied and refilled meanwhile (guarded).
    quint64 sendListFirstId = 0;

    // The frame the link worker is waiting on, and the header of the reply
    // that answered it (guarded).
    QByteArray frameInFlight;
    ReplyHeader answerHead;

    // Which blocks of the running whole-machine read have arrived (guarded),
    // and how the last export ended.
    QBitArray wholeBlocksArrived;
    std::atomic<WholeExportOutcome> wholeExportOutcome{WholeExportOutcome::None};

    // The number of the last entry of the running whole-machine write
    // (guarded), and how the last write ended.
    quint64 wholeWriteLastId = 0;
    std::atomic<WholeWriteOutcome> wholeWriteOutcome{WholeWriteOutcome::None};

    // A read of the transfer under way (while syncDone is clear) was answered
    // by an error reply; cleared when a synchronisation is queued (guarded).
    bool transferReadRefused = false;
};
