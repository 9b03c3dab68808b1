/*
 * Each entry point shows one information box naming a form that is not yet part of the program;
 * the registration place entry also clears gFromSetting.
 */
#include "masterdata/customerforms.h"

#include "core/document.h"
#include "platform/forms/msgbox.h"

namespace {

void notYetThere(const QString& what)
{
    vb::MsgBox(what + QStringLiteral("は、まだこのプログラムに組み込まれていません。"), vb::vbInformation,
               QStringLiteral("設定"));
}

}  // namespace

void ShowCustomerTableView() { notYetThere(QStringLiteral("顧客データ編集")); }

void ShowCustomerConversion() { notYetThere(QStringLiteral("顧客データ変換")); }

void ShowRegistrationPlaceEditor()
{
    notYetThere(QStringLiteral("ナンバープレート登録地設定"));
    gFromSetting = false;  // as the editor does when it closes
}
