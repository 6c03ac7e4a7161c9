// The shell's side of the HUD: script functions that talk to the server, the system menu made by the
// world screen from its layout, and the quit reminders that keep other dialogs hidden.
#include <cstring>
#include <vector>

#include <lua.hpp>

#include "common/ShellFixture.h"
#include "GuiInterfaces/chat/DlgSpeakerView.h"
#include "GuiInterfaces/guides/DlgQuitCommon.h"
#include "GuiInterfaces/screens/DlgSystem.h"
#include "hudlib/CHUDInterface.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDScriptHost.h"
#include "scene/InterfaceFXMgr.h"

namespace shelltest {
namespace {

class HUDScriptLinksTest : public ShellFixture {
protected:
    // Returns an empty string when the chunk ran to its end, otherwise the error text, so a failed
    // assert inside the Lua code reaches the test as a readable mismatch. The text is copied
    // before lua_settop empties the stack, because the pointer from lua_tostring is only good
    // while the value stays there.
    std::string Run(const char* code) {
        lua_State* L = CHUDScriptHost_Instance().GetState();
        std::string error;
        if (luaL_dostring(L, code) != 0) error = lua_tostring(L, -1) ? lua_tostring(L, -1) : "?";
        lua_settop(L, 0);
        return error;
    }
    // Copies the messages of engine class 6 that carry this game id, in the order the engine lists
    // them.
    std::vector<host::SentMessage> SentGame(std::uint32_t id) {
        std::vector<host::SentMessage> out;
        for (const auto& m : engine_->Sent())
            if (m.engineClass == 6 && m.gameId == id) out.push_back(m);
        return out;
    }
};

TEST_F(HUDScriptLinksTest, CharacterScreenFunctionsSendTheirMessages) {
    ASSERT_EQ(AttachAndStart(), engine::LT_OK);
    // LoginToServer's result is checked by the script itself: a value other than 0 raises a Lua
    // error, and Run then returns its text.
    EXPECT_EQ(Run("PlayCharSelectPerform(42)\nReturnToCharSelDialog()\nassert(LoginToServer() == 0)"), "");
    const auto perform = SentGame(136);
    ASSERT_EQ(perform.size(), 1u);
    // The value is read from bytes 8 to 11, so a shorter message has to end the test before the
    // memcpy.
    ASSERT_GE(perform[0].bytes.size(), 12u);
    std::uint32_t value = 0;
    std::memcpy(&value, perform[0].bytes.data() + 8, 4);
    EXPECT_EQ(value, 42u);
    EXPECT_EQ(perform[0].flags, 0u);
    const auto back = SentGame(137);
    ASSERT_EQ(back.size(), 2u);
    for (const auto& m : back) EXPECT_EQ(m.bits, 64u);
}

TEST_F(HUDScriptLinksTest, TheSystemMenuComesFromItsLayoutAndQuitRemindersHoldOtherDialogs) {
    ASSERT_EQ(AttachAndStart(), engine::LT_OK);
    MakeWorldDialogs();
    ASSERT_NE(g_pDlgSystem, nullptr);
    EXPECT_EQ(g_pDlgSystem->GetID(), 26);
    EXPECT_FALSE(g_pDlgSystem->IsVisible()) << "only Escape on the world screen opens it";
    CHUDDesktop* world = CHUDInput_Instance().FindScreen(2);
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->FindDialog("DlgSystem"), g_pDlgSystem);

    g_pDlgSystem->Show(0);
    auto* reminder = new DlgQuitCommon();
    reminder->SetLoaded(1);
    ASSERT_EQ(world->AddDialog(reminder), 1);
    CHUDInterface_Instance().BindDialogHandlers(reminder);
    reminder->Show(1);
    EXPECT_TRUE(reminder->IsVisible()) << "a quit dialog itself is not held";
    // The same call is made twice: with the reminder visible the menu stays hidden, and once the
    // reminder is hidden the call opens it.
    g_pDlgSystem->Show(1);
    EXPECT_FALSE(g_pDlgSystem->IsVisible());
    reminder->Show(0);
    g_pDlgSystem->Show(1);
    EXPECT_TRUE(g_pDlgSystem->IsVisible());
}

TEST_F(HUDScriptLinksTest, TheSpeakerViewMadeWithTheWorldsDialogsGetsTheInterfaceEffects) {
    ASSERT_EQ(AttachAndStart(), engine::LT_OK);
    MakeWorldDialogs();
    ASSERT_NE(g_pDlgSpeakerView, nullptr);
    // Comparing addresses proves that the view uses the shared manager and not one of its own.
    EXPECT_EQ(g_pDlgSpeakerView->GetInterfaceFXMgr(), &InterfaceFXMgr_Instance());
}

} // namespace
} // namespace shelltest
