// The Lua host and its threads, the bindings' argument rules, the script functions and the shared
// dialog handlers.
#include "HudCtlFixture.h"

#include <fstream>
#include <iterator>

#include "hudlib/CHUDInterface.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDDebugLog.h"
#include "hudlib/HUDLuaThread.h"
#include "hudlib/HUDPanel.h"
#include "hudlib/HUDScriptServices.h"
#include "platform/SystemSinks.h"

namespace {

// Runs small Lua scripts against the script host, dialogs and bindings, then checks the outcome
// through Lua globals, counters and C++ state. Scripts and dialog files are written by the tests
// and loaded as dialogs, or dialogs are built by hand and given a thread of their own. Run works
// on the shared Lua state and answers the error text, empty on success, so a wrong argument is
// seen as a non-empty answer. Script services, shell links and the shell-open sink are shared by
// the whole process: tests that set them put empty ones back before the locals captured by their
// lambdas go.
class ScriptHostTest : public HudCtlFixture {};

// Reads the whole log as raw bytes. If the file can't be opened, both iterators are equal at once
// and the result is an empty string, so a search in it finds nothing and the test fails there.
std::string LogText() {
    std::ifstream in(HUDDebugLogPath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(ScriptHostTest, AllocatorCountsAndIsEmptyAfterDestroy) {
    // The Lua state has already allocated by now, so the direct calls below are checked as
    // differences from this snapshot.
    const HUDLuaAllocCounters before = GetLuaAllocCounters();
    // The arguments are those of Lua's allocator: user data, block, old size, new size. A null
    // block with a new size above 0 is a fresh allocation.
    void* block = LuaCountingAlloc(nullptr, nullptr, 0, 100);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GetLuaAllocCounters().allocCount, before.allocCount + 1);
    // Growing from 100 to 160 adds 60 to the live size, which makes 160 above the snapshot, while
    // the allocation count stays.
    block = LuaCountingAlloc(nullptr, block, 100, 160);
    EXPECT_EQ(GetLuaAllocCounters().allocCount, before.allocCount + 1) << "a reallocation is no fresh block";
    EXPECT_EQ(GetLuaAllocCounters().liveSize, before.liveSize + 160);
    // A new size of 0 frees the block and answers null. The old size passed in must be the true
    // one, 160, for the live size to return to the snapshot.
    EXPECT_EQ(LuaCountingAlloc(nullptr, block, 160, 0), nullptr);
    EXPECT_EQ(GetLuaAllocCounters().liveSize, before.liveSize);
    EXPECT_EQ(GetLuaAllocCounters().freeCount, before.freeCount + 1);

    // A dialog script leaves a thread behind; the state's close frees everything.
    CHUDDialog* dialog = Load("DlgFixture.xml");
    ASSERT_NE(dialog, nullptr);
    // The state goes first and the dialog stays, the reverse of the usual order, to show that the
    // dialog copes without it.
    CHUDScriptHost_Instance().Destroy();
    // An absolute 0, not a difference from the snapshot: closing the state also gives back what it
    // held before the test.
    EXPECT_EQ(GetLuaAllocCounters().liveSize, 0);
    const std::string log = LogText();
    EXPECT_NE(log.find("After Destroy Script: Lua alloc count: "), std::string::npos);
    EXPECT_NE(log.find("After Destroy Script: Lua free count : "), std::string::npos);
    EXPECT_NE(log.find("After Destroy Script: Lua total size : 0"), std::string::npos);
    // The dialog outlives the state: its thread is inert, its handlers call nothing.
    dialog->Show(1);
    // Destroying the dialog also drops its script thread, which by now has no Lua state to be
    // released in.
    screen->RemoveDialog(dialog, true);
}

TEST_F(ScriptHostTest, HundredsOfScriptedDialogsLeaveTheMainStackAsItWas) {
    // One slot left behind per dialog would make the stack 300 higher at the end, so comparing the
    // depth before and after finds even a single leaked value.
    const int top = lua_gettop(L());
    for (int i = 0; i < 300; ++i) {
        CHUDDialog* dialog = Load("DlgFixture.xml");
        ASSERT_NE(dialog, nullptr);
        dialog->Show(1);
        screen->RemoveDialog(dialog, true);
    }
    EXPECT_EQ(lua_gettop(L()), top);
    // A full collection once all the dialogs are gone; the script after it shows that the state
    // still runs and its globals are still there.
    lua_gc(L(), LUA_GCCOLLECT, 0);
    EXPECT_EQ(Run("assert(FixtureShows >= 1)"), "");
}

TEST_F(ScriptHostTest, FailingScriptsAreForgottenUnreadableOnesKeepTheirThread) {
    WriteHUDFile("Bad.lua", "this is not lua (");
    WriteHUDFile("Fails.lua", "error('at run time')");
    WriteHUDFile("Good.lua", "GoodRan = 1");
    // A script that doesn't compile and one that fails while running both cost the dialog its
    // thread. A missing file also answers 0, but the thread stays.
    const struct {
        const char* file;
        int answer;
        bool keepsThread;
    } rows[] = {{"HUD\\Good.lua", 1, true},
                {"HUD\\Bad.lua", 0, false},
                {"HUD\\Fails.lua", 0, false},
                {"HUD\\Missing.lua", 0, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        // A new dialog for each row, so no row can find a thread left by the one before.
        CHUDDialog dialog(nullptr, -1, HUD_RECT());
        EXPECT_EQ(dialog.LoadScript(row.file), row.answer);
        EXPECT_EQ(dialog.GetScriptThread() != nullptr, row.keepsThread);
        // The cast of a null thread gives null, so the stack is checked for the good and the
        // missing file only. It must be empty: no chunk, result or error text may stay on it.
        auto* thread = dynamic_cast<CHUDLuaThread*>(dialog.GetScriptThread());
        if (thread) { EXPECT_EQ(lua_gettop(thread->GetThread()), 0); }
    }
}

TEST_F(ScriptHostTest, AFailingHandlerInsideAModalRunLeavesTheOuterCallIntact) {
    // The locals a and b wait on the thread's stack while ShowModal runs. If the failing handler
    // cut that stack too far down, the text put together afterwards would be wrong.
    WriteHUDFile("DlgModal.lua",
                 "function Modal_Run()\n"
                 "  local a, b = 'kept', 42\n"
                 "  local result = DlgModal:ShowModal()\n"
                 "  ModalOuter = a .. b .. ':' .. result\n"
                 "end\n"
                 "function Modal_Fail(id) error('handler fails') end\n");
    WriteHUDFile(
        "DlgModal.xml",
        DialogFile("DlgModal", Element("HUDButton", 1, "Modal_Btn", "<Events><OnClick>Modal_Fail</OnClick></Events>"),
                   "<ScriptFile>DlgModal.lua</ScriptFile><Visible>0</Visible>"));
    CHUDDialog* dialog = Load("DlgModal.xml");
    ASSERT_NE(dialog, nullptr);
    auto* button = static_cast<CHUDButton*>(dialog->FindWindowByName("Modal_Btn"));
    int frames = 0;
    CHUDEngineHooks hooks;
    // The quit question is asked again and again during the modal run, so it serves as a hook into
    // its frames. The first call clicks the button and the second closes the dialog.
    hooks.isQuitRequested = [&] {
        if (++frames == 1) {
            button->Click(); // its handler fails inside the run
            return 0;
        }
        dialog->OnOK();
        return 0;
    };
    CHUDManager_Instance().SetEngineHooks(hooks);
    auto* thread = dynamic_cast<CHUDLuaThread*>(dialog->GetScriptThread());
    ASSERT_NE(thread, nullptr);
    // The call returns only after the modal run has ended, and its answer 1 shows that the
    // handler's error did not spread to the outer function.
    EXPECT_EQ(dialog->CallScriptFunction("Modal_Run", CHUDEventArgs(dialog, -1, HUDEvent::Load)), 1);
    // The text is 'kept', 42, a colon and the modal result, which is 1 after OnOK.
    EXPECT_EQ(Text("ModalOuter"), "kept42:1");
    // Neither the handler's error text nor anything of the outer call may remain on the thread.
    EXPECT_EQ(lua_gettop(thread->GetThread()), 0);
}

TEST_F(ScriptHostTest, ADialogDestroyedDuringItsScriptsModalRunLeavesTheCallingThreadWhole) {
    // The dialog's own script thread waits in ShowModal while a frame destroys the dialog (its thread's
    // reference goes) and another script collects garbage; the call then goes on on that thread. A weak
    // table tells whether the collection took the thread.
    WriteHUDFile("DlgGoing.lua",
                 "GoingThreads = setmetatable({}, {__mode = 'k'})\n"
                 "function Going_Run()\n"
                 "  GoingThreads[coroutine.running()] = true\n"
                 "  local kept = 'kept'\n"
                 "  local result = DlgGoing:ShowModal()\n"
                 "  collectgarbage()\n"
                 "  GoingAfter = kept .. ':' .. result\n"
                 "end\n");
    WriteHUDFile("DlgGoing.xml", DialogFile("DlgGoing", Element("HUDButton", 1, "Going_Btn", ""),
                                            "<ScriptFile>DlgGoing.lua</ScriptFile><Visible>0</Visible>"));
    CHUDDialog* dialog = Load("DlgGoing.xml");
    ASSERT_NE(dialog, nullptr);
    int frames = 0;
    CHUDEngineHooks hooks;
    // The first frame destroys the dialog. From the sixth on the answer is 1, so a run that did
    // not notice the loss still ends instead of hanging the test.
    hooks.isQuitRequested = [&] {
        if (++frames == 1) {
            screen->RemoveDialog(dialog, true);
            dialog = nullptr;
            // A weak key vanishes once nothing else holds the thread. After the collection, next
            // answers nil for an empty table, so 1 means that the waiting thread was still held.
            EXPECT_EQ(Run("collectgarbage() GoingThreadKept = next(GoingThreads) ~= nil and 1 or 0"), "");
            EXPECT_EQ(Number("GoingThreadKept"), 1) << "the calling thread was collected while it waited";
        }
        return frames > 5 ? 1 : 0;
    };
    CHUDManager_Instance().SetEngineHooks(hooks);
    // The lambda sets dialog to null in the middle of the call, so the call is made through a
    // copy. The copy points to a destroyed dialog afterwards and must not be used again.
    CHUDDialog* caller = dialog;
    EXPECT_EQ(caller->CallScriptFunction("Going_Run", CHUDEventArgs(caller, -1, HUDEvent::Load)), 1);
    EXPECT_EQ(dialog, nullptr);
    // The local survived the wait and the thread's own collection, and a run whose dialog was
    // destroyed answers 0.
    EXPECT_EQ(Text("GoingAfter"), "kept:0");
}

TEST_F(ScriptHostTest, BindingsCheckTheirArguments) {
    // Each row is a script and whether it must raise an error. Numbers lose their fraction, so
    // SetCheck(2.9) stores 2, while 1e300, far beyond an int, must only raise no error. Too many,
    // missing or wrongly typed arguments fail, and so does calling a method with nil in place of
    // its object.
    const struct {
        const char* code;
        bool fails;
    } rows[] = {
        {"local r = HUD_RECT(0, 0, 10, 10); assert(r:Contains(5, 5) == 1)", false},
        {"local r = HUD_RECT(0, 0, 10, 10); assert(r:Contains(HUD_POSITION(11, 5)) == 0)", false},
        {"local r = HUD_RECT(0, 0, 10, 10); assert(r:Contains(HUD_RECT:new_local(5, 5, 20, 20)) == 1)", false},
        {"local r = HUD_RECT(0, 0, 10, 10); r:Contains('x')", true},
        {"local r = HUD_RECT(HUD_POSITION(1, 2), HUD_SIZE(3, 4)); assert(r.pos.x == 1 and r.size.height == 4)", false},
        {"local p = HUD_POSITION(1, 2); p.x = 'a'", true},
        {"assert(POS_EQUAL(POS_ADD(HUD_POSITION(1, 2), HUD_POSITION(3, 4)), HUD_POSITION(4, 6)))", false},
        {"assert(RECT_EQUAL(GetScreenRect(), HUD_RECT(0, 0, 1024, 768)))", false},
        {"GetScreenRect(1)", true},
        {"assert(LTTRUE == 1 and HUDRC_NO == 2 and HUDRC_CANCEL == 3)", false},
        {"Probe_Btn:SetCaption('plain text')", true},
        {"Probe_Btn:SetPos(HUD_POSITION(3, 4)); assert(Probe_Btn:GetPos().x == 3)", false},
        {"Probe_Btn.SetPos(nil, HUD_POSITION(3, 4))", true},
        {"Probe_Chk:SetCheck(); assert(Probe_Chk:GetCheck() == 1)", false},
        {"Probe_Chk:SetCheck(2.9); assert(Probe_Chk:GetCheck() == 2)", false},
        {"Probe_Chk:SetCheck(1e300)", false},
        {"Probe_Combo:Show(1)", true},
        {"Probe_Dlg:SetFocusWindow(Probe_Combo)", true},
        {"assert(Probe_Dlg:SetFocusWindow(Probe_Btn) == 1)", false},
        {"Probe_Btn:SetMoveable(false); assert(Probe_Btn:IsMoveable() == false)", false},
        {"assert(type(Probe_Btn:SetSprite('hud\\Sprite\\Any.spr')) == 'number'); Probe_Btn:SetSpriteLoop(1); "
         "Probe_Btn:ShowSprite(0)",
         false},
        {"Probe_Btn:ShowSprite()", true},
    };
    CHUDDialog* dialog = new CHUDDialog(nullptr, 1, HUD_RECT(0, 0, 100, 100));
    screen->AddDialog(dialog);
    auto* button = new CHUDButton(dialog, 1, HUD_RECT(0, 0, 10, 10));
    auto* check = new CHUDCheckBox(dialog, 2, HUD_RECT(0, 0, 10, 10));
    auto* combo = new CHUDWindow(7, dialog, 3, HUD_RECT()); // a combo box as the scripts see it
    // This dialog comes from no file, so it is given its script thread by hand before its windows
    // are published as globals.
    dialog->SetScriptThread(CHUDLuaThread::Create(L(), CHUDScriptHost_Instance().GetStateToken()));
    dialog->SetScriptGlobal(dialog, "CHUDDialog", "Probe_Dlg");
    dialog->SetScriptGlobal(button, "CHUDButton", "Probe_Btn");
    dialog->SetScriptGlobal(check, "CHUDCheckBox", "Probe_Chk");
    dialog->SetScriptGlobal(combo, "CHUDComboBox", "Probe_Combo");
    // The same window under a class name the host doesn't know is refused with 0 and raises no
    // error.
    EXPECT_EQ(dialog->SetScriptGlobal(combo, "CHUDTimerLabel", "Probe_Timer"), 0) << "an unknown class";
    const int top = lua_gettop(L());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        // The script in the message runs only when the check fails; it then runs the row a second
        // time to show its error text.
        EXPECT_EQ(!Run(row.code).empty(), row.fails) << Run(row.code);
    }
    // Refused calls must clean up as well as accepted ones: no argument or error text stays on the
    // main stack.
    EXPECT_EQ(lua_gettop(L()), top);
}

TEST_F(ScriptHostTest, ScriptFunctionsForwardOnlyToWhatExists) {
    // With no service set, the functions can still be called from scripts: those with a result
    // answer 0 and the others do nothing.
    SetHUDScriptServices(HUDScriptServices());
    EXPECT_EQ(Run("assert(LoginToServer() == 0 and LogoutFromServer() == 0 and InitServerThread() == 0 and "
                  "SendSelServerThread() == 0 and SendSelCharPick() == 0 and CreateChar() == 0 and "
                  "RequestGoldExchange() == 0 and RequestGoldTicketExchange() == 0)\n"
                  "ShutDown(); AdjustCameraDist(); ShowPlayer(1); ResetPlayerRotation(); ResetPlayerStyle()\n"
                  "ReflashPlayer(); ResetProvinceAndCity(); PlayCharSelectPerform(3); ReturnToCharSelDialog()\n"
                  "SetBigMap(998); HideAllLoginDialogs(); HideAllLoginDialogs(nil)"),
              "");
    // Arguments are checked even when there is no service to forward to.
    EXPECT_NE(Run("ShowPlayer('x')"), "");
    EXPECT_NE(Run("LoginToServer(1)"), "");

    HUDScriptServices services;
    int performed = -1;
    services.playCharSelectPerform = [&](int v) { performed = v; };
    services.loginToServer = [] { return 5; };
    // This service returns nothing, so the script gets 0, while loginToServer's own 5 is passed
    // on.
    services.requestGoldExchange = [] {};
    SetHUDScriptServices(services);
    // The argument 7.8 reaches the service as the int 7.
    EXPECT_EQ(Run("assert(LoginToServer() == 5 and RequestGoldExchange() == 0); PlayCharSelectPerform(7.8)"), "");
    EXPECT_EQ(performed, 7);
    SetHUDScriptServices(HUDScriptServices());
}

TEST_F(ScriptHostTest, DebugOutPrintsLiterallyAndOpenUrlOpensOnlyWebAddresses) {
    std::vector<std::string> printed;
    CHUDEngineHooks hooks;
    hooks.debugPrint = [&](const char* text) { printed.emplace_back(text); };
    CHUDManager_Instance().SetEngineHooks(hooks);
    std::vector<std::string> opened;
    // The sink takes the place of opening a real address, and true tells the caller that it
    // worked.
    platform::SetShellOpenSink([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // The text holds printf marks and must arrive unchanged, so it can't have been used as a
    // format. Of the three keys only IDS_URL leads to an opened address; the other two are passed
    // over without a script error.
    EXPECT_EQ(Run("DebugOut('%s %d %n 100%')\nOpenUrl('IDS_URL')\nOpenUrl('IDS_BAD_URL')\nOpenUrl('NO_KEY')"), "");
    platform::SetShellOpenSink({});
    // Exactly one line was printed, so the two refused addresses left nothing on the console.
    EXPECT_EQ(printed, (std::vector<std::string>{"%s %d %n 100%"}));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].rfind("https://example.org/", 0), 0u);
}

TEST_F(ScriptHostTest, ADialogShownWhileAQuitReminderIsVisibleIsHiddenAtOnce) {
    CHUDDialog* reminder = new CHUDDialog(nullptr, 28, HUD_RECT(0, 0, 50, 50));
    CHUDDialog* other = new CHUDDialog(nullptr, 40, HUD_RECT(0, 0, 50, 50));
    for (CHUDDialog* d : {reminder, other}) {
        screen->AddDialog(d);
        d->SetLoaded(1);
        CHUDInterface_Instance().BindDialogHandlers(d);
    }
    // Both are hidden before the links are set, so these hidings are not recorded.
    reminder->Show(0);
    other->Show(0);
    std::vector<std::string> events;
    CHUDShellLinks links;
    // The reminder itself is exempt; otherwise it would hold itself back as soon as it became
    // visible.
    links.isHeldByQuitDialog = [&](CHUDWindow* shown) { return shown != reminder && reminder->IsVisible(); };
    links.guideEvent = [&](int type, int id, const char* text) {
        events.push_back(std::to_string(type) + ":" + std::to_string(id) + ":" + text);
    };
    links.sideWindowShown = [&](CHUDWindow* w) { events.push_back("side shown " + std::to_string(w->GetID())); };
    links.sideWindowHidden = [&](CHUDWindow* w) { events.push_back("side hidden " + std::to_string(w->GetID())); };
    CHUDInterface_Instance().SetShellLinks(links);

    other->Show(1);
    EXPECT_TRUE(other->IsVisible());
    reminder->Show(1);
    events.clear();
    // Hides the dialog so that the next Show is a real change from hidden to visible, and the
    // events of this step are thrown away.
    other->Show(0);
    events.clear();
    other->Show(1);
    EXPECT_FALSE(other->IsVisible());
    // Hidden again in the same call: only the hide notices of that hiding, no show notice.
    EXPECT_EQ(events, (std::vector<std::string>{"20:40:0", "side hidden 40"}));
    CHUDInterface_Instance().SetShellLinks(CHUDShellLinks());
}

} // namespace

namespace {

TEST_F(ScriptHostTest, TheInterfaceIsTheDialogsHost) {
    std::vector<std::string> events;
    CHUDShellLinks links;
    // The rule goes by dialog id: 13 is barred and 14 is not.
    links.isDialogBlockedByRule = [](int id) { return id == 13; };
    links.sideWindowRaised = [&](CHUDWindow* w) { events.push_back("raised " + std::to_string(w->GetID())); };
    links.sideWindowShown = [&](CHUDWindow* w) { events.push_back("shown " + std::to_string(w->GetID())); };
    links.guideEvent = [&](int, int id, const char* text) {
        events.push_back("guide " + std::to_string(id) + text);
    };
    CHUDInterface& hud = CHUDInterface_Instance();
    hud.SetShellLinks(links);
    CHUDDialog* blocked = new CHUDDialog(nullptr, 13, HUD_RECT(0, 0, 50, 50));
    CHUDDialog* open = new CHUDDialog(nullptr, 14, HUD_RECT(0, 0, 50, 50));
    for (CHUDDialog* d : {blocked, open}) {
        screen->AddDialog(d);
        d->Show(0);
        d->SetLoaded(1);
    }
    blocked->Show(1);
    EXPECT_FALSE(blocked->IsVisible()) << "a rule bars it";
    open->Show(1);
    EXPECT_TRUE(open->IsVisible());
    // The barred dialog was not even raised. The dialogs give no shown or guide notice here, where
    // BindDialogHandlers is not called.
    EXPECT_EQ(events, (std::vector<std::string>{"raised 14"}));

    // Panels and close buttons.
    events.clear();
    auto* panel = new CHUDPanel(open, 5, HUD_RECT());
    panel->BindNativeEvent(&hud, HUDEvent::PanelShow, &CHUDInterface::OnPanelShown);
    panel->SetLoaded(1);
    panel->Show(0);
    panel->Show(1);
    // Id 5 and text 1 are joined without a separator, hence "guide 51". Hiding the panel just
    // before recorded nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"guide 51", "shown 5"}));
    auto* close = new CHUDButton(panel, 1, HUD_RECT());
    // The button sits in the panel and the panel in the dialog. The handler looks past the panel
    // and hides the dialog itself.
    close->BindNativeEvent(&hud, HUDEvent::Click, &CHUDInterface::HideOwnerDialog);
    close->Click();
    EXPECT_FALSE(open->IsVisible());
    hud.SetShellLinks(CHUDShellLinks());
}

} // namespace
