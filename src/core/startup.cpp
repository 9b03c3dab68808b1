#include "core/startup.h"

#include "core/denpyo.h"
#include "core/dlgHajime.h"
#include "core/document.h"
#include "core/frmMitumori.h"
#include "core/frmSp.h"
#include "platform/db/seed.h"
#include "platform/files/files.h"
#include "workbook/estimatexls.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"

bool setupProgramFolder()
{
    bool ok = files::ensureProgramFolder();
    ok = installSeedDatabases() && ok;
    ok = installTemplates() && ok;
    return ok;
}

void Main()
{
    const QDateTime startedAt = QDateTime::currentDateTime();
    gDocState = DocStateNone;
    LoadDenpyoSettings();
    if (gDenpyoSerial.isEmpty()) {
        gDenpyoSerial = QStringLiteral("000");
        gDenpyoDay = vb::Format(vb::today(), QStringLiteral("yymmdd"));
    }
    SaveDenpyoSettings();
    vb::form<frmMitumori>();
    // Once the main form holds the folder's lock, what killed saves left behind is removed.
    if (vb::FormRegistry::instance().loaded<frmMitumori>()) RemoveStaleSaveFiles(startedAt);
    vb::form<dlgHajime>().Show();
    vb::form<frmSp>().Show();
}
