#pragma once
#include "masterdata/numberedlist.h"

// The non-taxable items ("非課税設定") with their usual amounts, numbered up to 99, that the
// non-taxable items dialog offers.
class frmHikazeiSetting : public masterdata::NumberedListForm {
    Q_OBJECT
public:
    frmHikazeiSetting();

    db::DataGrid* DGH;
    vb::TextBox* txtH;
    vb::TextBox* txtHzSum;
    vb::Label* Label1;
    db::Recordset& rsHikazei = rs;
};
