// One item tooltip on the sample client's resources and texts, drawn in process through the host's
// primitives: the owned, suited helm with two of four sockets opened and one jewel, worn with two more
// pieces of its suite. Saved as "item-tooltip.png".
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/PictureReferences.h"
#include "ShowFixture.h"
#include "common/TempFolder.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/FolderDataHost.h"
#include "datalayer/GameData.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/PayloadCodec.h"
#include "datalayer/PlayerRecord.h"
#include "game/hints/ItemInstanceHint.h"
#include "game/richtext/RichMarkup.h"
#include "game/richtext/RichTooltip.h"
#include "game/richtext/TooltipConventions.h"
#include "host/BitMessage.h"
#include "host/EngineHost.h"
#include "host/HostInterfaces.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDEngineTextureDevice.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDRenderer.h"
#include "hudlib/HUDTextureService.h"
#include "platform/PathResolver.h"

namespace {

namespace fs = std::filesystem;

class ItemTooltipShow : public ShowFixture {};

TEST_F(ItemTooltipShow, SuitedHelm) {
    PlayerRecord player;
    player.SetAttr(PlayerRecord::kCharacterId, 5);
    player.SetAttr(PlayerRecord::kProfession, 2);
    player.SetAttr(PlayerRecord::kSex, 2);
    player.SetAttr(PlayerRecord::kLevel, 32);
    // Player and worn items go in as encoded messages rather than by direct setters, so writer and
    // reader of those messages take part in the test.
    Apply(datalayer::msg::kPlayerLogin,
          [&](engine::MessageWriter& w) { datalayer::PayloadCodec::WritePlayerBody(w, player, 340); });
    Apply(datalayer::msg::kItemContainerUpdate, [&](engine::MessageWriter& w) {
        w.PutBits(CItemDAO::kEquipment, 32);
        // The number of pieces, written ahead of them. It has to match the ids in the loop below.
        w.PutBits(3, 16);
        for (std::int32_t id : {10101, 10102, 10104}) {
            ItemInstanceRecord piece;
            piece.templateId = id;
            piece.durability = 50;
            datalayer::PayloadCodec::WriteItem(w, piece);
        }
    });
    // A separate record from the worn piece with the same template id. The hint describes this
    // one, with its bonuses, gem and forger.
    ItemInstanceRecord helm;
    helm.templateId = 10101;
    helm.starBonusId = 701;
    helm.bonusId = 702;
    helm.gems[0] = 30101;
    helm.openedSockets = 2;
    helm.durability = 62.5f;
    helm.flags = ItemInstanceRecord::kFlagBound;
    helm.attributes[0] = 40;
    helm.attributes[3] = 6;
    // The angle brackets must arrive escaped in the hint's markup, or they would be read as a tag.
    helm.forgerName = "铁匠<老王>";
    ItemInstanceHint hint;
    // The hint gets the address of the local record, which therefore stays in place until the text
    // is made.
    hint.SetInstance(&helm);
    hint.SetEquipped(1);
    std::string body;
    hint.GetText(&body);
    ASSERT_FALSE(body.empty());

    const host::Rgba background{28, 36, 52, 255};
    // Open(1) adds the document head but no paragraph, so the paragraphs are the body's own.
    RichTooltip* tip = MakeRichTooltip(RichMarkup_Open(1) + body + RichMarkup_Close(1));
    ASSERT_NE(tip, nullptr);
    engine->Framebuffer().Clear(background, true, true);
    tip->Draw(HUD_POSITION(300, 40));
    // Comes before the screenshot, so that drawing still held by the renderer gets into the
    // picture.
    CHUDRenderer_Instance().Flush();
    ASSERT_TRUE(engine->SaveScreenshot("item-tooltip.png"));
    EXPECT_TRUE(fs::exists(out / "item-tooltip.png"));
    // Catches a tooltip that lost most of its lines.
    EXPECT_GT(tip->GetSize().height, 400);
    tip->AddRef();
    // Gives back the reference just taken. It may be the last one, so the tooltip is not used
    // after this.
    tip->Release();
    ExpectPicturesMatchReferences("richtextshow/item-tooltip", out.string(), {"item-tooltip.png"});
}

} // namespace
