// The prompt dialogs of the world screen made from the sample client's layouts on a 1024 x 768 HUD: a
// stepped millisecond clock that also drives the HUD's time, the host's engine strings, and the data layer
// loaded from a scratch "Data" folder. Game messages go straight to the message bus.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/HudFixture.h"
#include "datalayer/DataLog.h"
#include "datalayer/FolderDataHost.h"
#include "datalayer/GameData.h"
#include "GuiInterfaces/chat/ChatManager.h"
#include "game/richtext/HUDRichLabelReader.h"
#include "GuiInterfaces/maps/HUDMapReader.h"
#include "game/screens/CHUDModelPictureReader.h"
#include "game/screens/CreateScreenDialog.h"
#include "host/BitMessage.h"
#include "host/EngineHost.h"
#include "host/HostServer.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDWidgetFactory.h"
#include "platform/Clock.h"
#include "services/timers/IntervalTimerList.h"
#include "shell/DataLayer.h"
#include "shell/EngineInterfaces.h"

// Keeps the loop-backs until the test delivers them to the message bus.
class CapturingServer : public host::HostServer {
public:
    using host::HostServer::HostServer;
    engine::LTRESULT LoopMessageToClient(engine::MessageReader* message, engine::HOBJECT, std::uint32_t) override {
        if (!message) return engine::LT_INVALIDPARAMS;
        message->AddRef();
        queued_.push_back(message);
        return engine::LT_OK;
    }
    // Delivers the queued game messages; answers how many there were.
    std::size_t Pump() {
        std::vector<engine::MessageReader*> batch;
        batch.swap(queued_);
        for (engine::MessageReader* message : batch) {
            message->Seek(0);
            if (message->TakeBits(32) == 7) DataLayer_Instance().Dispatch(message->TakeBits(32), message);
            message->Release();
        }
        return batch.size();
    }
    ~CapturingServer() {
        for (engine::MessageReader* message : queued_) message->Release();
    }

private:
    std::vector<engine::MessageReader*> queued_;
};

class PromptsFixture : public HudFixture {
protected:
    PromptsFixture() : clock_(500000), scoped_(clock_) {}

    void SetUp() override {
        HudFixture::SetUp();
        std::filesystem::copy(std::string(ZOR_SOURCE_DIR) + "/sample/client/HUD", folder_.File("HUD"),
                              std::filesystem::copy_options::recursive);
        ASSERT_TRUE(CHUDRes_Instance().LoadResFile("HUD\\HUDRes.xml"));
        ASSERT_EQ(CHUDRes_Instance().InitRes(), 1);
        CHUDManager_Instance().SetHUDFolder("HUD\\");
        CHUDEngineHooks hooks;
        hooks.isQuitRequested = [this] { return NextFrame(); };
        hooks.isKeyDown = [](int) { return false; };
        hooks.engineTime = [this] { return hudTime_; };
        CHUDManager_Instance().SetEngineHooks(hooks);
        static const bool kReaderAdded = CHUDWidgetFactory_Instance().AddReader(new HUDRichLabelReader()) != 0;
        (void)kReaderAdded;
        // The portrait's layout holds a model picture.
        static const bool kPictureReaderAdded = CHUDWidgetFactory_Instance().AddReader(new CHUDModelPictureReader()) != 0;
        (void)kPictureReaderAdded;
        static const bool kMapReaderAdded = CHUDWidgetFactory_Instance().AddReader(new HUDMapReader()) != 0;
        (void)kMapReaderAdded;

        host::HostOptions options;
        options.echo = false;
        options.clientFolder = folder_.Path();
        engine_ = std::make_unique<host::EngineHost>(options);
        g_pLTClient = static_cast<engine::ILTClient*>(engine_->Master().Find("ILTClient.Default"));
        g_pLTCommon = static_cast<engine::ILTCommon*>(engine_->Master().Find("ILTCommon.Client"));
        server_ = std::make_unique<CapturingServer>(*engine_);
        g_pLTServer = server_.get();

        screen_ = AddScreen(2, "ScreenWorld");
        CHUDInput_Instance().SetActiveScreen(2);
        ChatManager::Instance().ClearLines();
    }

    void TearDown() override {
        CHUDInput_Instance().DeleteScreens();
        FreeDataTemplate();
        DataLayerSetLogSink(nullptr, nullptr);
        IntervalTimerList::Instance().Clear();
        ChatManager::Instance().ClearLines();
        g_pLTClient = nullptr;
        g_pLTServer = nullptr;
        g_pLTCommon = nullptr;
        server_.reset();
        engine_.reset();
        HudFixture::TearDown();
    }

    // The data layer with these rows of "Data\Bulletin.xds" (the other kinds stay empty).
    void LoadBulletins(const std::string& rows) {
        DataLayerSetLogSink([](const char*, void*) {}, nullptr); // the other kinds are missing on purpose
        WriteFile("Data/Bulletin.xds",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xds kind=\"Bulletin\">\n" + rows + "</xds>\n");
        InitDataTemplateWithHost(".xds", std::make_shared<datalayer::FolderDataHost>(folder_.Path()));
    }

    template <class T>
    T* Make(const char* layout) {
        T* dialog = CreateScreenDialog<T>(layout, screen_);
        EXPECT_NE(dialog, nullptr) << layout;
        return dialog;
    }

    // Delivers a game message (the payload without the id) to its subscribers.
    static void Dispatch(std::uint32_t id, const std::function<void(engine::MessageWriter&)>& fill = {}) {
        engine::MessageWriter* writer = host::NewMessageWriter();
        if (fill) fill(*writer);
        engine::MessageReader* reader = writer->ToReader();
        DataLayer_Instance().Dispatch(id, reader);
        reader->Release();
        writer->Release();
    }

    // A system bulletin: colour style, sound, flags, text, extra value.
    static void SystemBulletin(std::int32_t flags, const std::string& text, std::int32_t extra = 0,
                               std::int32_t colourStyle = 10000) {
        Dispatch(308, [&](engine::MessageWriter& w) {
            w.PutBits(static_cast<std::uint32_t>(colourStyle), 32);
            w.PutBits(static_cast<std::uint32_t>(-1), 32);
            w.PutBits(static_cast<std::uint32_t>(flags), 32);
            w.PutText(text.c_str());
            w.PutBits(static_cast<std::uint32_t>(extra), 32);
        });
    }

    // A prompt with an engine string (196 bottom prompt, 197 middle prompt).
    static void EnginePrompt(std::uint32_t id, const std::string& text, std::int32_t colourStyle = -1) {
        const engine::HSTRING str = g_pLTServer->MakeEngineString(text.c_str());
        Dispatch(id, [&](engine::MessageWriter& w) {
            w.PutEngineString(str);
            w.PutBits(static_cast<std::uint32_t>(colourStyle), 32);
            w.PutBits(static_cast<std::uint32_t>(-1), 32);
        });
        g_pLTServer->ReleaseEngineString(str);
    }

    // Moves the clock (and the HUD's time) on and runs one pass of the frame timers.
    void Advance(std::uint32_t ms) {
        clock_.Advance(ms);
        hudTime_ += static_cast<float>(ms) / 1000.0f;
        IntervalTimerList::Instance().TickAll();
    }

    platform::SteppedClock clock_;
    platform::ScopedClock scoped_;
    float hudTime_ = 1.0f;
    std::unique_ptr<host::EngineHost> engine_;
    std::unique_ptr<CapturingServer> server_;
    CHUDDesktop* screen_ = nullptr;
};
