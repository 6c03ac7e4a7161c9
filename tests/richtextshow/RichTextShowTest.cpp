// A rich document and a rich tooltip on the sample client's resources, drawn in process through the host's
// primitives and textures: text in several colours and fonts, a hovered (underlined) link, a picture, a
// twinkling sprite, a timer, a check box and a radio button, and an item link; the document is clipped to
// a rectangle smaller than itself. Saved as "rich-document.png" and "rich-tooltip.png".
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "common/PictureReferences.h"
#include "ShowFixture.h"
#include "common/TempFolder.h"
#include "datalayer/FolderDataHost.h"
#include "datalayer/GameData.h"
#include "game/richtext/RichCheckBoxElement.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichCharElement.h"
#include "game/richtext/RichParagraph.h"
#include "game/richtext/RichMarkup.h"
#include "game/richtext/RichTextBuilder.h"
#include "game/richtext/RichTooltip.h"
#include "game/richtext/TooltipConventions.h"
#include "host/EngineHost.h"
#include "host/HostInterfaces.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDEngineTextureDevice.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDRenderer.h"
#include "hudlib/HUDTextureService.h"
#include "platform/PathResolver.h"

namespace {

namespace fs = std::filesystem;

// Pictures of the sample's styles: the sword's item icon (the tooltip's corner) and the gold coin mark (a
// picture within a line).
constexpr int kSwordIcon = 3001;
constexpr int kCoinMark = 1000098;

class RichTextShow : public ShowFixture {
protected:
    // Every pixel outside the rectangle still has the background colour.
    void ExpectOnlyInside(const HUD_RECT& area, const host::Rgba& background) {
        int outside = 0;
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1024; ++x) {
                if (x >= area.pos.x && x < area.pos.x + area.size.width && y >= area.pos.y &&
                    y < area.pos.y + area.size.height)
                    continue;
                const host::Rgba p = engine->Framebuffer().Pixel(x, y);
                if (p.r != background.r || p.g != background.g || p.b != background.b) ++outside;
            }
        EXPECT_EQ(outside, 0);
    }

};

std::string SampleDocument() {
    std::vector<std::uint8_t> sword(236, 0);
    const std::int32_t id = 10001;
    std::memcpy(sword.data(), &id, 4);
    std::string item, link, timer, radio;
    RichMarkup_Item(item, 0, 1, sword.data());
    RichMarkup_Link(link, 0, "前往青云山", "7", 0xFF00B0F0, 10000, 0);
    RichMarkup_Timer(timer, 0, 1, 3725, "剩余 %s", "已结束", 0xFFFFFF00, 10000, 2);
    RichMarkup_RadioBtn(radio, 0, 2, 0, 2189, 16, 16, "", "");
    std::string checked = "<CheckBox id=\"3\" bgstyle=\"2189\" width=\"16\" height=\"16\"></CheckBox>";
    RichTextBuilder line;
    std::string doc = RichMarkup_Open(1), paragraph;
    line.AddText("青锋剑", 0xFFFFCC00, 1008);
    line.AddText(" 一把锋利的长剑，可与好友分享：", 0xFFFFFFFF, 10000);
    line.TakeParagraph(paragraph);
    doc += paragraph;
    doc += "<Paragraph>" + link + "<String> 或查看 </String>" + item + "</Paragraph>";
    line.AddImage(kCoinMark, -1, -1);
    line.AddSprite("HUD\\Sprite\\Star.spr");
    line.AddText(" ", 0xFFFFFFFF, 10000);
    line.TakeParagraph(paragraph);
    doc += paragraph.substr(0, paragraph.size() - 12) + timer + "</Paragraph>";
    doc +=
        "<Paragraph><CheckBox id=\"1\" bgstyle=\"2189\" width=\"16\" height=\"16\"></CheckBox>"
        "<String> 自动拾取 </String>" +
        radio + "<String> 组队分配 </String>" + checked + "</Paragraph>";
    doc += RichMarkup_Close(1);
    return doc;
}

} // namespace

TEST_F(RichTextShow, DocumentInsideItsClipAndTooltip) {
    const host::Rgba background{28, 36, 52, 255};
    RichDocument doc(nullptr, 1, HUD_RECT(60, 60, 260, 0));
    ASSERT_EQ(doc.AppendMarkup(SampleDocument()), 1);
    ASSERT_EQ(doc.GetParagraphs().size(), 4u);
    doc.SetSize(HUD_SIZE(260, doc.GetContentSize().height));
    for (RichElement* e : doc.GetParagraphs()[3]->GetElements())
        if (e->GetTypeId() == RichElement::kCheckBox && static_cast<RichCheckBoxElement*>(e)->GetControlId() == 3)
            static_cast<RichCheckBoxElement*>(e)->GetCheckBox()->SetCheck(1);
    // Hover the link: its characters are underlined.
    CHUDMouseMsg move;
    move.point = HUD_POSITION(5, doc.GetParagraphs()[0]->GetSize().height + 5);
    doc.OnMouseMove(move);

    const HUD_RECT clip(40, 40, 250, doc.GetContentSize().height + 40); // cuts the right edge
    engine->Framebuffer().Clear(background, true, true);
    CHUDDrawContext context;
    context.clip = clip;
    doc.Draw(context);
    CHUDRenderer_Instance().Flush();
    ASSERT_TRUE(engine->SaveScreenshot("rich-document.png"));
    EXPECT_TRUE(fs::exists(out / "rich-document.png"));
    ExpectOnlyInside(clip, background);

    RichTooltip* tip = MakeRichTooltip(SampleDocument(), kSwordIcon);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->GetSize().width, 200 + 16);
    engine->Framebuffer().Clear(background, true, true);
    CHUDRenderer_Instance().SetDepth(0.7f);
    tip->Draw(HUD_POSITION(300, 200));
    EXPECT_FLOAT_EQ(CHUDRenderer_Instance().GetDepth(), 0.7f);
    CHUDRenderer_Instance().Flush();
    ASSERT_TRUE(engine->SaveScreenshot("rich-tooltip.png"));
    ExpectOnlyInside(HUD_RECT(HUD_POSITION(300, 200), tip->GetSize()), background);
    tip->AddRef();
    tip->Release();
    ExpectPicturesMatchReferences("richtextshow/document-and-tooltip", out.string(),
                                  {"rich-document.png", "rich-tooltip.png"});
}

