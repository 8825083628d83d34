#pragma once

#include <QtGlobal>

// The frame both sides speak: 84 84 84 EE, a ten-byte header, the payload,
// an XOR checksum over header and payload, and the tail AA.
namespace Frame {

constexpr quint8 syncByte = 0x84;
constexpr quint8 startByte = 0xEE;
constexpr quint8 tailByte = 0xAA;
constexpr quint8 rawPreambleByte = 0x43;  // first byte of the upgrade preamble, not a frame

constexpr int syncCount = 3;
constexpr int headerSize = 10;  // op .. length
constexpr int overhead = 16;    // start mark, header, checksum and tail
constexpr int maxPayload = 500;
constexpr int reportSize = 64;

// Byte positions within a frame.
constexpr int opAt = 4;
constexpr int deviceAt = 5;
constexpr int groupAt = 6;
constexpr int dataTypeAt = 7;
constexpr int channelAt = 8;
constexpr int dataIdAt = 9;
constexpr int spareAt = 10;
constexpr int lengthAt = 12;
constexpr int payloadAt = 14;

enum Op : quint8 {
    Ack = 0x51,
    ErrorReply = 0x52,
    DataReply = 0x53,
    Write = 0xA1,
    Read = 0xA2,
};

enum DataType {
    MicData = 1,
    EffectData = 2,
    MusicData = 3,
    OutputData = 4,
    SystemData = 9,
};

// XOR of `count` bytes: a frame's checksum over its header and payload, and
// the check of a firmware image.
inline quint8 xorOf(const quint8 *bytes, int count)
{
    quint8 check = 0;
    for (int i = 0; i < count; ++i)
        check ^= bytes[i];
    return check;
}

// Data id of a whole-channel read.
constexpr int wholeChannelId = 119;

// Payload sizes of the blocks.
constexpr int itemSize = 8;
constexpr int musicBlockSize = 120;
constexpr int outputBlockSize = 296;
constexpr int iapPacketSize = 48;

// System items (data type 9, item number in the channel byte).
enum SystemItem {
    USER_GROUP_NAME = 0,
    EFF_GROUP_NAME = 1,
    SYSTEM_BLOCK_0 = 2,
    LED_DATA = 3,
    SOFTWARE_VERSION = 4,
    SYSTEM_BLOCK_1 = 5,
    SYSTEM_BLOCK_2 = 6,
    SYSTEM_BLOCK_3 = 7,
    SYSTEM_BLOCK_4 = 8,
    SYSTEM_BLOCK_5 = 9,
    LOGO_INFO = 16,
    SYSTEM_MCU_INFO = 17,
    SOFT_PASSWORD = 18,
    SUPER_PASSWORD = 19,
    BACKLIGHT_INFO = 20,
    DEVICE_ID_INFO = 21,
    TEMPERATURE_INFO = 22,
    SYSTEM_DATA_ALL = 24,
    READ_PROGRAM_GROUP = 25,
    CUR_PROGRAM_INFO = 52,
    STARTUP_DATA_INFO = 53,
    MCU_UPGRADE_ENTER = 54,
    MCU_UPGRADE_ERASE = 55,
    MCU_UPGRADE_PACKET = 56,
    MCU_UPGRADE_END = 57,
    DSP_UPGRADE_ENTER = 58,
    DSP_UPGRADE_PACKET = 59,
    DSP_UPGRADE_END = 60,
    DSP_VERSION = 82,
    RESTORE_FACTORY_DEVICE = 96,
    PHONE = 150,
    UNLOCK_DEVICE = 151,
};

// The items that carry the 48-byte system block, in the block's order.
inline constexpr int systemBlockItems[] = {SYSTEM_BLOCK_0, SYSTEM_BLOCK_1, SYSTEM_BLOCK_2,
                                           SYSTEM_BLOCK_3, SYSTEM_BLOCK_4, SYSTEM_BLOCK_5};

} // namespace Frame
