#pragma once
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/db/report.h"

// The sheet-metal index calculator: the two lengths of a damaged area give its area in square
// decimetres and the indexes of the three damage ranks for it; a rank writes its index and a
// short description into the work-line editor's line.
class frmBankin : public vb::Form {
    Q_OBJECT
public:
    frmBankin();

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    void CalcArea();
    void ShowRankIndexes();
    // rank 'A', 'B' or 'C'
    void chooseRank(char rank);
    void cmdCancel_Click();

    vb::Frame* Frame1;
    vb::TextBox* txtTate;
    vb::TextBox* txtYoko;
    vb::Label* lbldm;
    vb::Label* lblIka;
    vb::Frame* Frame2;
    vb::CommandButton* cmdA;
    vb::CommandButton* cmdB;
    vb::CommandButton* cmdC;
    vb::Label* lblA;
    vb::Label* lblB;
    vb::Label* lblC;
    vb::CommandButton* cmdCancel;

private:
    // A rank can be chosen only while the table gives it an index.
    void enableRanks();
    // Why a length measures nothing (a fraction or a sign), naming its box; empty when it does.
    QString lengthRefusal(const vb::TextBox* box) const;
    // A length the area is worked out from: whole, without a sign or a point.
    bool measures(const vb::TextBox* box) const;
    void tellRefusedLength(const vb::TextBox* box, const QString& before);
    // What each length box held before its last change.
    QString mTypedTate;
    QString mTypedYoko;
    db::Connection cnPart;
    db::Recordset rsBankin;
    db::Reads mReads{this};
    bool mUnread = false;  // the indexes of the area shown could not be read
};
