// The world with the bag, and what the trade tests send and read: the shop's goods messages, the system
// prompt's last lines, the 32-bit fields of the requests sent.
#pragma once

#include <string>
#include <vector>

#include "GuiInterfaces/screens/DlgSystemPrompt.h"
#include "dialogs/BagFixture.h"
#include "game/richtext/RichDocument.h"

namespace shelltest {

class TradeFixture : public BagFixture {
protected:
    struct Goods {
        int id = 0;
        int templateId = 20001;
        int bundle = 1;
        int priceKind = 3;
        int priceAmount = 10;
        int tokenTemplate = 0;
        int requirementKind = 0;
        int requirementA = 0;
        int requirementB = 0;
        int bind = -1;
    };

    // Message 284 (or 285) with the goods.
    void SendShop(const std::vector<Goods>& goods, std::uint32_t id = 284) {
        std::vector<std::string> f = {"u32:7", "u16:" + std::to_string(goods.size())};
        for (const Goods& g : goods) {
            f.push_back("u16:" + std::to_string(g.id));
            f.push_back("u32:" + std::to_string(g.templateId));
            f.push_back("i32:0");
            f.push_back("i32:" + std::to_string(g.bundle));
            f.push_back("u8:" + std::to_string(g.priceKind));
            f.push_back("i32:" + std::to_string(g.priceAmount));
            f.push_back("i32:" + std::to_string(g.tokenTemplate));
            for (int i = 0; i < 2; ++i) {
                f.push_back("u8:0");
                f.push_back("i32:0");
                f.push_back("i32:0");
            }
            f.push_back("i32:" + std::to_string(g.requirementKind));
            f.push_back("i32:" + std::to_string(g.requirementA));
            f.push_back("i32:" + std::to_string(g.requirementB));
            for (int i = 0; i < 6; ++i) f.push_back("i32:0");
            f.push_back("i32:" + std::to_string(g.bind));
        }
        Game(id, f);
    }
    static std::vector<Goods> ManyGoods(int n) {
        std::vector<Goods> goods(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) goods[static_cast<std::size_t>(i)].id = 1000 + i;
        return goods;
    }
    // The number of lines of the system message window.
    static std::size_t SystemLines() {
        return g_pDlgSystemPrompt && g_pDlgSystemPrompt->GetView() ? g_pDlgSystemPrompt->GetView()->GetParagraphs().size()
                                                                   : 0;
    }
};

} // namespace shelltest
