// Check boxes, radio buttons, tabs and the character slots of the sample client's layouts, drawn through the
// host's primitives checked and unchecked: the checked look (a tick, a dot, a chosen tab, a chosen slot)
// must stand out where it is drawn, not only as a slightly lighter fill.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/PictureFixture.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDPanel.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDWidgetFactory.h"

namespace {

class CheckedState : public PictureFixture {
protected:
    CheckedState() : PictureFixture({"hudshow", {"HUD"}, ""}) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PictureFixture::SetUp());
        AddWorldScreen();
    }

    CHUDDialog* Load(const char* file) {
        CHUDDialog* dialog = CHUDWidgetFactory_Instance().LoadDialog(file, nullptr);
        EXPECT_NE(dialog, nullptr) << file;
        if (!dialog) return nullptr;
        EXPECT_EQ(screen->AddDialog(dialog), 1);
        dialog->Show(1);
        return dialog;
    }

    // The pixels of the area as the screen draws them.
    std::vector<host::Rgba> Grab(const HUD_RECT& area) {
        engine->Framebuffer().Clear(host::Rgba{28, 36, 52, 255}, true, true);
        CHUDInput_Instance().Render();
        std::vector<host::Rgba> pixels;
        for (int y = area.pos.y; y < area.pos.y + area.size.height; ++y)
            for (int x = area.pos.x; x < area.pos.x + area.size.width; ++x)
                pixels.push_back(engine->Framebuffer().Pixel(x, y));
        return pixels;
    }

    // Pixels of the area that change strongly (a channel by 64 or more) between unchecked and checked.
    template <class Control>
    int Marked(Control* control, const HUD_RECT& area) {
        control->SetCheck(0);
        const std::vector<host::Rgba> off = Grab(area);
        control->SetCheck(1);
        const std::vector<host::Rgba> on = Grab(area);
        int marked = 0;
        for (std::size_t i = 0; i < off.size(); ++i) {
            const int d = std::max({std::abs(off[i].r - on[i].r), std::abs(off[i].g - on[i].g),
                                    std::abs(off[i].b - on[i].b)});
            if (d >= 64) ++marked;
        }
        return marked;
    }

    // The box at the control's left, as the check box and the radio button draw it (16 pixels square).
    static HUD_RECT Box(const CHUDWindow* control) {
        const HUD_RECT r = control->GetScreenRect();
        return HUD_RECT(r.pos.x, r.pos.y, std::min(16, r.size.width), r.size.height);
    }
};

TEST_F(CheckedState, TicksAndDotsShowInTheBox) {
    CHUDDialog* login = Load("DlgLogin.xml");
    ASSERT_NE(login, nullptr);
    auto* save = dynamic_cast<CHUDCheckBox*>(login->FindWindowByName("DlgLogin_SaveAccount"));
    ASSERT_NE(save, nullptr);
    EXPECT_GE(Marked(save, Box(save)), 12) << "the save-account check box shows no tick";
    login->Show(0);

    // The bag's currency radios, on their panel in a plain dialog.
    auto* bag = new CHUDDialog(nullptr, 600, HUD_RECT(0, 0, 420, 560));
    ASSERT_EQ(screen->AddDialog(bag), 1);
    ASSERT_NE(CHUDWidgetFactory_Instance().LoadPanel("DlgPackage_PanelBottom.xml", bag), nullptr);
    bag->Show(1);
    for (const char* name : {"DlgPackage_PanelBottom_RadUseGold", "DlgPackage_PanelBottom_RadUseGoldTicket"}) {
        auto* radio = dynamic_cast<CHUDRadioButton*>(bag->FindWindowByName(name));
        ASSERT_NE(radio, nullptr) << name;
        EXPECT_GE(Marked(radio, Box(radio)), 12) << name << " shows no chosen dot";
    }
}

TEST_F(CheckedState, TheChosenTabAndCharacterSlotStandOut) {
    const struct {
        const char* file;
        const char* control;
    } tabs[] = {
        {"DlgPlayerView.xml", "DlgPlayerView_RadTrump"},
        {"DlgSocial.xml", "DlgSocial_RadPVPContest"},
        {"DlgChar_Sel.xml", "DlgChar_Sel_RadChar1"},
    };
    for (const auto& tab : tabs) {
        SCOPED_TRACE(tab.file);
        CHUDDialog* dialog = Load(tab.file);
        ASSERT_NE(dialog, nullptr);
        auto* radio = dynamic_cast<CHUDRadioButton*>(dialog->FindWindowByName(tab.control));
        ASSERT_NE(radio, nullptr) << tab.control;
        const HUD_RECT r = radio->GetScreenRect();
        // The whole control changes its look: its frame at least, all round.
        EXPECT_GE(Marked(radio, r), 2 * (r.size.width + r.size.height)) << tab.control << " does not look chosen";
        dialog->Show(0);
    }
}

} // namespace
