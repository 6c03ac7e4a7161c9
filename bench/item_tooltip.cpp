// zor-bench-libs: zor_game zor_GuiInterfaces zor_scene zor_shell zor_hudlib zor_services zor_datalayer_static zor_host zor_platform
// Item tooltips: the owned, fully socketed and suited helm of the sample data (four jewels, an enhancement,
// a magic item, its suite partly worn): building its markup, and building and reading it into a rich
// document 200 wide (the HUD resources are not loaded, so glyphs measure nothing).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "datalayer/CItemDAO.h"
#include "datalayer/FolderDataHost.h"
#include "datalayer/GameData.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/PayloadCodec.h"
#include "datalayer/PlayerRecord.h"
#include "game/hints/ItemInstanceHint.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichMarkup.h"
#include "host/BitMessage.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDStringTable.h"

namespace {

void Apply(std::uint32_t id, const std::function<void(engine::MessageWriter&)>& fill) {
    engine::MessageWriter* w = host::NewMessageWriter();
    fill(*w);
    engine::MessageReader* r = w->ToReader();
    DataLayerApply(id, r);
    r->Release();
    w->Release();
}

// The sample data and texts, a local character and two worn suite pieces; the helm itself.
ItemInstanceRecord SetUpHelm() {
    static bool ready = false;
    if (!ready) {
        const std::string client = std::string(ZOR_SOURCE_DIR) + "/sample/client";
        LoadHUDStringTable((client + "/HUD/StringTable.xml").c_str());
        InitDataTemplateWithHost(".xds", std::make_shared<datalayer::FolderDataHost>(
                                             client, [] { return host::NewMessageWriter(); }));
        PlayerRecord player;
        player.SetAttr(PlayerRecord::kCharacterId, 5);
        player.SetAttr(PlayerRecord::kProfession, 2);
        player.SetAttr(PlayerRecord::kLevel, 32);
        Apply(datalayer::msg::kPlayerLogin,
              [&](engine::MessageWriter& w) { datalayer::PayloadCodec::WritePlayerBody(w, player, 340); });
        Apply(datalayer::msg::kItemContainerUpdate, [&](engine::MessageWriter& w) {
            w.PutBits(CItemDAO::kEquipment, 32);
            w.PutBits(2, 16);
            for (std::int32_t id : {10102, 10104}) {
                ItemInstanceRecord piece;
                piece.templateId = id;
                piece.durability = 50;
                datalayer::PayloadCodec::WriteItem(w, piece);
            }
        });
        CHUDManager_Instance().Init(1024, 768, "");
        ready = true;
    }
    ItemInstanceRecord helm;
    helm.templateId = 10101;
    helm.starBonusId = 701;
    helm.bonusId = 702;
    helm.gems[0] = 30101;
    helm.gems[1] = 30102;
    helm.gems[2] = 30101;
    helm.gems[3] = 30102;
    helm.openedSockets = 4;
    helm.durability = 62.5f;
    helm.attributes[0] = 40;
    helm.attributes[3] = 6;
    helm.forgerName = "smith";
    return helm;
}

void BM_BuildHelmTooltip(benchmark::State& state) {
    const ItemInstanceRecord helm = SetUpHelm();
    std::size_t bytes = 0;
    for (auto _ : state) {
        ItemInstanceHint hint;
        hint.SetInstance(&helm);
        hint.SetEquipped(1);
        std::string out;
        hint.GetText(&out);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["markup_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BuildHelmTooltip)->Unit(benchmark::kMicrosecond);

void BM_BuildAndReadHelmTooltip(benchmark::State& state) {
    const ItemInstanceRecord helm = SetUpHelm();
    std::size_t paragraphs = 0;
    for (auto _ : state) {
        ItemInstanceHint hint;
        hint.SetInstance(&helm);
        hint.SetEquipped(1);
        std::string body;
        hint.GetText(&body);
        RichDocument doc(nullptr, 1, HUD_RECT(0, 0, 200, 0));
        doc.AppendMarkup(RichMarkup_Open(1) + body + RichMarkup_Close(1));
        paragraphs = doc.GetParagraphs().size();
        benchmark::DoNotOptimize(doc.GetContentSize());
    }
    state.counters["paragraphs"] = static_cast<double>(paragraphs);
}
BENCHMARK(BM_BuildAndReadHelmTooltip)->Unit(benchmark::kMicrosecond);

} // namespace
