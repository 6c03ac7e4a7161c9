// A rich edit box built in code in a dialog of the world screen on the sample client's resources: typed
// text, an item link from signed data and a selection, drawn through the host's primitives and
// saved as "rich-edit-box.png". The sample's server level 0 description with its item icon and item link is
// read into a rich document beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <tinyxml.h>

#include "common/PictureReferences.h"
#include "ShowFixture.h"
#include "common/TempFolder.h"
#include "datalayer/FolderDataHost.h"
#include "datalayer/GameData.h"
#include "game/richtext/HUDRichEditBox.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichItemLink.h"
#include "game/richtext/RichParagraph.h"
#include "host/EngineHost.h"
#include "host/HostInterfaces.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDEngineTextureDevice.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDRenderer.h"
#include "hudlib/HUDTextureService.h"
#include "platform/PathResolver.h"

namespace {

namespace fs = std::filesystem;

class RichEditBoxShow : public ShowFixture {};

// The "dsc" of the sample's server level 0.
std::string LevelZeroDescription() {
    TiXmlDocument doc;
    std::ifstream in(fs::path(ZOR_SOURCE_DIR) / "sample/web/svrlevel.xml", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    doc.Parse(text.str().c_str(), nullptr, TIXML_ENCODING_UTF8);
    const TiXmlElement* levels = doc.RootElement();
    for (const TiXmlElement* e = levels ? levels->FirstChildElement("I") : nullptr; e; e = e->NextSiblingElement("I"))
        if (e->Attribute("lv") && std::string(e->Attribute("lv")) == "0" && e->Attribute("dsc")) return e->Attribute("dsc");
    return std::string();
}

} // namespace

TEST_F(RichEditBoxShow, EditBoxWithAFaceALinkAndASelection) {
    ASSERT_NO_FATAL_FAILURE(AddWorldScreen());
    auto* dialog = new CHUDDialog(nullptr, 1, HUD_RECT(200, 300, 420, 170));
    dialog->SetSplitStyle(CHUDRes_Instance().GetSplitStyle(1000));
    ASSERT_EQ(screen->AddDialog(dialog), 1);
    auto* box = new HUDRichEditBox(dialog, 2, HUD_RECT(20, 40, 380, 32));
    box->SetSplitStyle(CHUDRes_Instance().GetSplitStyle(10000));
    box->SetFontStyle(CHUDRes_Instance().GetFontStyle(10000));
    box->SetTextColor(0xFFFFFFFF);
    box->SetFocus(1);

    for (wchar_t c : std::wstring(L"看看我的新武器 ")) {
        CHUDKeyMsg msg;
        msg.character = static_cast<std::uint16_t>(c);
        box->OnChar(msg);
    }
    // The sample's potion as a signed template link.
    ASSERT_EQ(box->InsertItemData(2, "IU4AAA==*5mTkUL140x66IAqYQunN5tDowBQeuPteim7vpiCXkwU="), 1);
    ASSERT_EQ(box->GetItemLinkCount(), 1);
    EXPECT_EQ(static_cast<RichItemLink*>(box->GetElements().back())->GetText(), L"[回春丹]");
    for (wchar_t c : std::wstring(L" 好用!")) {
        CHUDKeyMsg msg;
        msg.character = static_cast<std::uint16_t>(c);
        box->OnChar(msg);
    }
    // Select the last four characters.
    CHUDMouseMsg msg;
    const HUD_RECT area = box->GetClientArea();
    msg.point = HUD_POSITION(area.pos.x + box->GetCaret().GetPos().x + 1, area.pos.y + 4);
    box->OnLeftButtonDown(msg);
    int x = 0;
    for (std::size_t i = 0; i + 4 < box->GetElements().size(); ++i) x += HUDRichEditBox::ElementWidth(box->GetElements()[i]);
    msg.point.x = area.pos.x + x;
    box->OnMouseMove(msg);
    box->OnLeftButtonUp(msg);
    ASSERT_EQ(box->GetSelEnd().index + 4, static_cast<int>(box->GetElements().size()));

    // The sample level description below the box: its item icon and link.
    RichDocument level(dialog, 3, HUD_RECT(20, 80, 380, 0));
    ASSERT_EQ(level.AppendMarkup(LevelZeroDescription()), 1);
    ASSERT_EQ(level.GetParagraphs().size(), 3u);
    const auto& gift = level.GetParagraphs()[2]->GetElements();
    int icons = 0, links = 0;
    for (const RichElement* e : gift) {
        icons += e->GetTypeId() == RichElement::kIcon;
        links += e->GetTypeId() == RichElement::kItem;
    }
    EXPECT_EQ(icons, 1);
    EXPECT_EQ(links, 1);
    level.SetSize(HUD_SIZE(380, level.GetContentSize().height));

    const host::Rgba background{28, 36, 52, 255};
    engine->Framebuffer().Clear(background, true, true);
    CHUDInput_Instance().Render();
    CHUDRenderer_Instance().Flush();
    ASSERT_TRUE(engine->SaveScreenshot("rich-edit-box.png"));
    EXPECT_TRUE(fs::exists(out / "rich-edit-box.png"));
    ExpectPicturesMatchReferences("richtextshow/rich-edit-box", out.string(), {"rich-edit-box.png"});
}
