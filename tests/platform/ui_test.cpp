// The real-input helpers themselves: each reaches the control a person would and refuses what a
// person could not do.
#include "apptest.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "ui.h"

#include <QSignalSpy>
#include <QVBoxLayout>
#include <gtest/gtest-spi.h>

namespace {

// A dialog with one control of each kind the helpers drive, created in the order text box, list,
// combo, button; that creation order is the focus chain the tab check expects.
class dlgHelpers : public vb::Form {
public:
    dlgHelpers() : Form("dlgHelpers", Kind::Dialog)
    {
        auto* l = new QVBoxLayout(this);
        txtName = new vb::TextBox(this);
        txtName->setObjectName(QStringLiteral("txtName"));
        lstItems = new vb::ListBox(this);
        lstItems->setObjectName(QStringLiteral("lstItems"));
        for (const char* s : {"一", "二", "三"}) lstItems->AddItem(QString::fromUtf8(s));
        cboKind = new vb::ComboBox(vb::ComboBox::DropDownList, this);
        cboKind->setObjectName(QStringLiteral("cboKind"));
        for (const char* s : {"見積書", "請求書", "納品書"}) cboKind->AddItem(QString::fromUtf8(s));
        OKButton = new vb::CommandButton(QStringLiteral("OK"), this);
        OKButton->setObjectName(QStringLiteral("OKButton"));
        for (QWidget* w : std::initializer_list<QWidget*>{txtName, lstItems, cboKind, OKButton}) l->addWidget(w);
    }
    // Never sets the cancel flag; it only records each unload mode.
    void Form_QueryUnload(bool&, int mode) override { unloadModes.push_back(mode); }
    vb::TextBox* txtName;
    vb::ListBox* lstItems;
    vb::ComboBox* cboKind;
    vb::CommandButton* OKButton;
    std::vector<int> unloadModes;
};

// An empty dialog, shown modally so that a hook can drive it while the owner form refuses input.
class dlgModal : public vb::Form {
public:
    dlgModal() : Form("dlgModal", Kind::Dialog) {}
};

class UiHelpersTest : public AppTest {};

TEST_F(UiHelpersTest, FindsControlsByNameAndType)
{
    auto& d = vb::form<dlgHelpers>();
    EXPECT_EQ(ui::child<vb::TextBox>(&d, QStringLiteral("txtName")), d.txtName);
    EXPECT_EQ(ui::child(&d, QStringLiteral("OKButton")), d.OKButton);
    // vb::form is called again inside the macro because the statement given to
    // EXPECT_NONFATAL_FAILURE cannot use local variables such as d.
    EXPECT_NONFATAL_FAILURE(ui::child(&vb::form<dlgHelpers>(), QStringLiteral("txtMissing")), "no control named txtMissing");
    EXPECT_NONFATAL_FAILURE(ui::child<vb::Label>(&vb::form<dlgHelpers>(), QStringLiteral("txtName")), "not a vb::Label");
}

TEST_F(UiHelpersTest, ClickAndKeysReachTheControlsAPersonReaches)
{
    auto& d = vb::form<dlgHelpers>();
    // The form must be shown, since ui::click refuses a hidden control, as the later checks show.
    d.Show();
    QSignalSpy clicked(d.OKButton, &QPushButton::clicked);
    ui::click(d.OKButton);
    EXPECT_EQ(clicked.count(), 1);

    ui::type(d.txtName, QStringLiteral("山田 Taro"));
    EXPECT_EQ(d.txtName->Text(), QStringLiteral("山田 Taro"));
    // Typing leaves the focus on the text box, as a person's click into it would.
    EXPECT_EQ(ui::focused(), d.txtName);
    ui::tab(d.txtName);
    EXPECT_EQ(ui::focused(), d.lstItems);

    // Rows count from zero, so row 2 is the third item, 三.
    ui::clickRow(d.lstItems, 2);
    EXPECT_EQ(d.lstItems->Text(), QStringLiteral("三"));
    // Index 1 is the second entry, 請求書.
    ui::chooseComboItem(d.cboKind, 1);
    EXPECT_EQ(d.cboKind->Text(), QStringLiteral("請求書"));

    d.OKButton->setEnabled(false);
    EXPECT_NONFATAL_FAILURE(ui::click(vb::form<dlgHelpers>().OKButton), "is disabled");
    d.OKButton->setEnabled(true);
    d.OKButton->hide();
    EXPECT_NONFATAL_FAILURE(ui::click(vb::form<dlgHelpers>().OKButton), "is not visible");
    // The list has three items, so row 7 is refused rather than clicked.
    EXPECT_NONFATAL_FAILURE(ui::clickRow(vb::form<dlgHelpers>().lstItems, 7), "has no item at row 7");
}

TEST_F(UiHelpersTest, CloseBoxIsTheWindowsCloseBox)
{
    auto& d = vb::form<dlgHelpers>();
    d.Show();
    // Closing through the close box unloads the form, so it is no longer loaded afterwards.
    ui::closeBox(d);
    EXPECT_FALSE(vb::isLoaded<dlgHelpers>());
}

TEST_F(UiHelpersTest, ModalFormIsDrivenByAHookAndBlocksTheOthers)
{
    auto& d = vb::form<dlgHelpers>();
    d.Show();
    {
        // The hook runs while the modal form is open, tries the owner's button, then closes the
        // modal form itself; hook.ran() is checked after Show returns.
        auto hook = ui::whenShown<dlgModal>([](dlgModal& m) {
            EXPECT_NONFATAL_FAILURE(ui::click(vb::form<dlgHelpers>().OKButton), "the modal form dlgModal is open");
            ui::closeBox(m);
        });
        vb::form<dlgModal>().Show(vb::vbModal, &d);
        EXPECT_TRUE(hook.ran());
    }
    // A hook whose form never appears reports a failure when it goes out of scope, here at the
    // closing brace.
    EXPECT_NONFATAL_FAILURE({ auto never = ui::whenShown<dlgModal>([](dlgModal&) {}); }, "was never shown");
}

}  // namespace
