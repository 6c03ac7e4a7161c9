// The gang storage in the world: the local member of gang 5 with a post, a devotion and gang right 1 or
// not, the storage's header, areas, counts and logs sent through the data layer's intake, and the
// requests the storage windows send, written here as bytes to compare.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GuiInterfaces/common/DlgMoneyInputBox.h"
#include "GuiInterfaces/gang/DlgGangStorage.h"
#include "GuiInterfaces/gang/PnlGangStorageArea.h"
#include "GuiInterfaces/gang/PnlGangStorage_.h"
#include "datalayer/GangStorageRecords.h"
#include "gang/GangFixture.h"

namespace gangtest {

struct StoredItem {
    std::int32_t templateId;
    std::uint8_t slot;
};

class GangStorageFixture : public GangFixture {
protected:
    using Rights = std::vector<GangStorageRight>; // by post 0..6

    // The member: gang 5, `post`, `devotion`, gang right 1 when `right1`.
    void SendMember(std::int32_t post, std::int32_t devotion, bool right1) {
        SetAttr(PlayerRecord::kGangId, static_cast<std::int32_t>(kGangId));
        SetAttr(PlayerRecord::kGangPost, post);
        SetAttr(PlayerRecord::kGangDevotion, devotion);
        Deliver(552, [&](engine::MessageWriter& w) {
            w.PutBits(1, 8);
            w.PutBits(kGangId, 32);
            w.PutText("天下会");
            for (std::uint32_t v : {2u, 100000u, 50u}) w.PutBits(v, 32);
        });
        Deliver(809, [&](engine::MessageWriter& w) { w.PutBits(right1 ? 2u : 0u, 32); });
    }
    static Rights AllRights(std::int32_t devotion, std::int32_t quota) {
        return Rights(7, GangStorageRight{devotion, quota});
    }
    static void PutRights(engine::MessageWriter& w, const Rights& rights) {
        for (const GangStorageRight& r : rights) {
            w.PutBits(static_cast<std::uint32_t>(r.minDevotion), 32);
            w.PutBits(static_cast<std::uint32_t>(r.quota), 32);
        }
    }
    void SendHeader(std::uint32_t balance, std::uint32_t pages, std::uint32_t openAreas, const Rights& bank) {
        Deliver(576, [&](engine::MessageWriter& w) {
            w.PutBits(balance, 32);
            w.PutBits(pages, 8);
            w.PutBits(openAreas, 16);
            PutRights(w, bank);
        });
    }
    void SendArea(std::uint16_t key, const std::string& title, const Rights& rights,
                  const std::vector<StoredItem>& items) {
        Deliver(577, [&](engine::MessageWriter& w) {
            w.PutBits(key, 16);
            w.PutText(title.c_str());
            PutRights(w, rights);
            w.PutBits(static_cast<std::uint32_t>(items.size()), 16);
            for (const StoredItem& s : items) {
                ItemInstanceRecord item;
                item.templateId = s.templateId;
                item.count = 1;
                item.slot = s.slot;
                datalayer::PayloadCodec::WriteItem(w, item);
                w.PutBits(0, 8);
            }
        });
    }
    void SendTaken(std::int64_t money, std::uint16_t key, std::int32_t items) {
        Deliver(581, [&](engine::MessageWriter& w) {
            w.PutBits64(static_cast<std::uint64_t>(money), 64);
            w.PutBits(1, 16);
            w.PutBits(key, 16);
            w.PutBits(static_cast<std::uint32_t>(items), 32);
        });
    }
    void SendTakeResult(std::uint16_t key, std::uint32_t slot, std::uint8_t result) {
        Deliver(591, [&](engine::MessageWriter& w) {
            w.PutBits(key, 16);
            w.PutBits(slot, 32);
            w.PutBits(result, 8);
        });
    }
    void ShowStorage() {
        Deliver(592, [](engine::MessageWriter& w) { w.PutBits(1, 32); });
    }

    // The bytes of a storage request (573) with the op, the key and the 32-bit values that follow.
    static std::vector<std::uint8_t> StorageRequest(std::uint32_t op, std::uint16_t key,
                                                    const std::vector<std::int32_t>& values = {}) {
        return ToServer(573, [&](engine::MessageWriter& w) {
            w.PutBits(op, 32);
            w.PutBits(key, 16);
            for (std::int32_t v : values) w.PutBits(static_cast<std::uint32_t>(v), 32);
        });
    }
    // The game messages sent from the index on, as bytes, without the GUI-control notices (213).
    std::vector<std::vector<std::uint8_t>> Requests(std::size_t from) const {
        std::vector<std::vector<std::uint8_t>> out;
        for (const auto& bytes : SentBytes(from))
            if (!(bytes.size() >= 8 && bytes[4] == 213 && bytes[5] == 0)) out.push_back(bytes);
        return out;
    }

    // Answers the next money box: 'Y' with the three unit texts typed, 'N' Cancel, 0 its run ended from
    // outside; its caption goes to boxTexts.
    void AnswerMoneyBox(std::uint32_t key, std::vector<std::wstring> units = {}) {
        boxTexts.clear();
        engine_->SetFrameHook([this, key, units](std::uint64_t) {
            CHUDDesktop* screen = Active();
            if (!screen || screen->GetModalStack().empty()) return;
            auto* box = dynamic_cast<DlgMoneyInputBox*>(screen->GetModalStack().back());
            bool answered = false;
            if (!box || !box->IsVisible() || (box->GetPropDynamic().GetBool("TestAnswered", answered) && answered))
                return;
            box->GetPropDynamic().SetBool("TestAnswered", true);
            boxTexts.push_back(box->GetCaption());
            for (std::size_t i = 0; i < units.size() && i < 3; ++i) box->GetField(static_cast<int>(i))->SetText(units[i]);
            if (key == 0)
                screen->CancelModals();
            else
                Click(key == 'Y' ? box->GetOkButton() : box->GetCancelButton());
        });
    }

    // Answers the next message box by its button: 0 OK or Yes, 2 Cancel, -1 its run ended from outside;
    // its text goes to boxTexts.
    void AnswerMessageBox(int button) {
        boxTexts.clear();
        engine_->SetFrameHook([this, button](std::uint64_t) {
            CHUDDesktop* screen = Active();
            if (!screen || screen->GetModalStack().empty()) return;
            auto* box = dynamic_cast<CHUDMessageBox*>(screen->GetModalStack().back());
            bool answered = false;
            if (!box || !box->IsVisible() || (box->GetPropDynamic().GetBool("TestAnswered", answered) && answered))
                return;
            box->GetPropDynamic().SetBool("TestAnswered", true);
            boxTexts.push_back(box->GetLabel()->GetCaption());
            if (button < 0)
                screen->CancelModals();
            else
                Click(box->GetButton(button));
        });
    }

    DlgGangStorage* Dlg() const { return g_pDlgGangStorage; }
    PnlGangStorage_* Page() const { return g_pPnlGangStorage; }
    PnlGangStorageArea* Area(int side) const { return Page()->GetArea(side); }
};

} // namespace gangtest
