#pragma once
#include "platform/db/connection.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/db/report.h"

#include <array>
#include <cstdint>

class PartPicture;

// The simple-repair price picker: a click on one of eleven body parts shows its price row for
// the document's simple-repair classes; OK copies it into the work-line editor's line.
class frmKani : public vb::Form {
    Q_OBJECT
public:
    frmKani();

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    // A picture clicked: its part code (1 to 11).
    void PictureClick(int code);
    void cmdOK_Click();
    void cmdCancel_Click();
    void EnableParts();
    void DisableParts();

    // The pictures by part code - 1: imgBampa, imgFender, imgFrDoor, imgRrDoor, imgQuarter,
    // imgFood, imgRoof, imgTrank, imgRightPanel, imgMaskP, imgSraidDor.
    std::array<PartPicture*, 11> pictures;
    vb::Label* Label5;
    vb::TextBox* txtSBui;
    vb::TextBox* txtSNaiyo;
    vb::TextBox* txtZairyo;
    vb::TextBox* txtKotin;
    vb::Label* lblNo;
    vb::Label* lbl1;
    vb::Label* lbl2;
    vb::Label* lbl3;
    vb::Label* lbl4;
    vb::Label* lbl5;
    vb::CommandButton* cmdOK;
    vb::CommandButton* cmdCancel;

    int16_t m_iSagyo = 0;
    int16_t m_iSyaryoA = 0;
    int16_t m_iSyaryoB = 0;
    int16_t m_iColor = 0;
    int16_t m_iNum = 0;

private:
    // Shows the first price row for the classes and the part code (0: any part code, the
    // full-painting row); nothing found empties the boxes. OK is possible only while a row shows.
    void ShowUnitPrice(int partCode);
    db::Connection cnEasy;
    db::Reads mReads{this};
};
