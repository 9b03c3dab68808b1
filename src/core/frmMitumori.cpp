#include "core/frmMitumori.h"

#include <QFormLayout>

frmMitumori::frmMitumori() : Form("frmMitumori", Kind::Window)
{
    setCaption(QStringLiteral("見積書作成"));
    lblDay = new vb::Label(QString(), this);
    lblBango = new vb::Label(QString(), this);
    auto* layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("伝票日付"), lblDay);
    layout->addRow(QStringLiteral("伝票番号"), lblBango);
    resize(1280, 800);
}

void frmMitumori::Form_Unload(bool& cancel)
{
    (void)cancel;
    vb::UnloadAllForms();
    vb::End();
}
