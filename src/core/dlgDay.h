#pragma once
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

#include <QPointer>
#include <cstdint>

// Who asked for the slip date, which decides what OK writes and where cancel goes.
enum class DayMode {
    NewRoad,    // after the file name of a new estimate: OK goes on to the labour rate,
                // cancel abandons the new estimate and goes back to the start dialog
    Redate,     // the main form's re-dating button: OK re-dates the document, cancel returns
    EntryDate,  // the customer register's entry-date box: OK writes only that box
};

// The slip date and number dialog.
class dlgDay : public vb::Form {
    Q_OBJECT
public:
    dlgDay();

    // The way to open the dialog. NewRoad shows it as a road question (ShowRoadQuestion);
    // Redate and EntryDate show it modal (owned by owner) and return when it has closed.
    // EntryDate writes its result into target. Closing the dialog clears gDayChange, and in
    // EntryDate mode gDayForKokyaku, whichever way it closes. A request of another mode while
    // the dialog is open is refused with a message and the open one comes to the front; a
    // refused entry date keeps gDayForKokyaku, so the register can ask again.
    // Shown without showAs, the dialog re-dates when the caller set gDayChange and is on the
    // new road otherwise.
    static void showAs(DayMode mode, vb::Form* owner = nullptr, vb::TextBox* target = nullptr);

    DayMode mode() const { return m_mode; }

    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;
    void Form_Unload(bool& cancel) override;

    void Ck1_Click();
    void txtHiduke_GotFocus();
    void txtHiduke_LostFocus();
    void OKButton_Click();
    void cmdOk2_Click();
    void CancelButton_Click();

    vb::Label* Label1;
    vb::Label* Label2;
    vb::Label* lblKyou;
    vb::Label* Label3;
    vb::Label* lblDNo;
    vb::CheckBox* Ck1;
    vb::TextBox* txtHiduke;
    vb::CommandButton* OKButton;
    vb::CommandButton* cmdOk2;
    vb::CommandButton* CancelButton;

    // Dialog-level values while loaded.
    QString m_EraDate;  // the slip date text in the era form
    int16_t m_Seq = 0;  // serial of the number being handed out
    QString m_No;       // the slip number being handed out
    QString m_SerialDay;  // the day m_Seq counts on: today, or a stored day after today

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Reads the typed date as leaving the box does; false when it was refused.
    bool readTypedDate();
    // Enter on the check box or the date box presses the OK this mode shows.
    void pressOk();
    void setMode(DayMode mode, vb::TextBox* target);
    void abandonNewRoad();

    DayMode m_mode = DayMode::NewRoad;
    QPointer<vb::TextBox> m_target;
};
