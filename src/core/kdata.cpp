#include "core/kdata.h"

#include "core/document.h"
#include "core/estimatetotals.h"
#include "core/frmMitumori.h"
#include "platform/files/files.h"
#include "platform/forms/msgbox.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/sjis.h"

#include <QFileInfo>
#include <QStringList>
#include <algorithm>

namespace {

constexpr int kLines = 14;
constexpr int kTaxRateLine = 11;

// A value is one line of the file; a line break pasted into a value would shift every line
// after it, so it becomes a blank.
QString oneLine(QString value)
{
    value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    return value;
}

// A rate no tax can be worked out at is taken as the file holds it, so the estimate shows the
// rate it has and its tax as missing, never as none. Said once for each such rate, not at every
// activation of the main form.
void tellUnusableRate(const QString& path, const QString& rate)
{
    std::optional<QString>& told = moduleVariables().toldTaxRate;
    if (totals::taxRatePercent(rate)) {
        told.reset();
        return;
    }
    if (told == rate) return;
    told = rate;
    const QString what = rate.trimmed().isEmpty()
                             ? QStringLiteral("の%1行目に消費税率がありません。").arg(kTaxRateLine + 1)
                             : QStringLiteral("の%1行目の消費税率「%2」は").arg(kTaxRateLine + 1).arg(rate) + vb::vbCrLf +
                                   QStringLiteral("0 から 100 までの整数ではありません。");
    vb::MsgBox(path + what + vb::vbCrLf + QStringLiteral("消費税は未計算となり、") + vb::vbCrLf +
                   QStringLiteral("見積の保存、印刷、売上計上はできません。") + vb::vbCrLf +
                   QStringLiteral("「会社情報変更」で会社情報の消費税率を直してください。"),
               vb::vbExclamation, QStringLiteral("会社情報"));
}

}  // namespace

QString KDataFilePath() { return files::path(QStringLiteral("temp/kdata.txt")); }

void ReadKData()
{
    const QString path = KDataFilePath();
    if (const auto lines = vb::readShiftJisLines(path)) {
        for (int k = 0; k < kLines && k < lines->size(); ++k) {
            if (k == kTaxRateLine) tellUnusableRate(path, lines->at(k));
            gKData[k] = lines->at(k);
        }
        return;
    }
    if (QFileInfo::exists(path)) {
        // A file that is there but cannot be read is never offered for replacing.
        vb::MsgBox(path + QStringLiteral("を読み込めませんでした。") + vb::vbCrLf +
                       QStringLiteral("ファイルの読み取り権限を確認してください。"),
                   vb::vbExclamation, vb::applicationTitle());
        return;
    }
    const int answer = vb::MsgBox(path + QStringLiteral("は存在していません。") + vb::vbCrLf +
                                      QStringLiteral("自社情報を作成してください。"),
                                  vb::vbYesNo | vb::vbQuestion, vb::applicationTitle());
    // Made on the main form, where the company profile's OK writes the file too.
    if (answer == vb::vbYes)
        WriteKData(vb::buttonWords(vb::form<frmMitumori>().Command2) + QStringLiteral("で会社情報を選んで、OKをクリックしてください"));
}

bool WriteKData(const QString& again)
{
    const QString path = KDataFilePath();
    QStringList lines;
    for (const QString& v : gKData) lines << oneLine(v);
    QString error;
    if (vb::writeShiftJisLines(path, lines, &error)) return true;
    vb::MsgBox(path + QStringLiteral("を保存できませんでした。") + vb::vbCrLf + vb::withOwnStep(error, again), vb::vbExclamation,
               QStringLiteral("会社情報"));
    return false;
}

void ShowKData()
{
    auto& f = vb::form<frmMitumori>();
    f.lblK->setCaption(gKData[1]);
    f.lblN->setCaption(gKData[2]);
    f.lblJ->setCaption(gKData[3]);
    f.lblT->setCaption(QStringLiteral("TEL ") + gKData[4]);
    f.lblF->setCaption(QStringLiteral("FAX ") + gKData[5]);
    f.lblG->setCaption(gKData[6]);
    f.lblS->setCaption(gKData[7]);
    if (const auto branch = vb::Format(gKData[8], QStringLiteral("000"))) f.lblTN->setCaption(*branch);
    f.lblKz->setCaption(gKData[9]);
    f.lblKzn->setCaption(gKData[10]);
    f.lblZeiritu->setCaption(gKData[11]);
    f.lblKzNameB->setCaption(gKData[12]);
}
