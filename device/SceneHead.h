#pragma once

#include "SceneInfo.h"

// The header of a scene file: the company and client texts and the
// information block.
struct SceneHead
{
    // Fields of com and client, in the order of their keys.
    enum Text {
        CompanyBrand,
        CompanyBriefingEn,
        CompanyBriefingZh,
        CompanyContacts,
        CompanyName,
        CompanyQq,
        CompanyTel,
        CompanyWeb,
        CompanyWeixin,
        TextCount
    };

    QString com[TextCount];
    QString client[TextCount];
    SceneInfo data_info;
};
