#pragma once
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

#include <array>

// Inner-panel painting indexes: seven items of NaibanPaintDB, each with a button showing the
// index for the estimate's vehicle kind. A button puts its part, content and index into the
// painting editor's line; キャンセル and the close box change nothing.
class dlgNaiban : public vb::Form {
    Q_OBJECT
public:
    static constexpr int kItems = 7;

    dlgNaiban();

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    void cmd1_Click(int index);
    void CancelButton_Click();

    std::array<vb::CommandButton*, kItems> cmd1;
    std::array<vb::Label*, kItems> lblBui;
    std::array<vb::Label*, kItems> lblNaiyo;
    std::array<vb::Label*, kItems> lblMemo;
    vb::Label* lbl1;
    vb::CommandButton* CancelButton;

private:
    void LoadNaibanPaint();

    db::Connection cnPart;
    db::Recordset rsNaiban;
};
