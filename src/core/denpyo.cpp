#include "core/denpyo.h"

#include "core/document.h"
#include "platform/settings/settings.h"

QString LoadDenpyoSettings()
{
    if (auto serial = settings::get(kAppName, QStringLiteral("DenpyoNo"), QStringLiteral("DNo"))) gDenpyoSerial = *serial;
    if (auto day = settings::get(kAppName, QStringLiteral("DenpyoDDay"), QStringLiteral("DDay"))) gDenpyoDay = *day;
    return {};
}

bool SaveDenpyoSettings() { return StoreDenpyoSerial(gDenpyoSerial, gDenpyoDay); }

bool StoreDenpyoSerial(const QString& serial, const QString& day)
{
    // A store that cannot be written has said so once; the serial is not tried after its day.
    return settings::SaveSetting(kAppName, QStringLiteral("DenpyoDDay"), QStringLiteral("DDay"), day) &&
           settings::SaveSetting(kAppName, QStringLiteral("DenpyoNo"), QStringLiteral("DNo"), serial);
}
