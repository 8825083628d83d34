/*
 * Plain data holder for a scene file's information block, with no logic of its own. The integers
 * are set to 0 because they would otherwise start indeterminate, while the texts start empty by
 * themselves.
 */
#pragma once

#include <QString>

// The information block of a scene file ("data_info").
struct SceneInfo
{
    static constexpr int noteCount = 32;

    QString data_android_version;
    QString data_car_brand;
    QString data_car_type;
    QString data_eff_briefing;
    QString data_encryption_bool;
    qint32 data_encryption_byte = 0;
    QString data_group_name;
    qint32 data_group_num = 0;
    qint32 data_head_data = 0;
    QString data_ios_version;
    QString data_json_version;
    QString data_machine_type;
    QString data_mcu_version;
    QString data_pc_version;
    QString data_upload_time;
    QString data_user_info;
    QString data_user_mailbox;
    QString data_user_name;
    QString data_user_tel;
    // Has as many entries as MacVar::noteArr, so an index valid in one is valid in the other.
    QString noteArr[noteCount];
    QString noteCar;
};