// A line's first character whose ink reaches left of its pen ("j" in the sample font) starts that much
// further right, so that the document's clip keeps its ink; the paragraph's width counts it.
TEST_F(RichTextShow, ALineStartingWithInkLeftOfThePenStartsFurtherRight) {
    RichDocument doc(nullptr, 1, HUD_RECT(0, 0, 200, 0));
    ASSERT_EQ(doc.AppendMarkup("<Content><Paragraph><String>jj</String></Paragraph></Content>"), 1);
    ASSERT_EQ(doc.GetParagraphs().size(), 1u);
    std::vector<RichCharElement*> chars;
    for (RichElement* e : doc.GetParagraphs()[0]->GetElements()) {
        if (auto* c = dynamic_cast<RichCharElement*>(e)) chars.push_back(c);
        for (int i = 0; i < e->GetPartCount(); ++i)
            if (auto* c = dynamic_cast<RichCharElement*>(e->GetPart(i))) chars.push_back(c);
    }
    ASSERT_EQ(chars.size(), 2u);
    const int hook = chars[0]->GetLeftOverhang();
    if (hook <= 0) GTEST_SKIP() << "the sample font's \"j\" starts at its pen";
    const int advance = chars[0]->GetSize().width;
    EXPECT_EQ(chars[0]->GetPos().x, hook);
    EXPECT_EQ(chars[1]->GetPos().x, hook + advance) << "only the line's first character moves";
    EXPECT_EQ(doc.GetParagraphs()[0]->GetSize().width, hook + 2 * advance);
    EXPECT_EQ(doc.GetParagraphs()[0]->Measure(200).width, hook + 2 * advance);
}

// The tooltip's corner icon (given after the content, as the hint builders do) keeps its room: no item of
// the body reaches into the icon's rectangle, the lines beside it wrap short, and the box grows to hold
// what moved down.
TEST_F(RichTextShow, ATooltipsCornerIconKeepsItsRoomFromTheText) {
    RichTooltip* plain = MakeRichTooltip(SampleDocument(), 0);
    RichTooltip* tip = MakeRichTooltip(SampleDocument(), kSwordIcon);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(tip, nullptr);
    ASSERT_NE(tip->GetIcon(), nullptr);
    const HUD_SIZE icon = tip->GetIcon()->GetSize();
    ASSERT_GT(icon.width, 0);
    RichDocument* doc = tip->GetDocument();
    const int body = doc->GetSize().width;
    const HUD_RECT room(body - icon.width - RichTooltip::kIconGap, 0, icon.width + RichTooltip::kIconGap,
                        icon.height);
    int top = 0, items = 0, besideRoom = 0;
    for (const RichParagraph* p : doc->GetParagraphs()) {
        for (RichElement* e : p->GetElements()) {
            std::vector<const RichElement*> parts;
            if (e->GetPartCount() < 1) parts.push_back(e);
            for (int i = 0; i < e->GetPartCount(); ++i)
                if (e->GetPart(i)) parts.push_back(e->GetPart(i));
            for (const RichElement* part : parts) {
                const HUD_RECT box(part->GetPos() + HUD_POSITION(0, top), part->GetSize());
                ++items;
                if (box.pos.y < room.size.height) ++besideRoom;
                const bool overlaps = box.pos.x < room.pos.x + room.size.width &&
                                      box.pos.x + box.size.width > room.pos.x && box.pos.y < room.size.height &&
                                      box.pos.y + box.size.height > 0 && box.size.width > 0;
                EXPECT_FALSE(overlaps) << "item at " << box.pos.x << "," << box.pos.y;
            }
        }
        top += p->GetSize().height;
    }
    EXPECT_GT(items, 0);
    EXPECT_GT(besideRoom, 0);
    EXPECT_EQ(doc->GetCornerRoom(), HUD_SIZE(icon.width + RichTooltip::kIconGap, icon.height));
    // The sample's first line fills the width without the icon: with it, a character more wraps.
    EXPECT_GE(tip->GetSize().height, plain->GetSize().height);
    EXPECT_EQ(tip->GetSize().width, plain->GetSize().width);
    EXPECT_EQ(plain->GetDocument()->GetCornerRoom(), HUD_SIZE());
    for (RichTooltip* t : {plain, tip}) {
        t->AddRef();
        t->Release();
    }
}
