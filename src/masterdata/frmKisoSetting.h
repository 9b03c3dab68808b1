#pragma once
#include "masterdata/indexeditor.h"

// The base addition and surcharge tables ("基礎加算指数設定"): base addition indexes by vehicle
// kind, paint kind and paint, material coefficients, low-hiding, 2-coat solid and high-function
// paint surcharges. The painting editor prices from them.
class frmKisoSetting : public masterdata::IndexEditor {
    Q_OBJECT
public:
    frmKisoSetting();

    vb::Frame* fraKiso;
    db::DataGrid* DGKiso;
    vb::TextBox* txtK1;
    vb::TextBox* txtK2;
    vb::TextBox* txtK3;
    vb::TextBox* txtK4;
    vb::TextBox* txtK5;
    vb::CommandButton* cmdKEdit;
    vb::CommandButton* cmdKOK;
    vb::CommandButton* cmdKCancel;

    vb::Frame* fraKoukino;
    db::DataGrid* DGKoukino;
    vb::TextBox* txtFuso;
    vb::TextBox* txtTaisuri;
    vb::TextBox* txtKKiso;
    vb::CommandButton* cmdKoEdit;
    vb::CommandButton* cmdKoOK;
    vb::CommandButton* cmdKoCancel;

    vb::Frame* fraSorid;
    db::DataGrid* DGSorid;
    vb::TextBox* txtSorid;
    vb::CommandButton* cmdSEdit;
    vb::CommandButton* cmdSOK;
    vb::CommandButton* cmdSCancel;

    vb::Frame* fraTeiinpei;
    db::DataGrid* DGTeiinpei;
    vb::TextBox* txtTeiinpei;
    vb::CommandButton* cmdTEdit;
    vb::CommandButton* cmdTOK;
    vb::CommandButton* cmdTCancel;

    vb::Frame* fraPZairyo;
    db::DataGrid* DGZairyo;
    vb::TextBox* txtZairyo;
    vb::CommandButton* cmdZEdit;
    vb::CommandButton* cmdZOK;
    vb::CommandButton* cmdZCancel;

    vb::Label* lblHelp;
    vb::CommandButton* cmdExit;

    masterdata::IndexSection* rsKihon;
    masterdata::IndexSection* rsZairyo;
    masterdata::IndexSection* rsTeiInpei;
    masterdata::IndexSection* rsSorid;
    masterdata::IndexSection* rsKoukino;
};
