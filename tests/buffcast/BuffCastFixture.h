// The buff bar, the casting bar and the rolling middle prompt made from the sample client's layouts, with
// a scratch data folder and a logged-in local character (id 77). Game messages go through the data
// layer's intake first and then to the message bus, as the shell hands them on.
#pragma once

#include <string>
#include <vector>

#include "datalayer/BuffInstance.h"
#include "datalayer/PayloadCodec.h"
#include "datalayer/PlayerRecord.h"
#include "GuiInterfaces/slots/HUDSlotReader.h"
#include "prompts/PromptsFixture.h"

class BuffCastFixture : public PromptsFixture {
protected:
    static constexpr std::uint32_t kLocalId = 77;

    void SetUp() override {
        PromptsFixture::SetUp();
        static const bool kSlotReader = CHUDWidgetFactory_Instance().AddReader(new HUDSlotReader()) != 0;
        (void)kSlotReader;
        CHUDEngineHooks hooks = CHUDManager_Instance().GetEngineHooks();
        hooks.debugPrint = [this](const char* line) { console_.emplace_back(line); };
        CHUDManager_Instance().SetEngineHooks(hooks);
    }

    // The data layer with these tables ("Data\<kind>.xds" rows by kind); the others stay empty.
    void LoadData(const std::vector<std::pair<std::string, std::string>>& tables) {
        DataLayerSetLogSink([](const char*, void*) {}, nullptr);
        for (const auto& [kind, rows] : tables)
            WriteFile("Data/" + kind + ".xds", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xds kind=\"" + kind +
                                                   "\">\n" + rows + "</xds>\n");
        InitDataTemplateWithHost(".xds", std::make_shared<datalayer::FolderDataHost>(folder_.Path()));
    }

    // The message through the data layer, then to its subscribers.
    static void Deliver(std::uint32_t id, const std::function<void(engine::MessageWriter&)>& fill = {}) {
        engine::MessageWriter* writer = host::NewMessageWriter();
        if (fill) fill(*writer);
        engine::MessageReader* reader = writer->ToReader();
        DataLayerApply(id, reader);
        reader->Seek(0);
        DataLayer_Instance().Dispatch(id, reader);
        reader->Release();
        writer->Release();
    }

    static void Login() {
        PlayerRecord player;
        player.SetAttr(PlayerRecord::kCharacterId, static_cast<std::int32_t>(kLocalId));
        player.name = "Tester";
        Deliver(3, [&](engine::MessageWriter& w) { datalayer::PayloadCodec::WritePlayerBody(w, player, 340); });
    }

    struct Buff {
        std::int32_t id;
        std::int32_t remaining = 0;
        std::uint8_t timed = 0;
    };

    static void WriteBuff(engine::MessageWriter& w, const Buff& buff) {
        w.PutBits(static_cast<std::uint32_t>(buff.id), 32);
        w.PutBits(static_cast<std::uint32_t>(buff.remaining), 32);
        w.PutBits(buff.timed, 8);
        w.PutBits(1, 32);
        for (int i = 0; i < 5; ++i) w.PutBits(0, 32);
    }

    // The whole buff list of an object (340).
    static void SendBuffs(std::uint64_t objectId, const std::vector<Buff>& buffs) {
        Deliver(340, [&](engine::MessageWriter& w) {
            w.PutBits64(objectId, 64);
            w.PutBits(static_cast<std::uint32_t>(buffs.size()), 16);
            for (const Buff& buff : buffs) WriteBuff(w, buff);
        });
    }

    // Game message ids (class 6) sent since the last call, with their payload after the id.
    std::vector<host::SentMessage> TakeSent() {
        const auto& sent = engine_->Sent();
        std::vector<host::SentMessage> out(sent.begin() + static_cast<std::ptrdiff_t>(sentSeen_), sent.end());
        sentSeen_ = sent.size();
        return out;
    }

    std::vector<std::uint32_t> TakeSentIds() {
        std::vector<std::uint32_t> ids;
        for (const host::SentMessage& m : TakeSent())
            if (m.engineClass == 6) ids.push_back(m.gameId);
        return ids;
    }

    std::size_t sentSeen_ = 0;
    std::vector<std::string> console_;
};
