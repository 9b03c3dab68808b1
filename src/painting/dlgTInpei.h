#pragma once
#include "platform/db/connection.h"
#include "platform/db/report.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

#include <array>

// Low-hiding paint: asks whether the painted part is new or repaired and puts the low-hiding
// painting index of the roof choice (gRoofKind) into the painting editor's line; OK also
// refreshes the low-hiding surcharge index when that surcharge is on.
class dlgTInpei : public vb::Form {
    Q_OBJECT
public:
    dlgTInpei();

    // Shows the dialog modally over the painting editor; true when it was closed with OK.
    static bool ask(vb::Form* owner);

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    void opt_Click(int index);
    void OKButton_Click();
    void CancelButton_Click();

    vb::Label* Label1;
    vb::Frame* Frame1;
    vb::OptionButton* opt1;
    vb::OptionButton* opt2;
    vb::CommandButton* OKButton;
    vb::CommandButton* CancelButton;

private:
    // The index of TeiInpeiDB for the roof choice and this kind of row into index (nullopt when
    // there is no such row); false, told, when the table cannot be read.
    bool GetTeiInpei(const QString& bui, const QString& syu, std::optional<QString>& index);

    db::Reads m_reads{this};
    db::Connection cnPart;
    bool* m_confirmed = nullptr;
};
