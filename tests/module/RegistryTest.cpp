/*
 * Checks the interface database and the module's registry around it, with the module code linked
 * into the test instead of loaded from a file. Two tests drive a bare InterfaceDatabase with stub
 * implementations and holders to pin down version matching and the choice of the current
 * implementation. The others go through the module's globals: ModuleGlobals::Init, then attaching
 * to a host's master database, then ModuleGlobals::Term while that host still exists. Those
 * globals are shared by the process, so each Init needs its Term before the next test begins.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "host/EngineHost.h"
#include "host/HostInterfaces.h"
#include "shell/EngineInterfaces.h"
#include "shell/InterfaceDatabase.h"
#include "shell/InterfaceRegistry.h"
#include "shelltop/ModuleGlobals.h"
#include "shell/ModuleInterfaceHolder.h"

namespace {

// No client folder is set, because the tests here only attach and never call Start.
host::HostOptions QuietOptions() {
    host::HostOptions options;
    options.echo = false;
    options.width = 8;
    options.height = 8;
    return options;
}

// Keeps the pointer it is given, so the name must outlive the object; the tests pass literals. The
// class name matters to the database, which uses it to pick a successor after a removal.
struct Impl : engine::IBase {
    explicit Impl(const char* n) : name(n) {}
    const char* GetClassName() override { return name; }
    const char* name;
};

// Exposes p so that a test can see directly what the database last did: Set stores the current
// implementation, Clear empties it.
struct Holder : engine::InterfaceHolder {
    Holder(const char* n, std::uint32_t v) : engine::InterfaceHolder(n, v) {}
    void Clear() override { p = nullptr; }
    void Set(engine::IBase* i) override { p = i; }
    engine::IBase* Get() override { return p; }
    engine::IBase* p = nullptr;
};

TEST(Registry, AttachFillsEveryHolderAndIgnoresASecondMaster) {
    // Init has to come first: it sets up the local database that is queried next. The interface
    // pointers stay null until a master is attached.
    shell::ModuleGlobals::Init();
    // Before attach the module's own database answers.
    engine::InterfaceManager* local = shell::InterfaceDatabase_GetDatabase();
    EXPECT_EQ(local, shell::InterfaceRegistry::LocalDatabase());
    EXPECT_EQ(g_pLTClient, nullptr);
    {
        host::EngineHost engine(QuietOptions());
        ASSERT_TRUE(engine.AttachInProcess(&SetMasterDatabase));
        EXPECT_STREQ(engine.Shell()->GetClassName(), "CZorClientShell");
        // Both holders of the client and of the server interfaces are filled.
        EXPECT_NE(g_pLTClient, nullptr);
        // Two separate globals, each with a holder of its own, must end up with the same
        // implementation.
        EXPECT_EQ(g_pLTClient, g_pLTClientSecond);
        EXPECT_NE(g_pLTServer, nullptr);
        EXPECT_EQ(g_pLTServer, g_pLTServerSecond);
        EXPECT_EQ(engine.Master().HolderCount("ILTClient.Default"), 2u);
        EXPECT_EQ(shell::InterfaceDatabase_GetDatabase(), &engine.Master());
        // Once attached, the local database is gone and lookups go to the master.
        EXPECT_EQ(shell::InterfaceRegistry::LocalDatabase(), nullptr);

        // A second master (or the first again) changes nothing.
        host::EngineHost other(QuietOptions());
        SetMasterDatabase(&other.Master());
        SetMasterDatabase(nullptr);
        EXPECT_EQ(other.Master().HolderCount("ILTClient.Default"), 0u);
        EXPECT_EQ(shell::InterfaceDatabase_GetDatabase(), &engine.Master());

        // Attaching filled the journal too; clearing it leaves just the removals. They come to 16
        // entries, 14 holders and 2 implementations, with ILTClient.Default at indices 0 and 4 for
        // its two holders.
        engine.Master().ClearJournal();
        // Runs inside the host's scope because the holders and implementations take themselves out
        // of its master database.
        shell::ModuleGlobals::Term();
        // Torn down in reverse order of construction.
        const std::vector<std::string> expected = {
            "-holder ILTClient.Default",        "-holder ILTServer.Default",
            "-impl IClientShell.Default",       "-impl IInstanceHandleClient.Default",
            "-holder ILTClient.Default",        "-holder ILTTexInterface.Default",
            "-holder ILTFontManager.Default",   "-holder ILTVideoMgr.Default",
            "-holder ILTServer.Default",        "-holder ILTRenderMgr.Default",
            "-holder ILTWidgetManager.Default", "-holder ILTClientSoundMgr.Default",
            "-holder ILTDrawPrim.Default",      "-holder ILTModelClient.Default",
            "-holder ILTPhysics.Client",        "-holder ILTCommon.Client"};
        EXPECT_EQ(engine.Master().Journal(), expected);
        EXPECT_EQ(g_pLTClient, nullptr);
        EXPECT_EQ(engine.Master().Find("IClientShell.Default"), nullptr);
    }
    // Nothing may remain after Term, or the next Init would not start from an empty registry.
    EXPECT_EQ(shell::InterfaceRegistry::Root(), nullptr);
    EXPECT_EQ(shell::InterfaceRegistry::RefCount(), 0);
}

TEST(Registry, MismatchedVersionLeavesTheHolderEmptyAndKeepsTheFirstName) {
    shell::InterfaceDatabase db;
    Impl server("Srv"), client("Cli");
    db.AddImplementation(&server, "ILTServer.Default", 3);
    db.AddImplementation(&client, "ILTClient.Default", 5);
    // The last argument is the wanted version. 404 matches neither 3 nor 5, so h1 and h2 stay
    // empty, while ok asks for 3 and gets the server.
    Holder h1("ILTServer.Default", 404), h2("ILTClient.Default", 404), ok("ILTServer.Default", 3);
    db.AddHolder(&h1);
    db.AddHolder(&h2);
    db.AddHolder(&ok);
    EXPECT_EQ(h1.p, nullptr);
    EXPECT_EQ(h2.p, nullptr);
    EXPECT_EQ(ok.p, &server);
    // The later match by ok doesn't reset the flag, and the mismatch of h2 doesn't replace the
    // name recorded for h1.
    EXPECT_TRUE(db.HasMismatch());
    EXPECT_EQ(db.MismatchName(), "ILTServer.Default");
}

TEST(Registry, WithoutSelectorsTheNewestIsCurrentAndRemovalFallsBackByClassName) {
    shell::InterfaceDatabase db;
    Holder a("X.Default", 4), b("X.Default", 4);
    db.AddHolder(&a);
    db.AddHolder(&b);
    Impl middle("Middle"), first("Alpha"), last("Zulu");
    // Each row either adds or removes, and builds on the state left by the rows before it. After
    // Alpha is removed, Middle and Zulu remain; Middle wins by name although Zulu was added later.
    const struct {
        Impl* add;
        Impl* remove;
        Impl* expected;
    } steps[] = {
        {&middle, nullptr, &middle}, {&last, nullptr, &last},
        {&first, nullptr, &first},   // the newest, though its name sorts first
        {nullptr, &first, &middle},  // the lowest remaining class name
        {nullptr, &last, &middle},   // not current: nothing changes
        {nullptr, &last, &middle},   // not registered any more: nothing changes
        {nullptr, &middle, nullptr}, // the last one: every holder is cleared
    };
    for (const auto& step : steps) {
        if (step.add)
            db.AddImplementation(step.add, "X.Default", 4);
        else
            db.RemoveImplementation(step.remove, "X.Default");
        // Both holders are checked after every step, since a change of the current implementation
        // must reach all holders of the name.
        EXPECT_EQ(a.p, step.expected);
        EXPECT_EQ(b.p, step.expected);
    }
    db.RemoveHolder(&a);
    db.RemoveHolder(&b);
    EXPECT_TRUE(db.IsEmpty()); // the empty entry is dropped
}

TEST(Registry, CheckEngineInterfacesNamesTheFirstMissingOne) {
    // Each row leaves out some interfaces and gives the expected result, where 73 is
    // LT_NOTINITIALIZED, and the logged line. Draw primitives, textures and the server are not
    // checked, so omitting them still gives 0. With both video and physics missing, only physics
    // is named, as the check stops at its first failure.
    const struct {
        std::set<std::string> omit;
        engine::LTRESULT result;
        const char* message;
    } cases[] = {
        {{}, 0, nullptr},
        {{"ILTDrawPrim.Default", "ILTTexInterface.Default", "ILTServer.Default"}, 0, nullptr},
        {{"ILTCommon.Client"}, 73, "ILTCommon interface not properly initialized."},
        {{"ILTPhysics.Client"}, 73, "ILTPhysics interface not properly initialized."},
        {{"ILTModelClient.Default"}, 73, "ILTModelClient interface not properly initialized."},
        {{"ILTClientSoundMgr.Default"}, 73, "ILTSoundMgr interface not properly initialized."},
        {{"ILTFontManager.Default"}, 73, "ILTFontManager interface not properly initialized."},
        {{"ILTWidgetManager.Default"}, 73, "ILTWidgetManager interface not properly initialized."},
        {{"ILTRenderMgr.Default"}, 73, "ILTRenderMgr interface not properly initialized."},
        {{"ILTVideoMgr.Default"}, 73, "ILTVideoMgr interface not properly initialized."},
        {{"ILTVideoMgr.Default", "ILTPhysics.Client"}, 73, "ILTPhysics interface not properly initialized."},
        {{"ILTClient.Default"}, 73, nullptr}, // nothing to print through
    };
    for (const auto& c : cases) {
        // Each case gets a full Init, attach and Term, so that pointers filled for one row can't
        // hide an interface omitted in the next.
        shell::ModuleGlobals::Init();
        host::HostOptions options = QuietOptions();
        options.omitInterfaces = c.omit;
        {
            host::EngineHost engine(options);
            ASSERT_TRUE(engine.AttachInProcess(&SetMasterDatabase));
            EXPECT_EQ(shell::CheckEngineInterfaces(), c.result);
            const auto& log = engine.LogLines();
            if (c.message)
                EXPECT_NE(std::find(log.begin(), log.end(), c.message), log.end()) << c.message;
            else
                EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](const std::string& l) {
                    return l.find("not properly initialized") != std::string::npos;
                }));
            shell::ModuleGlobals::Term();
        }
    }
}

TEST(Registry, ResultNamesAndFatalShutdown) {
    // 3 and 33 are gaps between named codes and 94 lies just past LT_RETRY; all three must give
    // the placeholder text instead of a null pointer.
    const struct {
        engine::LTRESULT code;
        const char* name;
    } names[] = {{0, "LT_OK"},     {3, "<unknown LTRESULT>"}, {33, "<unknown LTRESULT>"}, {73, "LT_NOTINITIALIZED"},
                 {93, "LT_RETRY"}, {94, "<unknown LTRESULT>"}};
    for (const auto& n : names) EXPECT_STREQ(shell::LtResultName(n.code), n.name);

    shell::ModuleGlobals::Init();
    {
        host::EngineHost engine(QuietOptions());
        ASSERT_TRUE(engine.AttachInProcess(&SetMasterDatabase));
        // Taken before the call because code 0 must be a complete no-op: it is returned as it is,
        // with no log line and no quit request.
        const std::size_t linesBefore = engine.LogLines().size();
        EXPECT_EQ(shell::FatalShutdown(0, "ignored"), 0u);
        EXPECT_EQ(engine.LogLines().size(), linesBefore);
        EXPECT_FALSE(engine.QuitRequested());
        EXPECT_EQ(shell::FatalShutdown(1, "Program is out of date..."), 1u);
        EXPECT_TRUE(engine.QuitRequested());
        EXPECT_EQ(engine.StopMessage(), "Program is out of date...");
        const auto& log = engine.LogLines();
        ASSERT_GE(log.size(), 3u);
        // Code 1 is logged as separate entries for its name, the separator and the message, with
        // one more entry after them, hence the offsets 4, 3 and 2 from the end.
        EXPECT_EQ(log[log.size() - 4], "LT_ERROR");
        EXPECT_EQ(log[log.size() - 3], ": ");
        EXPECT_EQ(log[log.size() - 2], "Program is out of date...");
        // A null message falls back to a default text, and a second call replaces the stop message
        // although a quit was already requested.
        shell::FatalShutdown(2, nullptr);
        EXPECT_EQ(engine.StopMessage(), "Unknown error, shutting down ...");
        shell::ModuleGlobals::Term();
    }
}

} // namespace
