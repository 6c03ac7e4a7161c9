// The world screen with the bag and the storage filled from scripted server messages, and helpers that
// read what the client sent and click as the player would.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "GuiInterfaces/items/DlgPackage.h"
#include "GuiInterfaces/items/DlgStorage.h"
#include "game/slots/HUDSlot.h"
#include "datalayer/PayloadCodec.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDInputBox.h"
#include "hudlib/HUDMessageBox.h"
#include "shell/DataLayer.h"
#include "shell/EngineInterfaces.h"

namespace shelltest {

class BagFixture : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        host::Scenario::SetItemWriter(&DataLayerWriteItemField);
    }
    void TearDown() override {
        if (engine_) DataLayer_Instance().Unsubscribe(196, this);
        DialogFixture::TearDown();
        host::Scenario::SetItemWriter(nullptr);
    }

    // In the world, logged in as character 77, with the bag's and the storage's first slots opened.
    void StartWithBag(int bagSlots, const std::vector<std::string>& bagItems, int storageSlots = 0,
                      const std::vector<std::string>& storageItems = {}) {
        StartInWorld();
        DataLayer_Instance().Subscribe(196, NewDataLayerMessageHandler(this, &BagFixture::OnPrompt));
        Game(3, {"u16:1", "u32:77", "str:Hero", "str:", "str:", "str:"});
        Container(2, bagSlots, bagItems);
        if (storageSlots) Container(4, storageSlots, storageItems);
        Frames(2);
        ASSERT_NE(g_pDlgPackage, nullptr);
        ASSERT_TRUE(g_pDlgPackage->IsLoaded());
        ASSERT_NE(g_pDlgStorage, nullptr);
        ASSERT_TRUE(g_pDlgStorage->IsLoaded());
    }
    // Message 259: `slots` opened slots; items[i] ("id=...,count=...") fills slot i ("" leaves it empty).
    void Container(int container, int slots, const std::vector<std::string>& items) {
        std::vector<std::string> fields = {"u32:" + std::to_string(container), "u16:" + std::to_string(slots)};
        for (int i = 0; i < slots; ++i) {
            const std::string item = i < static_cast<int>(items.size()) ? items[i] : "";
            fields.push_back("item:" + (item.empty() ? std::string("id=0") : item));
        }
        Game(259, fields);
    }

    // The 32-bit fields of the game messages of that id sent from the index on.
    std::vector<std::vector<std::int32_t>> SentFields(std::uint32_t id, std::size_t from = 0) const {
        std::vector<std::vector<std::int32_t>> out;
        const auto& sent = engine_->Sent();
        for (std::size_t i = from; i < sent.size(); ++i) {
            if (sent[i].engineClass != 6 || sent[i].gameId != id) continue;
            std::vector<std::int32_t> fields;
            for (std::size_t b = 8; b + 4 <= sent[i].bytes.size(); b += 4)
                fields.push_back(static_cast<std::int32_t>(sent[i].bytes[b] | sent[i].bytes[b + 1] << 8 |
                                                           sent[i].bytes[b + 2] << 16 |
                                                           static_cast<std::uint32_t>(sent[i].bytes[b + 3]) << 24));
            out.push_back(fields);
        }
        return out;
    }

    // A left click at the window's centre, as the mouse would give it.
    static void ClickOn(CHUDWindow* window) {
        const HUD_RECT r = window->GetScreenRect();
        ClickAt(HUD_POSITION(r.pos.x + r.size.width / 2, r.pos.y + r.size.height / 2));
    }
    static void ClickAt(const HUD_POSITION& point) {
        CHUDInput_Instance().OnLeftButtonDown(point);
        CHUDInput_Instance().OnLeftButtonUp(point);
    }
    static void RightClickOn(CHUDWindow* window) {
        const HUD_RECT r = window->GetScreenRect();
        const HUD_POSITION point(r.pos.x + r.size.width / 2, r.pos.y + r.size.height / 2);
        CHUDInput_Instance().OnRightButtonDown(point);
        CHUDInput_Instance().OnRightButtonUp(point);
    }
    // A point of the screen where no window is.
    static HUD_POSITION EmptySpot() {
        CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen();
        for (int y = 10; y < 760; y += 25)
            for (int x = 10; x < 1020; x += 25) {
                HUD_POSITION local;
                if (screen && !screen->WindowFromPoint(HUD_POSITION(x, y), local)) return HUD_POSITION(x, y);
            }
        ADD_FAILURE() << "no empty spot on the screen";
        return HUD_POSITION();
    }
    // The modal box on top, or null.
    template <class T = CHUDMessageBox>
    static T* TopBox() {
        CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen();
        return screen && !screen->GetModalStack().empty() ? dynamic_cast<T*>(screen->GetModalStack().back()) : nullptr;
    }
    static HUDSlot* BagSlot(int index) { return g_pDlgPackage->FindSlotByIndex(index); }
    // Ends an input box as the player would for a result: its OK or Cancel button, or closing it.
    static void AnswerBox(CHUDInputBox* box, int result) {
        if (result == CHUDInputBox::kResultOK)
            box->GetOKButton()->Click();
        else if (result == CHUDInputBox::kResultCancel)
            box->GetCancelButton()->Click();
        else
            box->Close();
    }

    // Bottom prompts shown from now until the next frames ran.
    std::vector<std::string> PromptsAfter(int frames = 1) {
        Frames(frames);
        std::vector<std::string> out;
        out.swap(prompts_);
        return out;
    }

private:
    int OnPrompt(std::uint32_t, engine::MessageReader* r) {
        const engine::HSTRING str = r->TakeEngineString();
        prompts_.push_back(g_pLTClient->EngineStringText(str));
        g_pLTClient->ReleaseEngineString(str);
        return 1;
    }

    std::vector<std::string> prompts_;
};

} // namespace shelltest
