/*
 * Lets the user pick a customer database file and converts it with ConvertCustomerDb, optionally
 * turning 型式指定 into five digits and every 類別区分 into four, then shows the row counts. Only a
 * conversion that ran and completed offers to copy the result over the chosen file. An incomplete
 * one leaves its output in NewData and the chosen file untouched. The convert button is enabled
 * only while a file name is set.
 */
#include "customers/frmExp.h"

#include "customers/conversion.h"
#include "platform/files/files.h"
#include "platform/forms/msgbox.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
// The title of every message the form shows except the question about moving the data.
const QString kTitle = QStringLiteral("顧客データ変換");
}

frmExp::frmExp() : Form("frmExp", Kind::Dialog)
{
    setCaption(QStringLiteral("ミボレクス-顧客データ変換"));
    lbl3 = new vb::Label(QStringLiteral("注意：「ミボレクス」の「temp」フォルダ内の「KokyakuDB.db」ファイルは、"
                                        "必ずバックアップをしてから、作業を開始して下さい。"),
                         this);
    lbl1 = new vb::Label(QString(), this);
    Text1 = new vb::TextBox(this);
    cmdFiles = new vb::CommandButton(QStringLiteral("参照"), this);
    chkRui = new vb::CheckBox(QStringLiteral("型式指定を５桁に、類別区分を全て4桁に変換"), this);
    cmdExp = new vb::CommandButton(QStringLiteral("変　　換"), this);
    lbl2 = new vb::Label(QString(), this);
    lblK = new vb::Label(QString(), this);
    Command1 = new vb::CommandButton(QStringLiteral("閉じる"), this);
    VB_NAMES(lbl3, lbl1, Text1, cmdFiles, chkRui, cmdExp, lbl2, lblK, Command1);
    for (auto* l : {lbl3, lbl1, lbl2}) l->setWordWrap(true);
    lbl3->setStyleSheet(QStringLiteral("color: #a02020;"));
    cmdExp->setMinimumHeight(cmdExp->sizeHint().height() + 10);

    auto* file = new QHBoxLayout;
    file->addWidget(Text1, 1);
    file->addWidget(cmdFiles);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblK, 1);
    bottom->addWidget(Command1);
    auto* root = new QVBoxLayout(this);
    root->addWidget(lbl3);
    root->addWidget(lbl1);
    root->addLayout(file);
    root->addWidget(chkRui);
    root->addWidget(cmdExp);
    root->addWidget(lbl2);
    root->addStretch(1);
    root->addLayout(bottom);
    resize(620, 340);

    connect(Text1, &vb::TextBox::Change, this, [this] { Text1_Change(); });
    connect(cmdFiles, &QPushButton::clicked, this, [this] { cmdFiles_Click(); });
    connect(cmdExp, &QPushButton::clicked, this, [this] { cmdExp_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void frmExp::Form_Load()
{
    lbl1->setCaption(QStringLiteral("参照ボタンで現在利用している顧客データ'KokyakuDB.db'を選択してください。"));
    // The digit conversion is on by default, and Text1_Change is called directly so the convert
    // button and the hint match the empty name from the start.
    chkRui->setValue(1);
    Text1->setText(QString());
    Text1_Change();
}

void frmExp::Text1_Change()
{
    const bool chosen = !Text1->Text().isEmpty();
    cmdExp->setEnabled(chosen);
    lbl2->setCaption(chosen ? QStringLiteral("変換ボタンで新しい顧客データファイルを作成します。「NewData」フォルダ内に新しい"
                                             "顧客データファイルが有りますので、これをコピーし、「ミボレクス」フォルダ内に"
                                             "貼り付けて下さい。")
                            : QString());
}

void frmExp::cmdFiles_Click()
{
    cd1.DialogTitle = QStringLiteral("顧客データの選択");
    cd1.Filter = QStringLiteral("*.db|*.db");
    // The dialog starts at temp/KokyakuDB.db as resolved by files::path; a cancelled dialog or an
    // empty name leaves the chosen file as it was.
    cd1.FileName = files::path(QStringLiteral("temp/KokyakuDB.db"));
    if (!cd1.ShowOpen(this) || cd1.FileName.isEmpty()) return;
    Text1->setText(QString());
    Text1->setText(cd1.FileName);
}

void frmExp::cmdExp_Click()
{
    const QString chosen = Text1->Text();
    const ConversionResult r = ConvertCustomerDb(chosen, chkRui->Value() != 0, QDateTime::currentDateTime());
    // The form stays after a failure: a conversion is done again, copy back and all, by this button.
    const QString again = vb::clickAgainStep(cmdExp);
    if (!r.ran) {
        // stopped before any row was copied; the chosen file was not written
        vb::MsgBox(vb::withOwnStep(r.error, again), vb::vbExclamation, kTitle);
        return;
    }
    // Counts are shown for any conversion that ran, complete or not, before the outcome is
    // decided.
    lblK->setCaption(r.countsText());
    if (!r.complete()) {
        vb::MsgBox(QStringLiteral("変換できないデータがありました。顧客データは置き換えません。") + vb::vbCrLf +
                       QStringLiteral("変換した結果は「NewData」フォルダにあります。"),
                   vb::vbExclamation, kTitle);
        return;
    }
    // Answering no closes the form without copying; the converted file stays in NewData, as lbl2
    // tells the user.
    if (vb::MsgBox(QStringLiteral("変換致しました。ミボレクスフォルダへデータを貼り付けますか？"), vb::vbYesNo | vb::vbQuestion,
                   QStringLiteral("データの移動")) == vb::vbYes) {
        QString error;
        // A failed copy returns before Unload, keeping the form open with lblK's counts.
        if (!CopyConvertedBack(r, chosen, &error)) {
            vb::MsgBox(QStringLiteral("データを貼り付けられませんでした。元のファイルはそのままです。") + vb::vbCrLf + vb::withOwnStep(error, again),
                       vb::vbExclamation, kTitle);
            return;
        }
    }
    Unload();
}

void frmExp::Command1_Click() { Unload(); }
