#pragma once
#include "masterdata/indexeditor.h"

// The inner-panel index table ("内板指数設定"), edited in its grid: part names, work contents,
// the two indexes and the memo of its rows. The inner-panel painting dialog reads it.
class dlgNaibanSetting : public masterdata::IndexEditor {
    Q_OBJECT
public:
    dlgNaibanSetting();

    db::DataGrid* DG1;
    vb::Frame* fraButtons;
    vb::CommandButton* cmdEdit;
    vb::CommandButton* cmdOK;
    vb::CommandButton* cmdCancel;
    vb::CommandButton* cmdExit;
    vb::Label* lblHelp;

    masterdata::IndexSection* rsNaiban;
};
