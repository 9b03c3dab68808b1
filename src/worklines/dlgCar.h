#pragma once
#include "platform/db/connection.h"
#include "platform/db/datalist.h"
#include "platform/db/recordset.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/db/report.h"

#include <cstdint>

// The vehicle classes A and B and the colour class of the simple-repair road, offered only as
// far as the unit-price table has prices for them. OK goes on to the work-line editor.
class dlgCar : public vb::Form {
    Q_OBJECT
public:
    dlgCar();
    ~dlgCar() override;

    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;
    void Form_Unload(bool& cancel) override;

    void dlstSKA_Click();
    void dlstSKB_Click();
    void dlstColor_Click();
    void OKButton_Click();
    void CancelButton_Click();

    vb::Label* lblA;
    db::DataList* dlstSKA;
    db::DataList* dlstSKB;
    db::DataList* dlstColor;
    vb::CommandButton* OKButton;
    vb::CommandButton* CancelButton;

    int16_t m_iSagyo = 0;
    int16_t m_iSyaryoA = 0;
    int16_t m_iSyaryoB = 0;
    int16_t m_iColor = 0;

private:
    void backToWorkClass();
    // The three lists as the dialog opens them: every class A with prices of the work class,
    // every class B and every colour.
    void loadFirstLists();
    // The lists a read that failed left empty, read again.
    void rereadLists();
    bool listRead(bool ok, const QString& table, bool& unread);
    db::Reads mReads{this};
    bool mFirstUnread = false;
    bool mClassBUnread = false;
    bool mColourUnread = false;
    // The dialog's own connection: another form closing its own cannot break this one.
    db::Connection cnEasy;
    db::Recordset rsSyaryoA;
    db::Recordset rsSyaryoB;
    db::Recordset rsColor;
};
