#include "customers/frmKokyakuSett.h"

#include "customers/customerstore.h"
#include "platform/db/report.h"
#include "platform/db/rowwrite.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/pendingchange.h"
#include "platform/vb/convert.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Column widths in twips, in the order of the tables' fields.
constexpr int kCustomerTwips[] = {495,  495,  1515, 1515, 1515, 1515, 1515, 1515, 1515,
                                  1515, 1515, 1515, 1515, 1515, 1515, 1515, 495,  1515};
constexpr int kVehicleTwips[] = {495,  495,  1515, 1515, 1515, 1515, 1515, 1515, 1005, 1005,
                                 1005, 1005, 1515, 1515, 1515, 1515, 1515, 1515, 1515};

const QStringList kCustomerHeadings = {
    QStringLiteral("KNo"),        QStringLiteral("SNo"),         QStringLiteral("会社名"),
    QStringLiteral("〒（会社）"), QStringLiteral("住所１（会社）"), QStringLiteral("住所２（会社）"),
    QStringLiteral("TEL（会社）"), QStringLiteral("FAX（会社）"),  QStringLiteral("携帯TEL（会社）"),
    QStringLiteral("顧客名"),     QStringLiteral("〒"),          QStringLiteral("住所１"),
    QStringLiteral("住所２"),     QStringLiteral("TEL"),         QStringLiteral("FAX"),
    QStringLiteral("携帯TEL"),    QStringLiteral("区分"),        QStringLiteral("備考")};
const QStringList kVehicleHeadings = {
    QStringLiteral("SNo"),      QStringLiteral("KNo"),      QStringLiteral("初年度"),   QStringLiteral("型式"),
    QStringLiteral("車体番号"), QStringLiteral("メーカー名"), QStringLiteral("車名"),     QStringLiteral("登録番号"),
    QStringLiteral("エンジン"), QStringLiteral("車重"),     QStringLiteral("型式指定"), QStringLiteral("類別区分"),
    QStringLiteral("有効日"),   QStringLiteral("色番号"),   QStringLiteral("色種類"),   QStringLiteral("高機能塗装"),
    QStringLiteral("備考"),     QStringLiteral("入力日"),   QStringLiteral("走行距離")};

int whole(double value) { return int(vb::roundHalfEven(value)); }

QRect pixels(const QRect& twips)
{
    return QRect(db::DataGrid::twipsToPixels(twips.x()), db::DataGrid::twipsToPixels(twips.y()),
                 db::DataGrid::twipsToPixels(twips.width()), db::DataGrid::twipsToPixels(twips.height()));
}

}  // namespace

KokyakuSettLayout kokyakuSettLayout(double formWidthTwips, double formHeightTwips)
{
    const int W = whole(formWidthTwips);
    const int H = whole(formHeightTwips);
    const int h = whole(H / 2.0 - 500);
    KokyakuSettLayout l;
    l.customers = QRect(10, 10, W - 150, h);
    l.vehicles = QRect(10, h + 10, W - 150, h);
    l.exitButton = QRect(W - 1815 - 150, H - 2 * 435, 1800, 350);
    l.label = QRect(10, H - 2 * 350, W - 1800 - 150, 300);
    return l;
}

frmKokyakuSett::frmKokyakuSett() : Form("frmKokyakuSett", Kind::Dialog)
{
    setCaption(QStringLiteral("顧客情報編集"));
    adoKokyaku = new db::DataControl(this);
    adoS = new db::DataControl(this);
    DGK1 = new db::DataGrid(this);
    DGS1 = new db::DataGrid(this);
    Label1 = new vb::Label(QString(), this);
    cmdExit = new vb::CommandButton(QStringLiteral("閉じる"), this);
    VB_NAMES(adoKokyaku, adoS, DGK1, DGS1, Label1, cmdExit);
    for (db::DataGrid* g : {DGK1, DGS1}) {
        g->setAllowUpdate(true);
        g->setAllowDelete(true);
        g->installEventFilter(this);
        connect(g, &db::DataGrid::ValueRefused, this,
                [this, g](int row, int column, const QString& text) { reportRefusedValue(g, row, column, text); });
        connect(g, &db::DataGrid::RowRefused, this, [this, g](const QString& reason) {
            const db::Recordset* rs = g->DataSource();
            reportRefusedRow(reason, rs ? rs->LastFailure() : db::Failure::None);
        });
    }
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    resize(1200, 720);
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    // A table that could not be read is read again, with the other when it too was not, when
    // the clerk turns to its grid.
    for (const auto& tableAndGrid : {std::pair{adoKokyaku, DGK1}, std::pair{adoS, DGS1}}) {
        const auto source = tableAndGrid.first;
        new db::ReadAgain({tableAndGrid.second}, [source] { return !source->recordset()->IsOpen(); }, [this] { readTables(); }, this);
    }
}

