// The shell in the world on a stepped clock, with a logged-in local character, the bottom prompts it
// shows, the messages it sends (as bytes to compare with a message written here) and helpers that put
// records into the data layer through its message intake.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "datalayer/GameData.h"
#include "datalayer/PayloadCodec.h"
#include "dialogs/DialogFixture.h"
#include "engine/ILTClient.h"
#include "host/BitMessage.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDMessageBox.h"
#include "shell/DataLayer.h"
#include "shell/DataLayerMessageHandler.h"
#include "shell/EngineInterfaces.h"

namespace invitetest {

// One line of plain text as chat markup.
inline std::string Markup(const std::string& text) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Content><Paragraph><String>" + text +
           "</String></Paragraph></Content>";
}

constexpr std::uint32_t kLocalId = 7001;

// Bytes of a message written with the fields (the engine class and id included).
inline std::vector<std::uint8_t> Bytes(const std::function<void(engine::MessageWriter&)>& fill) {
    engine::MessageWriter* w = host::NewMessageWriter();
    fill(*w);
    engine::MessageReader* r = w->ToReader();
    std::vector<std::uint8_t> bytes = host::MessageBytes(*r);
    r->Release();
    w->Release();
    return bytes;
}

class InviteFixture : public shelltest::DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        StartInWorld();
        DataLayer_Instance().Subscribe(196, NewDataLayerMessageHandler(this, &InviteFixture::OnPrompt));
        local.attr[PlayerRecord::kCharacterId] = kLocalId;
        local.attr[PlayerRecord::kLevel] = 40;
        local.name = "本人";
        Login();
    }
    void TearDown() override {
        if (engine_) DataLayer_Instance().Unsubscribe(196, this);
        DialogFixture::TearDown();
    }

    // A game message from the server with the payload, delivered at the next frame.
    void Deliver(std::uint32_t id, const std::function<void(engine::MessageWriter&)>& payload = {}) {
        engine::MessageWriter* w = host::NewMessageWriter();
        w->PutBits(7, 32);
        w->PutBits(id, 32);
        if (payload) payload(*w);
        engine::MessageReader* r = w->ToReader();
        engine_->QueueToClient(r);
        r->Release();
        w->Release();
        Frames(1);
    }
    void Login() {
        Deliver(3, [&](engine::MessageWriter& w) { datalayer::PayloadCodec::WritePlayerBody(w, local, 400); });
    }
    void SetAttr(int attr, std::int32_t value) {
        local.attr[attr] = value;
        Deliver(776, [&](engine::MessageWriter& w) {
            w.PutBits(1, 16);
            w.PutBits(static_cast<std::uint32_t>(attr), 16);
            w.PutBits(static_cast<std::uint32_t>(value), 32);
        });
    }
    // The local character's buffs (ids of spell effects).
    void SetLocalBuffs(const std::vector<std::int32_t>& buffs) {
        Deliver(340, [&](engine::MessageWriter& w) {
            w.PutBits64(kLocalId, 64);
            w.PutBits(static_cast<std::uint32_t>(buffs.size()), 16);
            for (std::int32_t id : buffs) {
                w.PutBits(static_cast<std::uint32_t>(id), 32);
                w.PutBits(60, 32);
                w.PutBits(0, 8);
                w.PutBits(1, 32);
                for (int i = 0; i < 5; ++i) w.PutBits(0, 32);
            }
        });
    }
    void PutItem(int container, const ItemInstanceRecord& item) {
        Deliver(258, [&](engine::MessageWriter& w) {
            w.PutBits(static_cast<std::uint32_t>(container), 32);
            w.PutBits(item.slot, 32);
            w.PutBits(1, 1);
            datalayer::PayloadCodec::WriteItem(w, item);
        });
    }

    // The game messages (class 6) and casts (class 10) sent to the server from the index on; the camera's
    // own reports of every frame are left out.
    std::vector<host::SentMessage> SentFrom(std::size_t from) const {
        const auto& sent = engine_->Sent();
        std::vector<host::SentMessage> out;
        for (std::size_t i = from; i < sent.size(); ++i)
            if (sent[i].engineClass == 6 || sent[i].engineClass == 10) out.push_back(sent[i]);
        return out;
    }
    // Bottom prompts shown from now until the next frames ran.
    std::vector<std::string> PromptsAfter(int frames = 1) {
        Frames(frames);
        std::vector<std::string> out;
        out.swap(prompts);
        return out;
    }

    // Answers the modal message boxes to come, one key each in order ('Y' or Enter: the first button,
    // 'N' the second, 0: the box's run is ended from outside), keeping their texts in boxTexts.
    void AnswerBoxes(std::vector<std::uint32_t> keys) {
        boxKeys_ = std::move(keys);
        boxTexts.clear();
        engine_->SetFrameHook([this](std::uint64_t) {
            CHUDDesktop* screen = Active();
            if (!screen || screen->GetModalStack().empty()) return;
            auto* box = dynamic_cast<CHUDMessageBox*>(screen->GetModalStack().back());
            bool answered = false;
            if (!box || !box->IsVisible() || (box->GetPropDynamic().GetBool("TestAnswered", answered) && answered))
                return;
            box->GetPropDynamic().SetBool("TestAnswered", true);
            boxTexts.push_back(box->GetLabel()->GetCaption());
            const std::uint32_t key = boxTexts.size() <= boxKeys_.size() ? boxKeys_[boxTexts.size() - 1] : 0;
            if (key == 0)
                screen->CancelModals();
            else
                Press(key);
        });
    }

    PlayerRecord local;
    std::vector<std::string> prompts;
    std::vector<std::wstring> boxTexts;

private:
    std::vector<std::uint32_t> boxKeys_;

    int OnPrompt(std::uint32_t, engine::MessageReader* r) {
        const engine::HSTRING str = r->TakeEngineString();
        prompts.push_back(g_pLTClient->EngineStringText(str));
        g_pLTClient->ReleaseEngineString(str);
        return 1;
    }
};

} // namespace invitetest
