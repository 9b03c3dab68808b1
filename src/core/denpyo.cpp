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
    // A store that cannot be written has said so once; the day is not tried apart from its serial.
    if (!settings::SaveSetting(kAppName, QStringLiteral("DenpyoNo"), QStringLiteral("DNo"), gDenpyoSerial)) return {};
    settings::SaveSetting(kAppName, QStringLiteral("DenpyoDDay"), QStringLiteral("DDay"), gDenpyoDay);
    return {};
}
