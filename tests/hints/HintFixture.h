// The item tooltip tests' world: the HUD resources of the rich-text tests (fonts for laying documents out),
// the data templates of tests/hints/fixture, a string table whose texts echo their key and arguments, a
// local player and helpers to wear items and to read a tooltip's lines back.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/HudFixture.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CMakeItemSpec.h"
#include "datalayer/CMakeMaterialSpec.h"
#include "datalayer/CReputationSpec.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CSpellSpec.h"
#include "datalayer/CStallSpec.h"
#include "datalayer/CTitelSpec.h"
#include "datalayer/FolderDataHost.h"
#include "datalayer/GameData.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/PayloadCodec.h"
#include "datalayer/PlayerRecord.h"
#include "engine/LTMessage.h"
#include "host/BitMessage.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDStringTable.h"

class HintFixture : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        CopyFixture();
        const std::string src = ZOR_SOURCE_DIR;
        for (const char* dir : {"/tests/richtext/fixture", "/tests/hints/fixture"})
            std::filesystem::copy(
                src + dir, PathOf(""),
                std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        if (!CHUDRes_Instance().IsInitialised()) {
            ASSERT_TRUE(CHUDRes_Instance().LoadResFile("HUD\\HUDRes.xml"));
            ASSERT_EQ(CHUDRes_Instance().InitRes(), 1);
        }
        static const bool echoLoaded = [&] {
            std::ifstream in(src + "/tests/hints/fixture/HUD/HintStrings.xml");
            std::stringstream text;
            text << in.rdbuf();
            return HUDStringTable::Instance().LoadFromText(text.str()) != 0;
        }();
        ASSERT_TRUE(echoLoaded);
        InitDataTemplateWithHost(
            ".xds", std::make_shared<datalayer::FolderDataHost>(PathOf(""), [] { return host::NewMessageWriter(); }));
    }
    void TearDown() override {
        FreeDataTemplate();
        HudFixture::TearDown();
    }

    // Logs a local character in: profession, sex (2 female), level, spirit.
    void Login(int profession = 1, int sex = 1, int level = 30, int spirit = 50, int tussleRank = 0) {
        PlayerRecord p;
        p.SetAttr(PlayerRecord::kCharacterId, 77);
        p.SetAttr(PlayerRecord::kProfession, profession);
        p.SetAttr(PlayerRecord::kSex, sex);
        p.SetAttr(PlayerRecord::kLevel, level);
        p.SetAttr(PlayerRecord::kSpirit, spirit);
        p.SetAttr(90, tussleRank);
        p.name = "Tester";
        Apply(datalayer::msg::kPlayerLogin,
              [&](engine::MessageWriter& w) { datalayer::PayloadCodec::WritePlayerBody(w, p, 340); });
    }

    // Fills the equipment container with these records.
    void Wear(const std::vector<ItemInstanceRecord>& items) {
        Apply(datalayer::msg::kItemContainerUpdate, [&](engine::MessageWriter& w) {
            w.PutBits(CItemDAO::kEquipment, 32);
            w.PutBits(static_cast<std::uint32_t>(items.size()), 16);
            for (const ItemInstanceRecord& item : items) datalayer::PayloadCodec::WriteItem(w, item);
        });
    }

    static ItemInstanceRecord Piece(std::int32_t templateId, float durability) {
        ItemInstanceRecord r;
        r.templateId = templateId;
        r.durability = durability;
        return r;
    }

    void Apply(std::uint32_t id, const std::function<void(engine::MessageWriter&)>& fill) {
        engine::MessageWriter* w = host::NewMessageWriter();
        fill(*w);
        engine::MessageReader* r = w->ToReader();
        DataLayerApply(id, r);
        r->Release();
        w->Release();
    }

    // One label per paragraph: the text of its first String element up to the first '(' (the echoed key),
    // or "img", "spr" or "timer" for a paragraph that starts with that element, "" for an empty one.
    static std::vector<std::string> Labels(const std::string& markup) {
        std::vector<std::string> out;
        std::size_t at = 0;
        const std::string open = "<Paragraph>";
        while ((at = markup.find(open, at)) != std::string::npos) {
            at += open.size();
            const std::size_t end = markup.find("</Paragraph>", at);
            const std::string body = markup.substr(at, end - at);
            std::string label;
            if (body.rfind("<Image", 0) == 0)
                label = "img";
            else if (body.rfind("<Sprite", 0) == 0)
                label = "spr";
            else if (body.rfind("<Timer", 0) == 0)
                label = "timer";
            else if (body.rfind("<String", 0) == 0) {
                const std::size_t gt = body.find('>');
                const std::size_t close = body.find("</String>");
                label = body.substr(gt + 1, close - gt - 1);
                label = label.substr(0, label.find('('));
            }
            out.push_back(label);
            at = end;
        }
        return out;
    }
};
