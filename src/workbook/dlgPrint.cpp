#include "workbook/dlgPrint.h"

#include "core/dlgWait.h"
#include "core/document.h"
#include "platform/forms/msgbox.h"
#include "platform/files/files.h"
#include "platform/print/printing.h"
#include "workbook/estimatexls.h"
#include "workbook/frmPrinter.h"
#include "workbook/printestimate.h"

#include <QHBoxLayout>
#include <QWindow>
#include <QVBoxLayout>
#include <tuple>

dlgPrint::dlgPrint() : Form("dlgPrint", Kind::Dialog)
{
    setCaption(QStringLiteral("印刷"));
    Frame1 = new vb::Frame(QStringLiteral("帳票選択"), this);
    Label1 = new vb::Label(QStringLiteral("印刷しない帳票を選択します。チェックを外して下さい。"), Frame1);
    chkHikae = new vb::CheckBox(QStringLiteral("会社控え"), Frame1);
    chkPaint = new vb::CheckBox(QStringLiteral("塗装明細書"), Frame1);
    // The gap of full-width blanks broke the line on the old form: a line break here, so the
    // sentence reads whole on two lines.
    Label2 = new vb::Label(QStringLiteral("簡易塗装の場合は塗装明細書を選択しても\n塗装明細の内容が印刷されないことがあります。"), Frame1);
    Frame2 = new vb::Frame(QStringLiteral("指数"), this);
    chkPSisu = new vb::CheckBox(QStringLiteral("指数を印刷する。"), Frame2);
    lbl2 = new vb::Label(QString(), this);
    Label3 = new vb::Label(QStringLiteral("用紙サイズ：A4　　　　用紙はセットされていますか？"), this);
    lblPrinter = new vb::Label(QString(), this);
    Command1 = new vb::CommandButton(QStringLiteral("プリンタの設定"), this);
    OKButton = new vb::CommandButton(QStringLiteral("印　刷"), this);
    CancelButton = new vb::CommandButton(QStringLiteral("ｷｬﾝｾﾙ"), this);

    QFont big = lbl2->font();
    big.setPointSizeF(big.pointSizeF() * 1.2);
    big.setBold(true);
    lbl2->setFont(big);
    lblPrinter->setWordWrap(true);

    auto* f1 = new QVBoxLayout(Frame1);
    f1->addWidget(Label1);
    auto* checks = new QHBoxLayout;
    checks->addSpacing(16);
    checks->addWidget(chkHikae);
    checks->addSpacing(24);
    checks->addWidget(chkPaint);
    checks->addStretch();
    f1->addLayout(checks);
    f1->addWidget(Label2);
    auto* f2 = new QHBoxLayout(Frame2);
    f2->addWidget(chkPSisu);
    f2->addStretch();

    auto* printer = new QHBoxLayout;
    printer->addWidget(lblPrinter, 1);
    printer->addWidget(Command1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2);
    layout->addSpacing(6);
    layout->addWidget(lbl2);
    layout->addWidget(Label3);
    layout->addSpacing(6);
    layout->addLayout(printer);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    setMinimumWidth(440);
    OKButton->setDefault(true);
    setCancelButton(CancelButton);

    connect(lbl2, &vb::Label::Change, this, [this] { lbl2_Change(); });
    connect(chkHikae, &vb::CheckBox::Click, this, [this] { chkHikae_Click(); });
    connect(chkPaint, &vb::CheckBox::Click, this, [this] { chkPaint_Click(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    VB_NAMES(Frame1, Label1, chkHikae, chkPaint, Label2, Frame2, chkPSisu, lbl2, Label3, lblPrinter, Command1, OKButton, CancelButton);
}

void dlgPrint::Form_Load()
{
    mPages = MainPagesFor(gWorkRows);
    gPrintPaintPages = PaintPagesFor(gPaintRows);
    // Everything is printed, with indexes, unless the user unchecks it.
    chkHikae->setValue(1);
    chkPaint->setValue(1);
    chkPSisu->setValue(1);
    // The printing gets ready while the user chooses (the print sheets come from the template).
    print::backend().prepare(files::path(QStringLiteral("temp/newfile.xlsx")));
}

void dlgPrint::Form_Activate()
{
    const QString printer = print::currentPrinter();
    lblPrinter->setCaption(printer.isEmpty() ? QStringLiteral("プリンター：（見つかりません）") : QStringLiteral("プリンター：") + printer);
    lbl2->setCaption(QStringLiteral("印刷枚数は4枚です。"));
}

void dlgPrint::lbl2_Change()
{
    mCopies = chkHikae->Value() == 1 ? 2 : 1;
    mPaintSheets = chkPaint->Value() == 1 ? gPrintPaintPages : 0;
    CalcSheetCount();
    lbl2->setCaption(QStringLiteral("印刷枚数は") + mSheetCount + QStringLiteral("枚です。"));
}

void dlgPrint::CalcSheetCount()
{
    const int count = (mPages + mPaintSheets) * mCopies;
    if (count <= INT16_MAX) mSheetCount = QString::number(count);
}

void dlgPrint::chkHikae_Click() { lbl2->setCaption(QString()); }

void dlgPrint::chkPaint_Click()
{
    mPaintSheets = chkPaint->Value() == 1 ? gPrintPaintPages : 0;
    CalcSheetCount();
    lbl2->setCaption(QString());
}

void dlgPrint::OKButton_Click()
{
    if (gHdai.isEmpty() || gKSyo.isEmpty()) {
        vb::MsgBox(QStringLiteral("帳票の表題か顧客名の敬称が") + vb::vbCrLf + QStringLiteral("選択されていません。") + vb::vbCrLf +
                       QStringLiteral("印刷を中止します。"),
                   vb::vbOKOnly + vb::vbCritical, QStringLiteral("印刷中止"));
        Unload();
        return;
    }
    if (print::currentPrinter().isEmpty()) {
        // Nothing is saved either: the user may still cancel and keep working.
        vb::MsgBox(NoPrinterMessage(), vb::vbOKOnly + vb::vbExclamation, QStringLiteral("印刷"));
        return;
    }
    // The choices go into the workbook with the save, under whichever name it is made.
    const auto choicesBefore = std::tuple(gPrintPages, gPrintHikae, gPrintPaint, gPrintSisu);
    gPrintPages = mPages;
    gPrintHikae = chkHikae->Value() == 1;
    gPrintPaint = chkPaint->Value() == 1;
    gPrintSisu = chkPSisu->Value() == 1;
    // Nothing is saved or printed under LibreOffice's feet: the document is printed from another
    // name, or the dialog stays for another try.
    // Declined, the dialog stays: its OK prints once the file is closed.
    const EstimateLock lock = PassEstimateLock(QStringLiteral("印刷"), vb::clickAgainStep(OKButton), QStringLiteral("印刷"));
    if (lock == EstimateLock::Stop) {
        std::tie(gPrintPages, gPrintHikae, gPrintPaint, gPrintSisu) = choicesBefore;
        return;
    }

    setMousePointer(vb::vbHourglass);
    // The wait stands in front of the form this dialog was opened over, which stays shown.
    vb::Form* waiting = nullptr;
    for (vb::Form* f : vb::FormRegistry::instance().loadedForms())
        if (f != this && windowHandle() && f->windowHandle() == windowHandle()->transientParent()) waiting = f;
    showWait(waiting);
    Hide();
    const int16_t stateBefore = gDocState;
    gDocState = DocStateNamed;
    setWaitStatus(QStringLiteral("見積書を保存しています…"));
    // Only a document that is safely saved is printed; a save that wrote nothing leaves the
    // document's state as it was (the save has told the user why).
    // A save that fails is said after this dialog has gone: the main form's 印刷 is the way again.
    if (lock == EstimateLock::SavedUnderAnotherName || SaveEstimateXls(QStringLiteral("もう一度印刷してください"))) PrintEstimateXls();
    else gDocState = stateBefore;
    hideWait();
    setMousePointer(vb::vbDefault);
    Unload();
}

void dlgPrint::CancelButton_Click() { Unload(); }

void dlgPrint::Command1_Click() { vb::form<frmPrinter>().Show(vb::vbModal, this); }
