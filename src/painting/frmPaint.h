#pragma once
#include "core/document.h"
#include "core/lineeditor.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/report.h"

#include <QString>
#include <array>
#include <cstdint>

class QLabel;

// The painting editor: painting lines priced as index times the painting rate (or a typed
// labour) with their material, the base addition index by vehicle kind, paint kind, paint type
// and panel count, the 2-coat solid, low-hiding and additional-index additions, the
// high-function surcharges and the bumper amount, down to the painting subtotal. OK stores the
// painting estimate into the document; キャンセル leaves the document as it was before the
// editor opened, whatever the editor and its dialogs wrote meanwhile.
class frmPaint : public LineEditor {
    Q_OBJECT
public:
    // Columns of a painting line (the columns of gPaintLines).
    enum Column {
        colNo = 0,
        colBui = 1,
        colBuimei = 2,
        colBuhin = 3,
        colHani = 4,
        colSisu = 5,
        colKoutin = 6,
        colTKei = 7,
        colZairyo = 8,
        colTyped = 9,  // "1": the material was typed in and is kept as it stands
        kColumns = 10,
    };

    frmPaint();
    ~frmPaint() override;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;

    void cmdOK_Click();
    void cmdCancel_Click();

    // --- openers
    void cmdBumpa_Click();
    void cmdNaiban_Click();
    void cmdFuka_Click();
    void cmdRTei_Click();
    void cmdNotRTei_Click();
    void cmdKoukino_Click();

    // --- base addition, surcharges and totals
    void cboMai_Click();
    void cboToryo_Click();
    void txtKisoSisu_Change();
    void txt2Solid_Change();
    void txtTInpei_Change();
    void chk2s_Click();
    void chkT_Click();
    void cmdR2_Click();
    void cmdNotR2_Click();
    void lblAddition_Change(vb::Label* label);
    void lblFukaSum_Change();
    void lblKKSisuSum_Change();
    void lblBumpaSum_Change();
    void lblTSum_Change();
    void lblZSum_Change();
    void lblSSum_Change();
    void lbl5_Change();
    void CalcZairyoTotal();
    void CalcSubTotal();

    // --- lines
    void HFLg1_Click();
    void HFlg2_Click();
    void HFlg3_Click();
    void HFlg3_DblClick();
    void HFLg1_Enter();
    void HFlg2_Enter();
    void HFlg3_Enter();
    void cmdAdd_Click();
    void cmdInsRow_Click();
    void cmdEdit_Click();
    void cmdDel_Click();
    void cmdECancel_Click();
    void chkZ_Click();
    void txtSisu_Change();
    void txtSisu_LostFocus();
    void txtKoutin_Change();
    void lblTKei_Change();
    void ClearLineInputs();

    int lineCount() const { return mRows; }
    // The labour total the editor holds (the sum of the lines' labour column).
    int32_t labourTotal() const { return lngTSum; }

