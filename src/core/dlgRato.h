#pragma once
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

#include <QPointer>
#include <array>

// Who asked for the labour rate, which decides what the dialog starts from and where cancel goes.
enum class RatoMode {
    NewRoad,     // after the slip date of a new estimate: cancel abandons the new estimate and
                 // goes back to the start dialog; OK goes on to the maker choice when none is made
    ChangeRate,  // a line editor's rate box: starts from the document's rate and rule; cancel
                 // shows the editor again
    NeedRate,    // a line editor found no rate: starts empty; cancel returns to the editor
};

// The labour rate and rounding rule dialog. It hands back only gRato, gPaintRato, gRoundPos and
// gRoundMode.
class dlgRato : public vb::Form {
    Q_OBJECT
public:
    dlgRato();

    // The way to open the dialog. NewRoad shows it as a road question (ShowRoadQuestion),
    // ChangeRate modeless beside its editor, NeedRate modal
    // (returning when it has closed). caller is the line editor that asked (ChangeRate,
    // NeedRate). The called-from flags gRatoFromSakusei and gRatoFromPaint are cleared whenever
    // the dialog closes. A request while the dialog is already open brings the open one to the
    // front in the mode it already has.
    // Shown without showAs, the dialog starts from the document's rate when a caller set one of
    // the two flags; a modal showing is always treated as a caller waiting for it.
    static void showAs(RatoMode mode, vb::Form* caller = nullptr);
    // The new road once more, from the maker choice: the rate and rule the estimate was given
    // are shown again (a rate never given leaves the box empty).
    static void stepBackTo();

    RatoMode mode() const { return m_mode; }

    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;
    void Form_Unload(bool& cancel) override;

    void opt1_Click(int index);
    void txtRato_Change();
    void OKButton_Click();
    void CancelButton_Click();

    // Sets gRoundPos and gRoundMode from the checked options, only when both groups have one.
    void ReadRoundOptions();

    vb::Label* Label1;
    vb::TextBox* txtRato;
    vb::Frame* Frame1;
    vb::Frame* Frame2;
    std::array<vb::OptionButton*, 3> opt1;  // place: なし, １の位, １０の位
    std::array<vb::OptionButton*, 3> opt2;  // mode: 四捨五入, 切上げ, 切捨て
    vb::CommandButton* OKButton;
    vb::CommandButton* CancelButton;

private:
    void setMode(RatoMode mode, vb::Form* caller);
    void fillFromDocument();
    void fillDefaults();
    bool onNewRoad() const;
    void returnFromCancel(bool closeBox);
    void showMakerChoiceIfNone(bool wait);

    RatoMode m_mode = RatoMode::NewRoad;
    QPointer<vb::Form> m_caller;
};
