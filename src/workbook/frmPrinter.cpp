/*
 * Two modal dialogs for choosing the printer and setting how this program prints on it. frmPrinter
 * lists the installed printers from the print backend, makes the combo's text the current printer
 * on every edit or pick, and opens the properties only for a name that is installed when the
 * button is clicked. dlgPrinterProperties is reached through showFor, which calls fill before
 * Show. fill sets m_printer, which OK saves under, and builds the choices from the printer's
 * capabilities and its saved options.
 */
#include "workbook/frmPrinter.h"

#include "platform/forms/msgbox.h"
#include "platform/print/printing.h"
#include "workbook/printestimate.h"

#include <QGridLayout>
#include <QPageSize>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

// ===================================================================== frmPrinter

frmPrinter::frmPrinter() : Form("frmPrinter", Kind::Dialog)
{
    setCaption(QStringLiteral("プリンター情報"));
    Label1 = new vb::Label(QStringLiteral("プリンター名"), this);
    // DropDownCombo lets a name be typed that is not in the list, so cmdPro_Click checks the name
    // against the installed printers before opening the properties.
    cmbPrinter = new vb::ComboBox(vb::ComboBox::DropDownCombo, this);
    cmdPro = new vb::CommandButton(QStringLiteral("プロパティ"), this);
    cmdExit = new vb::CommandButton(QStringLiteral("閉じる"), this);
    cmbPrinter->setMinimumWidth(300);
    cmbPrinter->enterMovesFocus = false;

    auto* row = new QHBoxLayout;
    row->addWidget(Label1);
    row->addWidget(cmbPrinter, 1);
    row->addWidget(cmdPro);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    setCancelButton(cmdExit);

    // Typing and picking from the list both go through the same handler, so the current printer
    // follows either.
    connect(cmbPrinter, &vb::ComboBox::Change, this, [this] { cmbPrinter_Change(); });
    connect(cmbPrinter, &vb::ComboBox::Click, this, [this] { cmbPrinter_Change(); });
    connect(cmdPro, &QPushButton::clicked, this, [this] { cmdPro_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    VB_NAMES(Label1, cmbPrinter, cmdPro, cmdExit);
}

void frmPrinter::Form_Load()
{
    // With no printer the combo stays empty and the current printer is not shown; the message
    // tells how to add one.
    const QStringList printers = print::backend().printers();
    for (const QString& p : printers) cmbPrinter->AddItem(p);
    if (printers.isEmpty()) {
        vb::MsgBox(NoPrinterMessage(), vb::vbOKOnly + vb::vbExclamation, QStringLiteral("プリンター情報"));
        return;
    }
    // The box starts from the current printer, so closing without a change keeps it.
    cmbPrinter->setText(print::currentPrinter());
}

void frmPrinter::cmbPrinter_Change()
{
    // Only a name that is exactly an installed printer's changes the current printer.
    print::setCurrentPrinter(cmbPrinter->Text());
}

void frmPrinter::cmdPro_Click()
{
    const QString name = cmbPrinter->Text();
    // The list is read again at click time, so a printer removed since the dialog was loaded is
    // refused here and not passed to the properties.
    const QStringList printers = print::backend().printers();
    if (!printers.contains(name)) {
        // With no printer there is nothing to choose from the list: the way on is to add one.
        const QString text = printers.isEmpty() ? NoPrinterMessage()
                             : name.isEmpty()   ? QStringLiteral("プリンターが選ばれていません。") + vb::vbCrLf +
                                                    QStringLiteral("一覧からプリンターを選んでください。")
                                                : QStringLiteral("プリンター「") + name + QStringLiteral("」は見つかりません。") +
                                                    vb::vbCrLf + QStringLiteral("一覧からプリンターを選んでください。");
        vb::MsgBox(text, vb::vbOKOnly + vb::vbExclamation, QStringLiteral("プリンター情報"));
        return;
    }
    // The name is known to be installed here; the properties dialog reads that printer's
    // capabilities and saved options.
    dlgPrinterProperties::showFor(name, this);
}

void frmPrinter::cmdExit_Click() { Unload(); }

// ===================================================================== dlgPrinterProperties

namespace {
// Kept apart because fill puts this text back on every call and appends the A4 warning to it only
// for printers that lack A4.
const QString kUsedFor = QStringLiteral("この設定は、このプログラムからこのプリンターへの印刷に使われます。");
}  // namespace

dlgPrinterProperties::dlgPrinterProperties() : Form("dlgPrinterProperties", Kind::Dialog)
{
    setCaption(QStringLiteral("プリンターのプロパティ"));
    lblPrinter = new vb::Label(QString(), this);
    // The paper is shown and not chosen: it is the fixed size every job asks for.
    lblPaper = new vb::Label(print::kPaperSize, this);
    // DropDownList admits only listed items, so after fill ListIndex always names an item whose
    // data is an option value.
    cboDuplex = new vb::ComboBox(vb::ComboBox::DropDownList, this);
    cboColor = new vb::ComboBox(vb::ComboBox::DropDownList, this);
    Label4 = new vb::Label(kUsedFor, this);
    OKButton = new vb::CommandButton(QStringLiteral("OK"), this);
    CancelButton = new vb::CommandButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    QFont bold = lblPrinter->font();
    bold.setBold(true);
    lblPrinter->setFont(bold);
    Label4->setWordWrap(true);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("プリンター"), this), 0, 0);
    grid->addWidget(lblPrinter, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("用紙サイズ"), this), 1, 0);
    grid->addWidget(lblPaper, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("両面印刷"), this), 2, 0);
    grid->addWidget(cboDuplex, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("カラー"), this), 3, 0);
    grid->addWidget(cboColor, 3, 1);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(Label4);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    setMinimumWidth(380);
    OKButton->setDefault(true);
    setCancelButton(CancelButton);

    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
    VB_NAMES(lblPrinter, lblPaper, cboDuplex, cboColor, Label4, OKButton, CancelButton);
}

