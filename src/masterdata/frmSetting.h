#pragma once
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

// The settings hub ("設定"): one button per table editor. Each editor is shown modally and the
// hub waits behind it; every way of closing the hub brings the start dialog back.
class frmSetting : public vb::Form {
    Q_OBJECT
public:
    frmSetting();
    void Form_Unload(bool& cancel) override;

    void Command1_Click();
    void Command2_Click();
    void Command4_Click();
    void Command11_Click();
    void Command5_Click();
    void Command3_Click();
    void cmdPaintSisu_Click();
    void Command7_Click();
    void Command6_Click();
    void Command10_Click();
    void Command9_Click();
    void cmdKaniSet_Click();
    void cmdKokyakuSet_Click();
    void cmdExp_Click();
    void cmdExit_Click();

    vb::Label* Label1;
    vb::CommandButton* Command1;
    vb::CommandButton* Command2;
    vb::CommandButton* Command4;
    vb::CommandButton* Command11;
    vb::CommandButton* Command5;
    vb::CommandButton* Command3;
    vb::CommandButton* cmdPaintSisu;
    vb::CommandButton* Command7;
    vb::CommandButton* Command6;
    vb::CommandButton* Command10;
    vb::CommandButton* Command9;
    vb::CommandButton* cmdKaniSet;
    vb::CommandButton* cmdExp;
    vb::CommandButton* cmdKokyakuSet;
    vb::CommandButton* cmdExit;

private:
    // Shows one editor modally; with the hourglass on the hub while it opens and runs.
    void showEditor(const std::function<void()>& show, bool hourglass);
};

// An editor that closes brings the hub to the front again (when the hub is open).
void ShowSettingHub();