    // header
    vb::Label* lbl1;
    vb::Label* lbl2;
    vb::Label* lbl3;
    vb::Label* lbl4;
    vb::Frame* Frame4;
    vb::TextBox* txtRato;
    // additions
    vb::Label* lblSyasyu;
    vb::ComboBox* cboToryo;
    vb::ComboBox* cboMai;
    vb::TextBox* txtKisoSisu;
    vb::Label* lblKiso;
    vb::Label* lblKoukino;
    vb::Label* lblTInpei;
    vb::TextBox* txtTInpei;
    vb::Label* lblTinpeiSum;
    vb::Label* lbl2Solid;
    vb::TextBox* txt2Solid;
    vb::Label* lbl2SolidSum;
    vb::Label* lblFukaSum;
    vb::CheckBox* chk2s;
    vb::CommandButton* cmdR2;
    vb::CommandButton* cmdNotR2;
    vb::CheckBox* chkT;
    vb::CommandButton* cmdRTei;
    vb::CommandButton* cmdNotRTei;
    // high-function paint
    vb::Frame* Frame8;
    vb::Label* lbl5;
    vb::Label* lblKKihonSisu;
    vb::Label* lblKouZairyo;
    vb::Frame* Fra9;
    vb::CommandButton* cmdKoukino;
    // totals
    vb::Label* lblTSum;
    vb::Label* lblKKSisuSum;
    vb::Label* lblKsu;
    vb::Label* lblZSum;
    vb::Label* lblBumpaSum;
    vb::Label* lblSSum;
    // line inputs
    vb::Label* lblGNo;
    vb::ComboBox* cboBui;
    vb::TextBox* txtBuimei;
    vb::ComboBox* cboBuhin;
    vb::ComboBox* cboHani;
    vb::TextBox* txtSisu;
    vb::TextBox* txtKoutin;
    vb::Label* lblTKei;
    vb::Label* Label5;
    vb::TextBox* txtZairyo;
    vb::CheckBox* chkZ;
    // part picker and lines
    vb::FlexGrid* HFLg1;
    vb::FlexGrid* HFlg2;
    LineGrid* HFlg3;
    vb::CommandButton* cmdAdd;
    vb::CommandButton* cmdInsRow;
    vb::Frame* fra2;
    vb::CommandButton* cmdEdit;
    vb::CommandButton* cmdDel;
    vb::CommandButton* cmdECancel;
    // dialogs and closing
    vb::CommandButton* cmdNaiban;
    vb::CommandButton* cmdBumpa;
    vb::CommandButton* cmdFuka;
    vb::Frame* fraClose;
    vb::CommandButton* cmdOK;
    vb::CommandButton* cmdCancel;

private:
    // What the editor and the dialogs it opens may write into the document, as it stood when
    // the editor opened; キャンセル puts it back, all but the paint information (the colour
    // number is kept to tell whether the main form must show a new one).
    struct DocumentPaint {
        vb::StrArray2D lines;
        int16_t rows = 0;
        int32_t koutinSum = 0;
        int32_t zairyoSum = 0;
        QString zairyoKeisu;
        int32_t subTotal = 0;
        int32_t kasanSum = 0;
        std::array<QString, 11> settings;
        bool entered = false;
        QString koukinoKiso;
        QString koukinoZairyo;
        QString roofKind;
        vb::StrArray2D fuka;
        int32_t fukaSum = 0;
        bool fukaSet = false;
        std::array<QString, 31> bumpaParams;
        bool bumpaSet = false;
        int32_t bumpaSum = 0;
        QString colourNo;
        static DocumentPaint take();
        void restore() const;
    };

    void buildForm();
    void connectHandlers();

    // Load steps
    void OpenPartDB();
    // A table of temp\PartDB.mdb, opened unless it is open; a failure is told (once per action).
    bool openPart(db::Recordset& rs, const QString& table);
    void LoadCategories();
    // A press or Enter on a category list that could not be read reads it again.
    void readCategoriesAgain();
    void RestoreLinesFromGlobal();
    void RestorePaintSettings();
    void SavePaintSettings();
    void SaveLinesToGlobal();
    void SetLineGridLayout(int lines);
    void TakePaintKind();
    void TakeMaterialCoefficient();
    void TakeHighFunctionPaint();
    // The material coefficient and the high-function surcharges could not be read: nothing of
    // them is shown or priced until they are.
    void paintFactsUnread();
    // Reads them again when they could not be read; true when they stand read.
    bool readPaintFacts();
    void RefreshLineMaterials();

    // Additions
    // An index and the amount the editor shows and counts for it.
    struct Priced {
        QString text;
        int32_t amount = 0;
    };
    bool QueryKihonSisu();
    void LookUpBaseAddition();
    // Why the panel count or the paint type shown can give no base index, naming the box; empty
    // when they can.
    QString baseChoiceRefusal() const;
    // The index box's amount into its variable and label, at the rate and rule of now; an index
    // box that rewrites itself "0.00" does so first. An amount that does not fit takes the box
    // back to good, with the amount it stood for.
    void priceAddition(vb::TextBox* box, vb::Label* label, int32_t& amount, Priced& good, bool formatOwnText);
    // A refused index box gets text back (its handler, taking back, shows the amount kept).
    void takeBack(vb::TextBox* box, const QString& text);
    // These labour and addition totals, with the bumper amount, give a material total and a
    // subtotal that are amounts, rounded or not, and so are the estimate's totals built on it.
    bool totalsFit(qint64 labour, qint64 additions) const;
    // What totalsFit finds too large, as the user is told it: the material (naming the
    // coefficient), the subtotal or a total.
    QString tooLargeText(qint64 labour, qint64 additions) const;
    // The material coefficient shown gives no material (no amount) on this base, an amount.
    bool materialLost(qint64 base) const;
    // What the user is told then: the text that names the coefficient.
    QString materialLostText() const;
    // Said once when the material of the editor's totals can no longer be computed; until it
    // can, neither the material nor the subtotal is shown.
    void tellMaterialLost();
    // The same with the labour total the editor holds; when not, the user is told that the
    // subtotal would be too large.
    bool takesTotal(qint64 additions) const;
    // An addition may go when the other additions, others, keep the totals within an amount,
    // or when the totals are beyond one already.
    bool additionCanGo(qint64 others) const;
    // A check that takes its addition away: when the addition may not go the user is told, and
    // the check and its controls (enable) are on again; false then.
    bool additionSwitchedOff(vb::CheckBox* check, int32_t amount, void (frmPaint::*enable)(bool));
    // lngKKSisuSum = the four amounts (a sum beyond an amount leaves it).
    void sumAdditions();
    void showAdditionTotal();
    void enableTwoCoat(bool on);
    void enableLowHiding(bool on);
    // The index of a SoridTone or TeiInpeiDB row, or nothing.
    std::optional<QString> soridIndex(const QString& bui);
    std::optional<QString> teiInpeiIndex();