void dlgPrinterProperties::showFor(const QString& printer, vb::Form* owner)
{
    // The same dialog object may be filled again, so each call rebuilds its captions and lists for
    // the printer passed now.
    dlgPrinterProperties& d = vb::form<dlgPrinterProperties>();
    d.fill(printer);
    d.Show(vb::vbModal, owner);
}

void dlgPrinterProperties::fill(const QString& printer)
{
    using print::Options;
    m_printer = printer;
    lblPrinter->setCaption(printer);
    const print::Capabilities caps = print::backend().capabilities(printer);
    const Options saved = print::loadOptions(printer);

    // Every job asks for A4; a printer that lists its sizes without A4 may not print on it.
    const bool a4 = caps.paperSizes.empty() ||
                    std::any_of(caps.paperSizes.begin(), caps.paperSizes.end(), [](const print::PaperSize& p) {
                        // A4 is recognised either by its page-size id or by the key the program's
                        // paper setting uses. An empty size list counts as A4, since nothing says
                        // otherwise.
                        return p.id == QPageSize::A4 || p.key == print::kPaperSize;
                    });
    Label4->setCaption(a4 ? kUsedFor
                          : kUsedFor + QStringLiteral("このプリンターの用紙の一覧に A4 がありません。"
                                                      "A4 の使えるプリンターを選んでください。"));

    // Each item carries its option value as item data. The first item is chosen, then any item
    // whose data equals the saved value. A saved value no longer offered, such as LongEdge on a
    // printer now reporting no duplex, falls back to the first item, "プリンターの設定".
    auto fillChoices = [](vb::ComboBox* combo, const std::vector<std::pair<QString, int>>& items, int current) {
        combo->Clear();
        for (const auto& [text, value] : items) {
            combo->AddItem(text);
            combo->setItemData(combo->ListCount() - 1, value);
        }
        combo->setListIndex(0);
        for (int i = 0; i < combo->ListCount(); ++i)
            if (combo->ItemData(i) == current) combo->setListIndex(i);
    };
    // The printer's own setting and one-sided are always offered; the two bindings only when the
    // capabilities report duplex.
    std::vector<std::pair<QString, int>> duplex = {{QStringLiteral("プリンターの設定"), int(Options::Duplex::Default)},
                                                   {QStringLiteral("片面"), int(Options::Duplex::OneSided)}};
    if (caps.duplex) {
        duplex.push_back({QStringLiteral("両面（長辺とじ）"), int(Options::Duplex::LongEdge)});
        duplex.push_back({QStringLiteral("両面（短辺とじ）"), int(Options::Duplex::ShortEdge)});
    }
    fillChoices(cboDuplex, duplex, int(saved.duplex));
    // Colour is offered only when the printer reports it; monochrome is always offered.
    std::vector<std::pair<QString, int>> color = {{QStringLiteral("プリンターの設定"), int(Options::Color::Default)}};
    if (caps.color) color.push_back({QStringLiteral("カラー"), int(Options::Color::Color)});
    color.push_back({QStringLiteral("白黒"), int(Options::Color::Monochrome)});
    fillChoices(cboColor, color, int(saved.color));
}

void dlgPrinterProperties::OKButton_Click()
{
    using print::Options;
    Options o;
    // The item data written by fillChoices is cast back to the option's enum.
    o.duplex = static_cast<Options::Duplex>(cboDuplex->ItemData(cboDuplex->ListIndex()));
    o.color = static_cast<Options::Color>(cboColor->ItemData(cboColor->ListIndex()));
    // Not stored, the dialog stays with what was chosen, for OK again.
    if (!print::saveOptions(m_printer, o, vb::clickAgainStep(OKButton))) return;
    Unload();
}

void dlgPrinterProperties::CancelButton_Click() { Unload(); }
