#pragma once
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

// The start dialog: new estimate, edit, sales workbook, settings, exit.
class dlgHajime : public vb::Form {
    Q_OBJECT
public:
    dlgHajime();
    void Form_QueryUnload(bool& cancel, int unloadMode) override;

    void cmdSin_Click();
    void cmdHen_Click();
    void cmdXls_Click();
    void cmdSetting_Click();
    void CancelButton_Click();

    vb::Label* Label1;
    vb::CommandButton* cmdSin;
    vb::CommandButton* cmdHen;
    vb::CommandButton* cmdXls;
    vb::CommandButton* cmdSetting;
    vb::CommandButton* CancelButton;
};

// The new estimate under way is abandoned on its road (a cancel or close box of one of its
// dialogs): it is no longer under way, keeps no file name, and the start dialog comes back,
// owned by owner when one is given. The main form stays as it is.
void AbandonNewEstimate(vb::Form* owner = nullptr);

// Shows a question of the new-estimate or edit road (file name, slip date, labour rate, maker,
// the workbook to open) over the main form, without waiting for it: the road goes on from the
// question's own buttons. Every other form waits until the question is answered, so no second
// road can start meanwhile and no other form can cover it.
void ShowRoadQuestion(vb::Form& question);

// The way to a settings editor while an estimate is under way, as a message gives it: the
// settings open only from this dialog, which comes at a start ("終了して次に起動したときに、
// 「はじめに！」の「設定」から「<hubButton>」を開いて"); what to do there follows.
QString SettingsEditorRoad(const QString& hubButton);
