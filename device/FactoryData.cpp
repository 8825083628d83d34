/*
 * Builds the factory tuning as device-format blocks and brings the global device state to it. The
 * limits and the scene heads are set first, then the blocks are loaded into the working record,
 * and finally that record is copied to the last-sent and default records. The order matters,
 * because loading the outputs depends on the output count set in the first step. The default
 * record made here is what the lock and equaliser code later copies from when it resets outputs.
 */
#include "FactoryData.h"

#include "BlockDecoder.h"
#include "MacData.h"

#include <cstring>

namespace {

// The ISO one-third-octave series, with 32 in place of 31.5.
constexpr quint16 factoryBandFrequencies[OutputCh::bandCount] = {
    20,   25,   32,   40,   50,   63,   80,   100,  125,  160,   200,   250,   315,   400,   500,  630,
    800,  1000, 1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000,
};

constexpr quint8 factorySpare255[MacRec::channelCount] = {21, 18, 7, 11, 1, 5, 1, 5, 21, 24, 7, 11, 11, 11, 11, 11};

// Copied byte for byte over a SysData, so the position of each value decides which field it
// reaches; inserting or dropping one shifts all that follow.
constexpr quint8 factorySystemBytes[sizeof(SysData)] = {
    1,  46, 0, 0, 255, 45, 0, 5,   // mainSource, carried, effFollow 0..3, carried
    60, 0,  25, 25, 0, 50, 1, 0,   // masterVolume 60, carried, noiseGate, carried, mute flag, shutdownDelay
    0,  0,  0,  0,  0, 0,  0, 0,   // spkType 0..7
    0,  0,  0,  0,  0, 0,  0, 0,   // spkType 8..15
    60, 0,  0,  0,  0, 0,  0, 0,   // carried word 60, mixAutoDetect, mixSource, mainAtten, carried
    60, 60, 60, 60, 60, 60, 0, 0,  // srcLevel 0..3, carried
};

// Fills a head's two text lists and its scene info. The notes are left to the caller, which takes
// them from var.
void setDefaultHead(SceneHead &head)
{
    const QString com[SceneHead::TextCount] = {
        QStringLiteral("XX"),
        QStringLiteral("A maker of digital sound processors for cars."),
        QStringLiteral("汽车数字音频处理器制造商。"),
        QStringLiteral("Contact"),
        QStringLiteral("Maker Audio Co., Ltd."),
        QStringLiteral("10000"),
        QStringLiteral("000-00000000"),
        QStringLiteral("www.example.com"),
        QStringLiteral("VELTRAUD"),
    };
    const QString client[SceneHead::TextCount] = {
        QStringLiteral("2"),
        QStringLiteral("DSP"),
        QStringLiteral("DSP"),
        QStringLiteral("000-0000000"),
        QStringLiteral("AP"),
        QStringLiteral("QQ"),
        QStringLiteral("000-0000000"),
        QStringLiteral("www.example.org"),
        QStringLiteral("WEIXIN"),
    };
    for (int i = 0; i < SceneHead::TextCount; ++i) {
        head.com[i] = com[i];
        head.client[i] = client[i];
    }

    SceneInfo &info = head.data_info;
    info.data_android_version = QStringLiteral("(Beta V1.02)");
    info.data_car_brand = QStringLiteral("2016-08-06");
    info.data_car_type = QStringLiteral("Sedan");
    info.data_eff_briefing = QStringLiteral("木吉他");
    info.data_encryption_bool = QStringLiteral("0");
    info.data_encryption_byte = 0;
    info.data_group_name = QStringLiteral("share");
    info.data_group_num = 0;
    info.data_head_data = 94;
    info.data_ios_version = QStringLiteral("TVK-");
    info.data_json_version = QStringLiteral("JsonV1.00");
    info.data_machine_type = QStringLiteral("TVK55R");
    info.data_mcu_version = QStringLiteral("V1.00");
    info.data_pc_version = QStringLiteral("V1.0");
    info.data_upload_time.clear();
    info.data_user_info = QStringLiteral("MC");
    info.data_user_mailbox.clear();
    info.data_user_name = QStringLiteral("User");
    info.data_user_tel = QStringLiteral("00000000000");
}

} // namespace

MusicCh factoryMusicBlock()
{
    // Value-initialised, so the fields not set below are 0.
    MusicCh block{};
    for (NuviraCh &channel : block.nuvira) {
        channel.volume = 600;
        channel.muteFlg = 1;
    }
    block.subFreq = 20;
    block.subDepth = 13;
    block.subStr = 12;
    return block;
}

