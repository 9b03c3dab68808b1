#pragma once
#include "masterdata/indexeditor.h"

// The bumper index tables ("バンパー設定"): bumper painting indexes, the three bumper
// conditions and the bumper-only surcharges. The bumper painting dialog prices from them.
class frmBSetting : public masterdata::IndexEditor {
    Q_OBJECT
public:
    frmBSetting();

    vb::Frame* FraJ;
    db::DataGrid* DGBJyoken;
    vb::TextBox* txtJ;
    vb::CommandButton* cmdJEdit;
    vb::CommandButton* cmdJOK;
    vb::CommandButton* cmdJCancel;
    vb::Label* lblJNote;

    vb::Frame* FraT;
    db::DataGrid* DGBTantai;
    vb::TextBox* txtT;
    vb::CommandButton* cmdTEdit;
    vb::CommandButton* cmdTOK;
    vb::CommandButton* cmdTCancel;
    vb::Label* lblTNote;

    vb::Frame* FraB;
    db::DataGrid* DGBampa;
    vb::TextBox* txtB;
    vb::CommandButton* cmdBEdit;
    vb::CommandButton* cmdBOK;
    vb::CommandButton* cmdBCancel;
    vb::Label* lblBNote;

    vb::Label* lblHelp;
    vb::CommandButton* cmdExit;

    masterdata::IndexSection* rsJyouken;
    masterdata::IndexSection* rsBampa;
    masterdata::IndexSection* rsTantai;
};