void frmKokyakuSett::Form_Load()
{
    BindCustomerTables();
    Label1->setCaption(QStringLiteral("各データを編集する前に顧客DBのバックアップをしてください。 (Deleteキー：削除)"));
    placeControls();
}

void frmKokyakuSett::BindCustomerTables()
{
    adoKokyaku->setDatabaseName(QStringLiteral("temp\\KokyakuDB.mdb"));
    adoKokyaku->setRecordSource(kCustomerTable);
    adoS->setDatabaseName(QStringLiteral("temp\\KokyakuDB.mdb"));
    adoS->setRecordSource(kVehicleTable);
    // A shop's tens of thousands of rows: the grids read the rows they show.
    for (db::DataControl* source : {adoKokyaku, adoS}) source->recordset()->setFetchAsShown(!readAllRowsFirst);
    for (int c = 0; c < int(std::size(kCustomerTwips)); ++c) DGK1->setColumnTwips(c, kCustomerTwips[c]);
    for (int c = 0; c < int(std::size(kVehicleTwips)); ++c) DGS1->setColumnTwips(c, kVehicleTwips[c]);
    DGK1->setCaption(QStringLiteral("顧客情報（KNo）"));
    DGK1->setColumnCaptions(kCustomerHeadings);
    DGS1->setCaption(QStringLiteral("車両情報(SNo)"));
    DGS1->setColumnCaptions(kVehicleHeadings);
    readTables();
}

// Reads each table not read yet into its grid; a grid already showing its table keeps the
// clerk's row and any change of it.
void frmKokyakuSett::readTables()
{
    setMousePointer(vb::vbHourglass);
    db::DataControl* failed = nullptr;
    for (const auto& [source, grid] : {std::pair{adoKokyaku, DGK1}, std::pair{adoS, DGS1}}) {
        if (source->recordset()->IsOpen()) continue;
        if (!source->Refresh() && !failed) failed = source;
        grid->setDataSource(source->recordset());
    }
    setMousePointer(vb::vbDefault);
    if (failed) db::ReportUnreadableTable(failed->connection(), failed->RecordSource(), Caption());
}

void frmKokyakuSett::placeControls()
{
    const KokyakuSettLayout l = kokyakuSettLayout(db::DataGrid::pixelsToTwips(width()), db::DataGrid::pixelsToTwips(height()));
    DGK1->setGeometry(pixels(l.customers));
    DGS1->setGeometry(pixels(l.vehicles));
    cmdExit->setGeometry(pixels(l.exitButton));
    Label1->setGeometry(pixels(l.label));
}

void frmKokyakuSett::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    placeControls();
}

// A customer who still has vehicles stays: his vehicles would be left without an owner.
bool frmKokyakuSett::refuseCustomerDelete()
{
    db::Recordset* rs = adoKokyaku->recordset();
    if (!rs->HasCurrent() || rs->IsAddingNew()) return false;
    // vehicles that could not be counted may be there: the customer stays
    const std::optional<int> vehicles =
        countCustomerVehicles(adoKokyaku->connection(), rs->Value(QStringLiteral("KNo")), QStringLiteral("削除"));
    if (!vehicles) return true;
    if (*vehicles == 0) return false;
    vb::MsgBox(QStringLiteral("この顧客には車両データがあります。") + vb::vbCrLf +
                   QStringLiteral("先に車両データを削除してください。"),
               vb::vbExclamation, QStringLiteral("削除"));
    return true;
}