OutputCh factoryOutputBlock(int output)
{
    OutputCh block{};
    for (int band = 0; band < OutputCh::bandCount; ++band) {
        block.EQ[band].freq = factoryBandFrequencies[band];
        block.EQ[band].gain = 600;
        // Index 52 is a band 0.05 + 0.52 = 0.57 octaves wide, a Q of 2.515 in qTable.
        block.EQ[band].qIndex = 52;
    }
    block.muteFlg = 1;
    block.volume = 600;
    // The mask keeps the index inside the 16 entries: output 16 would use entry 0 again.
    block.spare255 = factorySpare255[output & 15];
    block.hpFreq = 20;
    block.hpType = 2;
    block.hpSlope = 1;
    block.lpFreq = 20000;
    block.lpType = 2;
    block.lpSlope = 1;
    // Each output starts with its own source and the left or right half of
    // the stereo sources, by the parity of its number.
    block.setMix(output, 100);
    // Output 4 gets sources 4, 16, 18 and 20 at 100, and output 5 gets 5, 17, 19 and 21.
    const int firstStereoSource = output % 2 == 0 ? 16 : 17;
    for (int source : {firstStereoSource, firstStereoSource + 2, firstStereoSource + 4})
        block.setMix(source, 100);
    // Output 0 carries the lock marker and so must start as unlocked; in the other outputs this
    // byte is 0, which clears the places that hold the password.
    block.encByte = output == 0 ? OutputCh::unlockedMarker : 0;
    return block;
}

SysData factorySystemBlock()
{
    SysData block{};
    std::memcpy(block.bytes(), factorySystemBytes, sizeof block);
    return block;
}

// Sets the model's limits, puts the transfer and selection state back to its start values and
// prepares the heads for saved files. It leaves the tuning records alone; loadFactoryData fills
// them.
void initMacDefaults()
{
    gMac.softVersion = QStringLiteral("1.0.251208.0");
    gMac.modelName = QStringLiteral("TALVEK55R");
    gMac.deviceId = 1;
    gMac.musicMaxCh = 1;
    gMac.musicEQMax = 31;
    gMac.musicGainSpan = 240;
    gMac.musicGainSteps = 240;
    gMac.musicGainMax = 720;
    gMac.musicGainMin = 480;
    gMac.limitSpare = 480;
    gMac.maxMasterVolume = 66;
    gMac.maxChannelVolume = 660;
    gMac.maxNuviraVolume = 660;
    gMac.limitSpare2 = 660;
    gMac.maxDelay = 960;
    // loadFactoryData and restoreDefaultOutputs loop up to this count, so it must be set before
    // either runs.
    gMac.OutMaxCh = 12;
    gMac.mixSourceCount = 29;
    gMac.EQMax = 31;
    gMac.EQMax2 = 31;
    gMac.gainSpan = 240;
    gMac.gainSteps = 240;
    // With 600 as 0 dB and steps of 0.1 dB, 720 and 480 allow 12 dB up or down, and their
    // difference is the span of 240.
    gMac.gainMax = 720;
    gMac.gainMin = 480;
    gMac.userGroupMax = 6;

    MacVar &var = gMac.var;
    var.replyFlag = 0;
    var.queuedFlag = 0;
    var.syncDone = 0;
    var.usbConnected = 0;
    var.rxInFrame = 0;
    var.rxSyncCount = 0;
    var.rxPos = 0;
    var.curChannel = 0;
    var.curEQ = 0;
    var.curMixSource = 0;
    var.firmwareOk = 1;

    // Held to the end of the function, so that the default head and its two copies change in one
    // step.
    const auto lock = gMac.lockRecords();
    setDefaultHead(var.defHead);
    for (int i = 0; i < SceneInfo::noteCount; ++i)
        var.defHead.data_info.noteArr[i] = var.noteArr[i];
    var.defHead.data_info.noteCar = var.noteCar;
    // Copied only after the notes are in, so that the heads for single and whole-machine files
    // both contain them.
    var.singleFile.head = var.defHead;
    var.wholeFile.head = var.defHead;
}

void loadFactoryData()
{
    const MusicCh music = factoryMusicBlock();
    // Music blocks go to all 16 channels, while outputs are loaded only up to OutMaxCh; with 12 in
    // use, outputs 12 to 15 are not written here.
    for (unsigned ch = 0; ch < MacRec::channelCount; ++ch)
        decodeBlock(3, ch, music.bytes());
    for (unsigned ch = 0; ch < gMac.OutMaxCh; ++ch) {
        const OutputCh output = factoryOutputBlock(static_cast<int>(ch));
        decodeBlock(4, ch, output.bytes());
    }
    // Taken only now, for the system block, which is assigned directly instead of passing through
    // decodeBlock.
    const auto lock = gMac.lockRecords();
    gMac.macRec.system = factorySystemBlock();
}

void resetMacData()
{
    initMacDefaults();
    loadFactoryData();
    const auto lock = gMac.lockRecords();
    SysData &system = gMac.macRec.system;
    // These bytes replace what the factory system block has just loaded, so they must follow
    // loadFactoryData. The working record therefore need not equal factorySystemBlock().
    system.effFollow[1] = 0;
    system.effFollow[2] = 0;
    system.effFollow[3] = 0;
    std::memset(system.spkType, 0, sizeof system.spkType);
    // Must come last, when the working record is final. With the last-sent record equal to it, a
    // comparison of the two finds nothing to send, and the default record keeps a copy that later
    // resets can use.
    gMac.sentRec = gMac.macRec;
    gMac.defaultRec = gMac.macRec;
}