    // Lines
    QStringList inputCells() const;
    void AppendLine();
    void InsertLine();
    void UpdateLine();
    void DeleteLine();
    void LoadLineToInputs();
    // The line inputs show these cells (a grid row, or what inputCells gave before).
    void showLineInputs(const QStringList& cells);
    void RenumberLines();
    // lngTSum = the lines' labour, shown in lblTSum (its handler recomputes the totals).
    void RefreshLabourTotal();
    // The line's typed labour and material are whole yen, and the lines' labour with this line
    // in place of row replacedRow (0: a new line) still fits an amount, and so do the totals it
    // enters; tells the user when not.
    bool labourFits(int replacedRow);
    // A lines' labour total that is no amount, or that would take the subtotal or a total
    // beyond one, is told with then; true when refused.
    bool labourRefused(qint64 labour, const QString& then) const;
    // The open line cannot go: without it a total would be beyond an amount (told).
    bool deleteRefused() const;
    // An inserted row that was never filled goes again.
    void dropPendingInsert();
    // The 2-coat solid roof buttons: the line marked for the part, with its index.
    void twoCoatLine(const QString& marker, const QString& bui);
    // Marker texts appended to the part name box.
    void appendToPartName(const QString& marker);
    // The low-hiding paint dialog for a roof or another part.
    void lowHidingLine(const QString& roof);
    // The main form's colour box shows a colour number given while the editor was open.
    void showColourOnMainForm();

    DocumentPaint mOpened;

    // Form variables
    int32_t lngKisoSum = 0;
    int32_t lng2SolidSum = 0;
    int32_t lngTinpeiSum = 0;
    int32_t lngFukaSum = 0;
    int32_t lngKKSisuSum = 0;
    int32_t lngTSum = 0;
    int32_t lngZSum = 0;
    int32_t lngSSum = 0;
    // The bumper amount the totals were last taken with.
    int32_t mBumpaSum = 0;
    float sngKsu = 0.0f;
    float sngKihonSisu = 0.0f;
    float sngKKihonSisu = 0.0f;
    float sngKouZairyo = 0.0f;
    QString strIro;
    QString strToryo;
    int16_t intMai = 0;
    // The panel count or paint type was typed (or stepped with the arrow keys) and not yet
    // looked up.
    bool mBaseTyped = false;
    // What was said last of a count or type that gives no index (said once until put right).
    QString mBaseRefusalTold;
    // The stored painting is being put into the controls: nothing is priced on the way.
    bool mRestoring = false;
    // A refused input is going back to what it showed, with the amount it showed.
    bool mTakingBack = false;
    // A line's cells are being put into the inputs: they show its labour as it stands.
    bool mShowingLine = false;
    int16_t mRows = 0;
    int16_t intSelRow = 0;
    // The last texts of the index boxes that priced within range, with what they priced.
    QString mGoodSisu;
    Priced mGoodKisoSisu;
    Priced mGood2Solid;
    Priced mGoodTInpei;

    // False while the categories, or the material coefficient and high-function surcharges,
    // could not be read.
    bool mCategoriesRead = false;
    bool mPaintFactsRead = true;
    // The material coefficient gives no material (nor subtotal) for the totals shown.
    bool mMaterialLost = false;
    db::Reads mReads{this};
    db::Connection cnPart;
    db::Recordset rsKihon;
    db::Recordset rsPZairyohi;
    db::Recordset rsTKubun;
    db::Recordset rsPaint;
    db::Recordset rsTeiInpei;
    db::Recordset rsSorid;
    db::Recordset rsKoukino;
};
