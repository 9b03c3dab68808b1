#include "core/denpyo.h"

#include "core/document.h"
#include "platform/settings/settings.h"

QString LoadDenpyoSettings()
{
    if (auto serial = settings::get(kAppName, QStringLiteral("DenpyoNo"), QStringLiteral("DNo"))) gDenpyoSerial = *serial;
    if (auto day = settings::get(kAppName, QStringLiteral("DenpyoDDay"), QStringLiteral("DDay"))) gDenpyoDay = *day;
    return {};
}

bool SaveDenpyoSettings() { return StoreDenpyoSerial(gDenpyoSerial, gDenpyoDay, QString()); }

bool StoreDenpyoSerial(const QString& serial, const QString& day, const QString& again)
{
    // A store that cannot be written has said so once; the serial is not tried after its day.
    return settings::SaveSetting(kAppName, QStringLiteral("DenpyoDDay"), QStringLiteral("DDay"), day, again) &&
           settings::SaveSetting(kAppName, QStringLiteral("DenpyoNo"), QStringLiteral("DNo"), serial, again);
}
