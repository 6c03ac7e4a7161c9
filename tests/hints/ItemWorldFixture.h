// The item world the hint and slot tests share: the HUD resources of the rich-text tests (fonts for laying
// documents out), the data templates of tests/hints/fixture and of any further fixture folders laid over
// them, a string table whose texts echo their key and arguments, the data layer on that folder, and
// helpers to log a character in and fill its containers.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/DataMessage.h"
#include "common/HudFixture.h"
#include "datalayer/FolderDataHost.h"
#include "datalayer/GameData.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/PayloadCodec.h"
#include "datalayer/PlayerRecord.h"
#include "host/BitMessage.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDStringTable.h"

class ItemWorldFixture : public HudFixture {
protected:
    // `moreFixtures`: folders below the source root copied over the hint fixture, in this order;
    // `moreStrings`: string tables below the source root loaded after the hint fixture's.
    explicit ItemWorldFixture(std::vector<std::string> moreFixtures = {}, std::vector<std::string> moreStrings = {})
        : moreFixtures_(std::move(moreFixtures)), moreStrings_(std::move(moreStrings)) {}

    void SetUp() override {
        HudFixture::SetUp();
        CopyFixture();
        const std::string src = ZOR_SOURCE_DIR;
        std::vector<std::string> folders = {"/tests/richtext/fixture", "/tests/hints/fixture"};
        folders.insert(folders.end(), moreFixtures_.begin(), moreFixtures_.end());
        for (const std::string& dir : folders)
            std::filesystem::copy(
                src + dir, PathOf(""),
                std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        // This fixture's own resources and string tables, whatever an earlier test of the process left:
        // the first text loaded for a key stays, and resources are loaded once.
        CHUDRes_Instance().TakeDown();
        ASSERT_TRUE(CHUDRes_Instance().LoadResFile("HUD\\HUDRes.xml"));
        ASSERT_EQ(CHUDRes_Instance().InitRes(), 1);
        std::vector<std::string> tables = {"/tests/hints/fixture/HUD/HintStrings.xml"};
        tables.insert(tables.end(), moreStrings_.begin(), moreStrings_.end());
        for (const std::string& table : tables) {
            std::ifstream in(src + table);
            std::stringstream text;
            text << in.rdbuf();
            ASSERT_NE(HUDStringTable::Instance().LoadFromText(text.str()), 0) << table;
        }
        InitDataTemplateWithHost(
            ".xds", std::make_shared<datalayer::FolderDataHost>(PathOf(""), [] { return host::NewMessageWriter(); }));
    }
    void TearDown() override {
        FreeDataTemplate();
        HudFixture::TearDown();
        // Echoing texts and these styles are not for the tests that follow.
        CHUDRes_Instance().TakeDown();
    }

    void Apply(std::uint32_t id, const std::function<void(engine::MessageWriter&)>& fill) { ApplyMessage(id, fill); }

    // The local character "Tester" (id 77) of the level, to fill in further before LogIn.
    static PlayerRecord Tester(int level) {
        PlayerRecord p;
        p.SetAttr(PlayerRecord::kCharacterId, 77);
        p.SetAttr(PlayerRecord::kLevel, level);
        p.name = "Tester";
        return p;
    }
    void LogIn(const PlayerRecord& p) {
        Apply(datalayer::msg::kPlayerLogin,
              [&](engine::MessageWriter& w) { datalayer::PayloadCodec::WritePlayerBody(w, p, 340); });
    }

    // Fills the container with these records.
    void Fill(int container, const std::vector<ItemInstanceRecord>& items) {
        Apply(datalayer::msg::kItemContainerUpdate, [&](engine::MessageWriter& w) {
            w.PutBits(static_cast<std::uint32_t>(container), 32);
            w.PutBits(static_cast<std::uint32_t>(items.size()), 16);
            for (const ItemInstanceRecord& item : items) datalayer::PayloadCodec::WriteItem(w, item);
        });
    }

private:
    std::vector<std::string> moreFixtures_, moreStrings_;
};
