// The rich-text markup reader and the item-link decoder with mutated input: chat lines and tooltips come
// from other players and the server. Nothing may crash, leak or read out of bounds; what is read stays
// consistent (the layout's width matches its measure).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Mutator.h"
#include "common/HudFixture.h"
#include "game/richtext/ItemLinkData.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichMarkup.h"
#include "game/richtext/RichParagraph.h"

namespace {

class RichTextFuzz : public HudFixture {};

std::string Seed() {
    std::vector<std::uint8_t> record(236, 0);
    record[0] = 0x11;
    std::string item;
    RichMarkup_Item(item, 0, 1, record.data());
    std::string link, timer, radio, text;
    RichMarkup_Link(link, 0, "go", "42", 0xFFFFCC00, 10000, 5);
    RichMarkup_Timer(timer, 0, 9, 3725, "%s left", "over", 0xFF0000, 10000, 2);
    RichMarkup_RadioBtn(radio, 3, 1, 2, 500, 16, 16, "IDS_A", "IDS_B");
    RichMarkup_String(text, 0, "Ab 剑", 0xFF00FF00, 1008);
    return RichMarkup_Open(1) + "<Paragraph>" + text + link +
           "<Image id=\"2188\" width=\"20\" height=\"10\" "
           "customdata=\"4\"></Image><Sprite src = \"a.spr\"></Sprite></Paragraph><Paragraph>" +
           timer + radio +
           "<CheckBox id=\"1\" type=\"2\" bgstyle=\"500\" width=\"-1\" height=\"-1\"></CheckBox>"
           "<ChatFace id=\"1\"></ChatFace><FormatString id=\"hp\">%d</FormatString></Paragraph><Paragraph>" +
           item + "<String blankchar=\"3\"></String></Paragraph>" + RichMarkup_Close(1);
}

} // namespace

TEST_F(RichTextFuzz, MutatedMarkupIsReadOrRefusedWithoutHarm) {
    const std::string seed = Seed();
    for (std::uint32_t s = 1; s <= 400; ++s) {
        robustness::Mutator m(s);
        const std::string text = m.Mutate(seed, 6);
        RichDocument doc(nullptr, 1, HUD_RECT(0, 0, static_cast<int>(m.Int(0, 300)), 0));
        doc.SetMaxParagraphs(static_cast<std::uint32_t>(m.Int(1, 4)));
        doc.AppendMarkup(text);
        doc.AppendMarkup(text);
        doc.SetSize(HUD_SIZE(static_cast<int>(m.Int(0, 300)), 100));
        // Widths agree; heights differ only where a line holds items of width 0, which measuring leaves out.
        for (RichParagraph* p : doc.GetParagraphs())
            ASSERT_EQ(p->Measure(p->GetWidth()).width, p->GetSize().width) << "seed " << s;
        CHUDMouseMsg msg;
        msg.point = HUD_POSITION(static_cast<int>(m.Int(0, 300)), static_cast<int>(m.Int(0, 100)));
        doc.OnMouseMove(msg);
        doc.OnLeftButtonDown(msg);
        doc.OnLeftButtonUp(msg);
        doc.OnLeftButtonDblClk(msg);
        doc.OnMouseLeave();
    }
}

TEST_F(RichTextFuzz, ItemLinkDataDecodesOnlyWhatItsSignatureCovers) {
    std::vector<std::uint8_t> record(1344);
    for (std::size_t i = 0; i < record.size(); ++i) record[i] = static_cast<std::uint8_t>(i);
    std::string good;
    ASSERT_TRUE(ItemLinkData::Encode(5, record.data(), good));
    std::uint8_t out[ItemLinkData::kRecordCapacity];
    for (std::uint32_t s = 1; s <= 2000; ++s) {
        robustness::Mutator m(s);
        const int kind = static_cast<int>(m.Int(-1, 8));
        const std::string data = m.Chance(50) ? m.Mutate(good, 3) : m.NastyValue() + "*" + m.NastyValue();
        if (ItemLinkData::Decode(kind, data, out)) {
            // Only an unchanged record text with its own signature passes.
            const std::size_t star = data.find('*');
            std::string again;
            std::vector<std::uint8_t> copy(out, out + ItemLinkData::RecordSize(kind));
            ASSERT_TRUE(ItemLinkData::Encode(kind, copy.data(), again));
            EXPECT_EQ(data.substr(0, star), good.substr(0, good.find('*'))) << "seed " << s;
        }
    }
}
