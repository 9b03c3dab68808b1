#include "core/denpyo.h"

#include "core/document.h"
#include "platform/settings/settings.h"

QString LoadDenpyoSettings()
{
    if (auto serial = settings::get(kAppName, QStringLiteral("DenpyoNo"), QStringLiteral("DNo"))) gDenpyoSerial = *serial;
    if (auto day = settings::get(kAppName, QStringLiteral("DenpyoDDay"), QStringLiteral("DDay"))) gDenpyoDay = *day;
    return {};
}

QString SaveDenpyoSettings()
{
    settings::SaveSetting(kAppName, QStringLiteral("DenpyoNo"), QStringLiteral("DNo"), gDenpyoSerial);
    settings::SaveSetting(kAppName, QStringLiteral("DenpyoDDay"), QStringLiteral("DDay"), gDenpyoDay);
    return {};
}
