#pragma once
#include "core/lineeditor.h"
#include "platform/db/datalist.h"
#include "platform/db/recordset.h"
#include "platform/db/report.h"

#include <QStringList>
#include <cstdint>

// The work-line editor: the work and parts lines of the document, priced as index times
// labour rate (or a typed labour) and unit price times quantity, fed by the maker's parts
// catalogue, the sheet-metal calculator, the simple-repair picker and the CSV import. OK
// stores the lines and their sums into the document; キャンセル leaves the document's lines.
class frmSakusei : public LineEditor {
    Q_OBJECT
public:
    // Grid columns of a line (the same as the columns of gWorkLines; 11 is not kept).
    enum Column {
        colNo = 0,
        colBui = 1,
        colBuhin = 2,
        colBuhinT = 3,
        colSagyo = 4,
        colSisu = 5,
        colKoutinKei = 6,
        colTanka = 7,
        colKosu = 8,
        colBuhinKei = 9,
        colKoutin = 10,
        colSortKey = 11,
        kColumns = 12,
    };

    frmSakusei();
    ~frmSakusei() override;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;

    // --- closing and helpers
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdBankin_Click();
    void cmdCSV_Click();
    void cmdEasy_Click();

    // --- catalogue
    void LoadBunruiList();
    void LoadKubunList();
    void LoadBuhinList();
    void dlstB_Click();
    void dlstK_Click();
    void HFlg4_Click();

    // --- line entry and pricing
    void txtSisu_Change();
    void txtSisu_LostFocus();
    void txtKoutin_Change();
    void txtBTan_Change();
    void txtBKo_Change();
    void ClearInputs();

    // --- grid operations
    void cmdAdd_Click();
    void HFLg1_Click();
    void cmdInsRow_Click();
    void HFLg1_DblClick();
    void cmdEdit_Click();
    void cmdDel_Click();
    void cmdECancel_Click();
    void cmdSort_Click();
    // Labour, parts and work subtotals from the grid (also when the grid gets the focus).
    void HFLg1_GotFocus();

    // Lines taken from a CSV file, appended after the last line, each with the twelve columns
    // of a line (the line number is given here). Refused with a message while a line is open
    // for editing or an inserted row waits (naming importButton as the way again once that is
    // done); stops at the line limit, or where the subtotals
    // would leave the range of an amount, with a message. Returns how many lines were added
    // (-1 when refused).
    int AppendImportedLines(const QList<QStringList>& lines, const vb::CommandButton* importButton);

    int lineCount() const { return mRows; }
    int32_t koutinSum() const { return mKoutinSum; }
    int32_t buhinSum() const { return mBuhinSum; }
    int32_t subTotal() const { return mSubTotal; }

    // rate
    vb::TextBox* txtRato;
    // catalogue
    db::DataList* dlstB;
    db::DataList* dlstK;
    vb::FlexGrid* HFlg4;
    // line inputs
    vb::Label* lblGNo;
    vb::ComboBox* cboBui;
    vb::TextBox* txtBuhin;
    vb::TextBox* txtBuhinT;
    vb::ComboBox* cboSagyo;
    vb::TextBox* txtSisu;
    vb::TextBox* txtKoutin;
    vb::Label* lblKKei;
    vb::TextBox* txtBTan;
    vb::TextBox* txtBKo;
    vb::Label* lblBKei;
    vb::Label* lblNum;  // hidden: the line's sort key
    // lines
    LineGrid* HFLg1;
    vb::CommandButton* cmdAdd;
    vb::CommandButton* cmdInsRow;
    vb::CommandButton* cmdSort;
    vb::Frame* fra2;
    vb::CommandButton* cmdEdit;
    vb::CommandButton* cmdDel;
    vb::CommandButton* cmdECancel;
    // subtotals
    vb::Label* lblKSum;
    vb::Label* lblBSum;
    vb::Label* lblSSum;
    // line aids
    vb::CommandButton* cmdBankin;
    vb::CommandButton* cmdEasy;
    vb::CommandButton* cmdCSV;
    // closing
    vb::Frame* fra1;
    vb::CommandButton* cmdOK;
    vb::CommandButton* cmdCancel;

private:
    void buildForm();
    void connectHandlers();
    void setCaptionFromDocument();
    void layoutPartGrid();
    void layoutLineGrid(bool withLines);
    // mTable = gCarTable once it is known as a vehicle type's table.
    void takeCarTable();
    // OpenPartsDB, remembering whether the maker's file was tried and could not be opened.
    void openCatalogue();
    // A catalogue query's outcome (rs the recordset it filled): a failure is told unless there
    // was nothing to read (no maker or vehicle type chosen from the lists); unread marks its list.
    bool catalogueRead(bool ok, bool& unread, const db::Recordset& rs);
    // The lists that a failed read left empty are read again (the user turned to them).
    void rereadCatalogue();
    QStringList inputCells() const;
    void LoadLineToInputs();
    void AppendLine();
    void WriteInsertedLine();
    void WriteEditedLine();
    void DeleteSelectedLine();
    void RenumberLines();
    void SaveLinesToGlobal();
    void LoadLinesFromGlobal();
    // An inserted row that was never filled goes again (OK never stores it).
    void dropPendingInsert();
    // The line in the inputs can be written: a typed labour is a number, and the subtotals
    // with it (in place of row replacedRow, 0 for a new line) stay within an amount. Tells the
    // user why not.
    bool lineCanBeWritten(int replacedRow);
    bool sumsFit(qint64 labour, qint64 parts) const;
    // Labour and parts subtotals that are no amount, or whose work subtotal would take a total
    // of the estimate beyond one, are told with then; true when refused.
    bool sumsRefused(qint64 labour, qint64 parts, const QString& then) const;
    // The open line cannot go: without it a subtotal or a total would be beyond an amount (told).
    bool deleteRefused() const;

    int16_t mRows = 0;
    int16_t mSelRow = 0;
    int32_t mKoutinSum = 0;
    int32_t mBuhinSum = 0;
    int32_t mSubTotal = 0;
    int16_t mBNum = 10;
    int16_t mKNum = 10;
    QString mTable;
    QString mTableCheckedFrom;
    bool mTableChecked = false;
    bool mTableUnread = false;  // the vehicle-type list could not be read
    bool mMakerUnread = false;  // the makers' list could not be read
    db::Reads mReads{this};
    bool mPartsFileUnopened = false;
    bool mBunruiUnread = false;
    bool mKubunUnread = false;
    bool mBuhinUnread = false;
    db::Recordset rsBunrui;
    db::Recordset rsKubun;
    db::Recordset rsBuhin;
    // The last texts of the amount inputs that priced within range.
    QString mGoodSisu;
    QString mGoodBTan;
    QString mGoodBKo;
    bool mAskingRate = false;
};
