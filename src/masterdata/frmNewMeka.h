#pragma once
#include "masterdata/numberedlist.h"

// The vehicle maker names ("メーカー名設定") that the customer register offers.
class frmNewMeka : public masterdata::NumberedListForm {
    Q_OBJECT
public:
    frmNewMeka();

    db::DataGrid* DGM;
    vb::TextBox* txtM;
    vb::Label* lblHelp;
    db::Recordset& rsMeka = rs;
};
