#pragma once
#include "platform/db/datalist.h"
#include "platform/db/recordset.h"
#include "platform/db/report.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

// Who asked for the maker and vehicle type, which decides what the close box does.
enum class CarTypeMode {
    NewRoad,  // after the labour rate of a new estimate (modeless): the close box goes back to
              // the labour rate
    Helper,   // anyone else (modal: the caller waits): the close box just returns
};

// The maker and vehicle-type choice. A click stores the choice at once in gMakerDB, gMakerName,
// gCarTable and gCarTypeName; OK only closes.
class dlgCarType : public vb::Form {
    Q_OBJECT
public:
    dlgCarType();

    // The way to open the dialog, always owned by the main form: on the new road as a road
    // question (ShowRoadQuestion), else modal. A Helper request while the
    // dialog is open on the new road takes it over (the caller then waits for it).
    static void showAs(CarTypeMode mode);

    CarTypeMode mode() const { return m_mode; }

    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;

    void dlstCarSec_Click();
    void dlstCarType_Click();
    void OKButton_Click();

    vb::Label* Label3;
    vb::Label* Label1;
    db::DataList* dlstCarSec;
    vb::Label* Label2;
    db::DataList* dlstCarType;
    vb::Label* lblM;
    vb::Label* lblT;
    vb::CommandButton* OKButton;

    QString m_DBName;
    QString m_TName;

private:
    void enableOkWhenBothChosen();
    void readLists();

    CarTypeMode m_mode = CarTypeMode::Helper;
    db::Recordset rsCarSec;
    db::Recordset rsCarType;
    db::Reads mReads{this};
};
