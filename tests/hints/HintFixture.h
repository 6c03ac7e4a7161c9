// The item tooltip tests' world (the hint fixture's item world), a local player and helpers to wear items
// and to read a tooltip's lines back.
#pragma once

#include <string>
#include <vector>

#include "ItemWorldFixture.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CMakeItemSpec.h"
#include "datalayer/CMakeMaterialSpec.h"
#include "datalayer/CReputationSpec.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CSpellSpec.h"
#include "datalayer/CStallSpec.h"
#include "datalayer/CTitelSpec.h"
#include "datalayer/PlayerRecord.h"

class HintFixture : public ItemWorldFixture {
protected:
    using ItemWorldFixture::ItemWorldFixture;

    // Logs a local character in: profession, sex (2 female), level, spirit.
    void Login(int profession = 1, int sex = 1, int level = 30, int spirit = 50, int tussleRank = 0) {
        PlayerRecord p = Tester(level);
        p.SetAttr(PlayerRecord::kProfession, profession);
        p.SetAttr(PlayerRecord::kSex, sex);
        p.SetAttr(PlayerRecord::kSpirit, spirit);
        p.SetAttr(90, tussleRank);
        LogIn(p);
    }

    // Fills the equipment container with these records.
    void Wear(const std::vector<ItemInstanceRecord>& items) { Fill(CItemDAO::kEquipment, items); }

    static ItemInstanceRecord Piece(std::int32_t templateId, float durability) {
        ItemInstanceRecord r;
        r.templateId = templateId;
        r.durability = durability;
        return r;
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
