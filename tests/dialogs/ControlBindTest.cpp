// Binding a dialog's or a panel's controls by name: a control of the asked type is stored, also when it
// sits inside another container; a missing or mistyped one stores null, logs the member as written with
// the source text given and ends the loading step with 0 (dialogs) or false (panels).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GuiInterfaces/common/DialogControl.h"
#include "common/HudFixture.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDLabel.h"

namespace {

// The button is bound through this nested struct and the label through a direct member, so the log
// is checked with a dotted and a plain member spelling.
struct Controls {
    CHUDButton* m_pBtn = nullptr;
    CHUDLabel* m_pLbl = nullptr;
};

// Lines of the two binds of each loader, for the log lines.
int g_dialogLines[2];
int g_panelLines[2];

class BindDialog : public CHUDDialog {
public:
    BindDialog() : CHUDDialog(nullptr, 1, HUD_RECT(0, 0, 100, 100)) {}
    int Load() {
        // __LINE__ + 1 is the line of the bind just below, so the two must stay adjacent; a line
        // put between them shifts the number the log is compared with.
        g_dialogLines[0] = __LINE__ + 1;
        ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtn, "Ctl_Btn", "GuiInterfaces/BindDialog");
        g_dialogLines[1] = __LINE__ + 1;
        // Reached only when the button was bound, since a failed bind returns from Load.
        ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_pLbl, "Ctl_Lbl", __FILE__);
        return 1;
    }
    Controls m_ui;
    CHUDLabel* m_pLbl = nullptr;
};

// The same two binds through the panel macro, with its own line numbers because its binds sit on
// other lines.
class BindPanel : public CHUDPanel {
public:
    BindPanel() : CHUDPanel(nullptr, 1, HUD_RECT(0, 0, 100, 100)) {}
    bool Load() {
        g_panelLines[0] = __LINE__ + 1;
        ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtn, "Ctl_Btn", "GuiInterfaces/BindPanel");
        g_panelLines[1] = __LINE__ + 1;
        ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_pLbl, "Ctl_Lbl", __FILE__);
        return true;
    }
    Controls m_ui;
    CHUDLabel* m_pLbl = nullptr;
};

enum class Child { Button, Label, NestedLabel, ButtonNamedLabel };

struct Case {
    const char* what;
    std::vector<Child> children;
    bool bound;
    // Index of the bind that fails, 0 for the button and 1 for the label; it also picks the
    // member, file and line of the expected log.
    int failedBind; // -1: none
};

class ControlBindTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        CHUDEngineHooks hooks;
        // A null line is stored as an empty string, because building a std::string from null is
        // undefined.
        hooks.debugPrint = [this](const char* line) { console.push_back(line ? line : ""); };
        CHUDManager_Instance().SetEngineHooks(hooks);
    }
    static void AddChildren(CHUDContainer* owner, const std::vector<Child>& children) {
        const HUD_RECT rect(0, 0, 10, 10);
        for (Child c : children) {
            CHUDWindow* w = nullptr;
            switch (c) {
                case Child::Button:
                    w = new CHUDButton(owner, 2, rect);
                    break;
                case Child::Label:
                    w = new CHUDLabel(owner, 3, rect);
                    break;
                case Child::NestedLabel:
                    // Only the inner label is kept in w, so it gets the name and the bind has to
                    // look below the direct children to find it.
                    w = new CHUDLabel(new CHUDContainer(owner, 4, rect), 3, rect);
                    break;
                // Shares id 3 and the name with the real label, so only the type differs.
                case Child::ButtonNamedLabel:
                    w = new CHUDButton(owner, 3, rect);
                    break;
            }
            w->SetWindowName(c == Child::Button ? "Ctl_Btn" : "Ctl_Lbl");
        }
    }
    std::vector<std::string> console;
};

const Case kCases[] = {
    {"all there", {Child::Button, Child::Label}, true, -1},
    {"label inside a frame", {Child::Button, Child::NestedLabel}, true, -1},
    {"button missing", {Child::Label}, false, 0},
    {"label missing", {Child::Button}, false, 1},
    {"label of another type", {Child::Button, Child::ButtonNamedLabel}, false, 1},
};

TEST_F(ControlBindTest, BindsOrLogsTheMemberAndFails) {
    const char* const dialogFiles[] = {"GuiInterfaces/BindDialog", __FILE__};
    const char* const panelFiles[] = {"GuiInterfaces/BindPanel", __FILE__};
    const char* const members[] = {"m_ui.m_pBtn", "m_pLbl"};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        auto dialog = std::make_unique<BindDialog>();
        auto panel = std::make_unique<BindPanel>();
        AddChildren(dialog.get(), c.children);
        AddChildren(panel.get(), c.children);
        // Cleared after the setup so that only output of the two Load calls is compared.
        console.clear();
        EXPECT_EQ(dialog->Load(), c.bound ? 1 : 0);
        EXPECT_EQ(panel->Load(), c.bound);

        std::vector<std::string> expected;
        if (c.failedBind >= 0) {
            // For "label missing" this is 1, so the dialog's line names m_pLbl, __FILE__ and
            // g_dialogLines[1]. The dialog's entry comes first because its Load runs first.
            const int i = c.failedBind;
            expected.push_back("Load Control Failed " + std::string(members[i]) + ", File " + dialogFiles[i] +
                               ", Line " + std::to_string(g_dialogLines[i]));
            expected.push_back("Load Control Failed " + std::string(members[i]) + ", File " + panelFiles[i] +
                               ", Line " + std::to_string(g_panelLines[i]));
        }
        EXPECT_EQ(console, expected);
        // A label failure comes after the button was stored, so the button is null only when bind
        // 0 failed.
        EXPECT_EQ(dialog->m_ui.m_pBtn != nullptr, c.failedBind != 0);
        EXPECT_EQ(panel->m_ui.m_pBtn != nullptr, c.failedBind != 0);
        // "button missing" does have a label child, yet m_pLbl stays null there because Load ended
        // at the first bind.
        EXPECT_EQ(dialog->m_pLbl != nullptr, c.bound);
        EXPECT_EQ(panel->m_pLbl != nullptr, c.bound);
        if (c.bound) {
            EXPECT_EQ(dialog->m_pLbl->GetWindowName(), "Ctl_Lbl");
        }
    }
}

} // namespace
