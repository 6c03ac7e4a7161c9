#include "datalayer/CShopManage.h"

#include <string>
#include <utility>
#include <vector>

#include "datalayer/CGameStatusManage.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "datalayer/GameData.h"
#include "datalayer/GameMessageIds.h"
#include "engine/LTMessage.h"

namespace msg = datalayer::msg;

namespace {

constexpr std::uint32_t kMsgShopInit = 284;   // INLMSG_S2C_SHOP_INIT
constexpr std::uint32_t kMsgShopUpdate = 285; // INLMSG_S2C_SHOP_UPDATE

// [u16 goods id][u32 item template][i32 label number][i32 bundle size][3 x {u8 currency, i32 amount,
// i32 token template}][3 x {i32 kind, i32 a, i32 b}][i32 binding]
bool ReadGoods(engine::MessageReader& r, ShopGoodsRecord& goods) {
    goods.goodsId = static_cast<std::uint16_t>(r.TakeBits(16));
    goods.itemTemplateId = static_cast<std::int32_t>(r.TakeBits(32));
    goods.labelNumber = static_cast<std::int32_t>(r.TakeBits(32));
    goods.bundleSize = static_cast<std::int32_t>(r.TakeBits(32));
    for (ShopGoodsRecord::Price& p : goods.prices) {
        p.currency = static_cast<std::uint8_t>(r.TakeBits(8));
        p.amount = static_cast<std::int32_t>(r.TakeBits(32));
        p.itemTemplateId = static_cast<std::int32_t>(r.TakeBits(32));
    }
    for (ShopGoodsRecord::Requirement& q : goods.requirements) {
        q.kind = static_cast<std::int32_t>(r.TakeBits(32));
        q.first = static_cast<std::int32_t>(r.TakeBits(32));
        q.second = static_cast<std::int32_t>(r.TakeBits(32));
    }
    goods.bindKind = static_cast<std::int32_t>(r.TakeBits(32));
    if (r.Overrun()) return false;
    goods.item.templateId = goods.itemTemplateId;
    goods.item.count = 1;
    goods.item.container = 10;
    return true;
}

// [u32 shop id][u16 n][n x goods]; false (nothing read into `out`) for a cut list.
bool ReadShop(engine::MessageReader& r, std::uint32_t id, ShopRecord& out, std::vector<ShopGoodsRecord>& goods) {
    out.shopId = static_cast<std::int32_t>(r.TakeBits(32));
    const unsigned n = r.TakeBits(16);
    if (r.Overrun()) return false;
    goods.resize(n);
    for (unsigned i = 0; i < n; ++i) {
        if (!ReadGoods(r, goods[i])) {
            datalayer::DataLog::Write("message " + std::to_string(id) + ": goods list too short; refused");
            return false;
        }
    }
    return true;
}

void SetShopStatus(bool on) {
    if (g_pGameStatusSpec && g_pServerObjectMgr)
        g_pGameStatusSpec->SetObjectStatus(g_pServerObjectMgr->GetLocalPlayerId(), 0,
                                           CGameStatusManage::kShopVisit, on);
}

} // namespace

void CShopManage::RegisterIntake(datalayer::DataIntake& intake) {
    // A visit starts: the shop and its goods (an empty payload opens a shop without goods).
    intake.On(kMsgShopInit, [this](engine::MessageReader& r) {
        auto shop = std::make_unique<ShopRecord>();
        if (!r.AtEnd() && !ReadShop(r, kMsgShopInit, *shop, shop->goods_)) return;
        shop_ = std::move(shop);
        SetShopStatus(true);
    });
    // The goods changed: the list replaces the current one (no list: nothing changes).
    intake.On(kMsgShopUpdate, [this](engine::MessageReader& r) {
        if (!shop_ || r.AtEnd()) return;
        ShopRecord read;
        std::vector<ShopGoodsRecord> goods;
        if (!ReadShop(r, kMsgShopUpdate, read, goods)) return;
        shop_->shopId = read.shopId;
        shop_->goods_ = std::move(goods);
    });
    intake.On(msg::kPlayerLogout, [this](engine::MessageReader&) { shop_.reset(); });
}