// The grids show the raw tables: a number column takes only numbers, and the clerk is told so
// instead of seeing the typed text vanish.
void frmKokyakuSett::reportRefusedValue(db::DataGrid* grid, int row, int column, const QString& text)
{
    const QString heading = grid->ColumnCaption(column);
    QString why;
    if (text.trimmed().isEmpty())
        why = QStringLiteral("「%1」は空欄にできません。数値を入力してください。").arg(heading);
    else if (vb::parseNumber(text.trimmed()))
        why = QStringLiteral("「%1」に「%2」は大きすぎて入りません。").arg(heading, text);
    else
        why = QStringLiteral("「%1」には数値しか入力できません。「%2」は数値ではありません。").arg(heading, text);
    const QModelIndex cell = grid->model()->index(row, column);
    vb::MsgBox(why + vb::vbCrLf + QStringLiteral("元の値「%1」のままです。").arg(cell.data().toString()), vb::vbExclamation,
               Caption());
}

// A row the database would not store (a number another row has, a database another program
// holds, a read-only file) keeps what was typed: the clerk is told why and how to go on.
void frmKokyakuSett::reportRefusedRow(const QString& reason, db::Failure failure)
{
    // A hold passes without any change of the values: the same row is stored once it has ended.
    const QString next = failure == db::Failure::InUse
                             ? QStringLiteral("入力した値はこの行に残っています。しばらく待ってからもう一度行を移るか、"
                                              "Escキーで変更を取り消してください。")
                             : QStringLiteral("入力した値はこの行に残っています。値を直してから行を移るか、"
                                              "Escキーで変更を取り消してください。");
    vb::MsgBox(QStringLiteral("この行の変更を保存できませんでした。") + vb::vbCrLf + reason + vb::vbCrLf + next,
               vb::vbExclamation, Caption());
}

// Escape on a row with changes not stored takes them back: the row shows what is stored.
bool frmKokyakuSett::cancelRowChanges(db::DataGrid* grid)
{
    db::Recordset* rs = grid->DataSource();
    if (!rs || rs->GetEditMode() == db::Recordset::EditNone) return false;
    rs->CancelUpdate();
    return true;
}

bool frmKokyakuSett::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        auto* grid = qobject_cast<db::DataGrid*>(watched);
        if (grid && cancelRowChanges(grid)) return true;  // while a cell is edited its editor takes the key
    }
    if (!m_deleting && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        auto* grid = qobject_cast<db::DataGrid*>(watched);
        if (grid) {  // while a cell is edited the key goes to its editor, not here
            if (grid == DGK1 && refuseCustomerDelete()) return true;
            db::Recordset* rs = grid->DataSource();
            if (rs && rs->HasCurrent() && !rs->IsAddingNew()) {
                const int before = rs->RecordCount();
                {
                    QScopedValueRollback<bool> guard(m_deleting, true);
                    QCoreApplication::sendEvent(grid, event);  // the grid deletes the row
                }
                if (rs->RecordCount() == before)
                    vb::MsgBox(QStringLiteral("削除できませんでした。") + vb::vbCrLf + rs->LastError(), vb::vbExclamation,
                               QStringLiteral("削除"));
                return true;
            }
        }
    }
    return Form::eventFilter(watched, event);
}

bool frmKokyakuSett::storeRowOnClose(db::DataGrid* grid)
{
    if (!grid->commitEdit()) return false;  // the refused value is said, and the cell waits
    db::Recordset* rs = grid->DataSource();
    if (!rs || rs->GetEditMode() == db::Recordset::EditNone || rs->Update()) return true;
    if (vb::dropRefusedChange(QStringLiteral("この行の変更を保存できませんでした。") + vb::vbCrLf + rs->LastError(), Caption())) {
        rs->CancelUpdate();
        return true;
    }
    grid->setFocus(Qt::OtherFocusReason);
    return false;
}

void frmKokyakuSett::Form_QueryUnload(bool& cancel, int unloadMode)
{
    (void)unloadMode;
    for (db::DataGrid* grid : {DGK1, DGS1}) {
        if (!storeRowOnClose(grid)) {
            cancel = true;
            return;
        }
    }
}

void frmKokyakuSett::Form_Unload(bool& cancel)
{
    (void)cancel;
    DGK1->setDataSource(nullptr);
    DGS1->setDataSource(nullptr);
    adoKokyaku->Close();
    adoS->Close();
#ifdef __GLIBC__
    malloc_trim(0);  // what the view read goes back to the system, not only to the allocator
#endif
}

void frmKokyakuSett::cmdExit_Click() { Unload(); }
