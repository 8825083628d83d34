#pragma once

#include "device/SceneHead.h"
#include "device/SceneInfo.h"

#include <QtGlobal>

// The document of a scene file, shared by the writers and the readers.
//
// One JSON object, compact, keys in ascending order:
//   client     object: the nine headTextKeys, strings
//   com        object: the same nine keys, strings
//   data       single: one group object; whole: array of 7 group objects
//   data_info  object: the 19 infoFields (3 integers, 16 strings),
//              noteArr (array of 32 strings), noteCar (string)
//   fileType   string: "single" or "complete"
//   system     array of 48 integers: the system block
// A group object holds
//   group_name array of 16 integers: the GBK name, zero-padded
//   music      object {"music": [entries]}, each entry 288 integers
//   output     object {"output": [entries]}, each entry 296 integers
// Every byte is a JSON integer 0..255.
namespace SceneLayout {

inline constexpr char keyFileType[] = "fileType";
inline constexpr char keyCom[] = "com";
inline constexpr char keyClient[] = "client";
inline constexpr char keyDataInfo[] = "data_info";
inline constexpr char keySystem[] = "system";
inline constexpr char keyData[] = "data";
inline constexpr char keyNoteArr[] = "noteArr";
inline constexpr char keyNoteCar[] = "noteCar";
inline constexpr char keyGroupName[] = "group_name";
inline constexpr char keyMusic[] = "music";
inline constexpr char keyOutput[] = "output";

inline constexpr char singleFileType[] = "single";
inline constexpr char wholeFileType[] = "complete";

inline constexpr int systemSize = 48;

// Keys of com and client, indexed by SceneHead::Text.
inline constexpr const char *headTextKeys[SceneHead::TextCount] = {
    "company_brand",    "company_briefing_en", "company_briefing_zh", "company_contacts", "company_name",
    "company_qq",       "company_tel",         "company_web",         "company_weixin",
};

// One field of data_info: a text or a number.
struct InfoField
{
    const char *key;
    QString SceneInfo::*text;
    qint32 SceneInfo::*number;
};

// The fields of data_info in their order, without the notes.
inline constexpr InfoField infoFields[] = {
    {"data_android_version", &SceneInfo::data_android_version, nullptr},
    {"data_car_brand", &SceneInfo::data_car_brand, nullptr},
    {"data_car_type", &SceneInfo::data_car_type, nullptr},
    {"data_eff_briefing", &SceneInfo::data_eff_briefing, nullptr},
    {"data_encryption_bool", &SceneInfo::data_encryption_bool, nullptr},
    {"data_encryption_byte", nullptr, &SceneInfo::data_encryption_byte},
    {"data_group_name", &SceneInfo::data_group_name, nullptr},
    {"data_group_num", nullptr, &SceneInfo::data_group_num},
    {"data_head_data", nullptr, &SceneInfo::data_head_data},
    {"data_ios_version", &SceneInfo::data_ios_version, nullptr},
    {"data_json_version", &SceneInfo::data_json_version, nullptr},
    {"data_machine_type", &SceneInfo::data_machine_type, nullptr},
    {"data_mcu_version", &SceneInfo::data_mcu_version, nullptr},
    {"data_pc_version", &SceneInfo::data_pc_version, nullptr},
    {"data_upload_time", &SceneInfo::data_upload_time, nullptr},
    {"data_user_info", &SceneInfo::data_user_info, nullptr},
    {"data_user_mailbox", &SceneInfo::data_user_mailbox, nullptr},
    {"data_user_name", &SceneInfo::data_user_name, nullptr},
    {"data_user_tel", &SceneInfo::data_user_tel, nullptr},
};

inline constexpr char keyUploadTime[] = "data_upload_time";

} // namespace SceneLayout
