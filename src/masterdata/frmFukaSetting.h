/*
 * Declares the additional index dialog's widgets, grouped by frame, and the six sections the
 * constructor gets back from addSection. Each group follows one pattern: a frame, a grid for the
 * tone, sash and stripe tables, one value box or five for the tone table, and Edit, OK and Cancel
 * buttons. The suffixes T, Sa, Su, B, Se and W tie each button trio to its frame. All these
 * members are assigned in the constructor.
 */
#pragma once
#include "masterdata/indexeditor.h"

// The additional painting index tables ("付加指数設定"): two-tone surcharges by tone and panel
// count, door-sash and stripe indexes by count, and the booth, sealing and wax indexes.
class frmFukaSetting : public masterdata::IndexEditor {
    Q_OBJECT
public:
    frmFukaSetting();

    vb::Frame* fraTone;
    db::DataGrid* DGTone;
    // Values for one to five panels, bound to the tone table's fields "1" to "5".
    vb::TextBox* txtT1;
    vb::TextBox* txtT2;
    vb::TextBox* txtT3;
    vb::TextBox* txtT4;
    vb::TextBox* txtT5;
    vb::CommandButton* cmdTEdit;
    vb::CommandButton* cmdTOK;
    vb::CommandButton* cmdTCancel;
    vb::Label* lblToneCodes;
    vb::Label* lblToneExample;

    vb::Frame* fraSasyu;
    db::DataGrid* DGSasyu;
    vb::TextBox* txtSasyu;
    vb::CommandButton* cmdSaEdit;
    vb::CommandButton* cmdSaOK;
    vb::CommandButton* cmdSaCancel;

    vb::Frame* fraSutoraip;
    db::DataGrid* DGSutoraip;
    vb::TextBox* txtSutoraip;
    vb::CommandButton* cmdSuEdit;
    vb::CommandButton* cmdSuOK;
    vb::CommandButton* cmdSuCancel;

    vb::Frame* fraBooth;
    vb::TextBox* txtBooth;
    vb::CommandButton* cmdBEdit;
    vb::CommandButton* cmdBOK;
    vb::CommandButton* cmdBCancel;

    vb::Frame* fraSeel;
    vb::TextBox* txtSeel;
    vb::CommandButton* cmdSeEdit;
    vb::CommandButton* cmdSeOK;
    vb::CommandButton* cmdSeCancel;

    vb::Frame* fraWax;
    vb::TextBox* txtWax;
    vb::CommandButton* cmdWEdit;
    vb::CommandButton* cmdWOK;
    vb::CommandButton* cmdWCancel;

    vb::Label* lblHelp;
    vb::CommandButton* cmdExit;

    // Set from addSection in the constructor, in load order: tone, sash, stripe, booth, sealing,
    // wax.
    masterdata::IndexSection* rsTone;
    masterdata::IndexSection* rsSasyu;
    masterdata::IndexSection* rsSutoraip;
    masterdata::IndexSection* rsBooth;
    masterdata::IndexSection* rsSeeling;
    masterdata::IndexSection* rsWax;
};
