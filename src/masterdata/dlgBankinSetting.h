#pragma once
#include "masterdata/indexeditor.h"

// The sheet-metal index table ("鈑金指数設定"): labour indexes of damage ranks A, B and C by
// damaged area. The sheet-metal index calculator reads it.
class dlgBankinSetting : public masterdata::IndexEditor {
    Q_OBJECT
public:
    dlgBankinSetting();

    db::DataGrid* DG1;
    vb::Frame* fraBankin;
    vb::TextBox* txtA;
    vb::TextBox* txtB;
    vb::TextBox* txtC;
    vb::CommandButton* cmdEdit;
    vb::CommandButton* cmdEOK;
    vb::CommandButton* cmdECancel;
    vb::CommandButton* cmdOK;
    vb::Label* lblArea;
    vb::Label* lblHelp;

    masterdata::IndexSection* rsBankin;
};
