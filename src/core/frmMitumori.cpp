#include "core/frmMitumori.h"

#include <QFormLayout>

frmMitumori::frmMitumori() : Form("frmMitumori", Kind::Window)
{
    setCaption(QStringLiteral("見積書作成"));
    auto* layout = new QFormLayout(this);
    auto label = [&](vb::Label*& l, const char* caption) {
        l = new vb::Label(QString(), this);
        layout->addRow(QString::fromUtf8(caption), l);
    };
    auto box = [&](vb::TextBox*& b, const char* caption) {
        b = new vb::TextBox(this);
        layout->addRow(QString::fromUtf8(caption), b);
    };
    label(lblDay, "伝票日付");
    label(lblBango, "伝票番号");
    box(txtName, "お名前");
    box(txtKaisya, "会社名");
    box(txtSname, "車名");
    box(txtSyatai, "型式・車台番号");
    box(txtSnen, "初度登録");
    box(txtKm, "走行距離");
    box(txtTouroku, "登録番号");
    box(txtKata, "型式指定番号");
    box(txtRui, "類別区分番号");
    box(txtColer, "カラー");
    box(txtEg, "エンジン");
    label(lblNGo, "値引後合計");
    label(lblSZei, "消費税");
    label(lblZkomi, "税込合計");
    label(lblSeikyu, "御請求額");
    resize(1280, 800);
}

void frmMitumori::Form_Unload(bool& cancel)
{
    (void)cancel;
    vb::UnloadAllForms();
    vb::End();
}
