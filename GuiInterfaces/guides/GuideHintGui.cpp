/*
 * Creates the small hint buttons once on the world screen, then reassigns guides to them whenever
 * the hints change. GuideHint_CreateButtons fills the list that the other functions work on, with
 * the surprise button last. GuideHint_Rebuild hides the guide buttons, asks SelectHintGuides which
 * guides to show and fills the buttons from the front; GuideHint_UpdateSurprise does the same for
 * the surprise alone. Each button remembers its guide id, which a click sends back to the client
 * as a request to show that guide.
 */
#include "GuiInterfaces/guides/GuideHintGui.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/guides/DlgGuideSystem.h"
#include "datalayer/CGuideManage.h"
#include "datalayer/GameData.h"
#include "datalayer/GuideTemplate.h"
#include "engine/LTMessage.h"
#include "game/guides/GuideRules.h"
#include "game/hints/HintText.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDSprite.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDWidgetFactory.h"
#include "services/text/FormatText.h"
#include "shell/ShellMessages.h"

namespace {
constexpr const char* kGuideHintGuiLogFile = "GuideHintGui";
constexpr int kWorldScreen = 2;
constexpr int kGap = 6;
constexpr const char* kGuideLayout = "DlgGuide_MiniBtn.xml";
constexpr const char* kSurpriseLayout = "DlgGuide_SurpriseMiniBtn.xml";
constexpr const char* kGuideButton = "DlgGuide_MiniBtn_Btn";
constexpr const char* kSurpriseButton = "DlgGuide_SurpriseMiniBtn_Btn";
constexpr const char* kGuideSprite = "HUD\\Sprite\\GuideSpr\\GuideSpr_14.spr";
constexpr const char* kSurpriseSprite = "HUD\\Sprite\\ICONSpr\\huaguang_jinxi_a.spr";
constexpr const char* kSurpriseGlow = "DlgGuide_SurpriseMiniBtn_PicSprShowBox";

const wchar_t* KindText(std::int32_t kind) {
    switch (kind) {
        case 0: return GetHUDString("IDS_DLG_GUIDE_TEACHING").c_str();
        case 1: return GetHUDString("IDS_DLG_GUIDE_LEVELFAMULUS").c_str();
        case 2: return GetHUDString("IDS_DLG_GUIDE_GROWFAMULUS").c_str();
        default: return L"";
    }
}

std::wstring HintTip(const wchar_t* kindText, const GuideTemplate& t, bool finished) {
    std::wstring tip;
    // The arguments must keep the order of the placeholders in the format string; kindText goes in
    // twice, as the first and the fourth.
    FormatTextW(tip, GetHUDString("IDS_DLG_GUIDE_HINT_TIPS"), kindText, hints::Wide(t.name).c_str(),
                GetHUDString("IDS_DLG_GUIDE_MOUSE_INFO").c_str(), kindText,
                GetHUDString("IDS_DLG_GUIDE_MOUSE_INFO1").c_str());
    if (finished) tip += GetHUDString("IDS_DLG_GUIDE_FINISH");
    return tip;
}

void ShowButton(GuideHintGui* button, std::uint32_t guide, const std::wstring& tip) {
    button->SetGuideId(guide);
    if (CHUDButton* b = button->GetHintButton()) {
        b->SetTips(tip, 1);
        b->Show(1);
    }
    button->Show(1);
}

} // namespace

GuideHintGui::GuideHintGui(int index, const std::string& buttonName, const std::string& spriteName)
    : CHUDDialog(nullptr, -1, HUD_RECT()), index_(index), buttonName_(buttonName), spriteName_(spriteName) {}

GuideHintGui::~GuideHintGui() = default;

int GuideHintGui::OnInitDialog() {
    // Without both names or the button itself the dialog reports failure, since the rest of the
    // setup works on that button.
    if (buttonName_.empty() || spriteName_.empty()) return 0;
    m_pHintButton = BindDialogControl<CHUDButton>(this, buttonName_.c_str(), "m_pHintButton", kGuideHintGuiLogFile, __LINE__);
    if (!m_pHintButton) return 0;
    m_pHintButton->BindNativeEvent(this, HUDEvent::Click, &GuideHintGui::OnClick);
    // Only the surprise button can be dragged and has the extra glow window. The drag handlers
    // move the whole dialog, not the button inside it.
    if (index_ == kSurpriseIndex) {
        m_pHintButton->BindNativeEvent(this, HUDEvent::LeftPressed, &GuideHintGui::OnDragStart);
        m_pHintButton->BindNativeEvent(this, HUDEvent::LeftReleased, &GuideHintGui::OnDragStart);
        m_pHintButton->BindNativeEvent(this, HUDEvent::Resizing, &GuideHintGui::OnDrag);
        ZOR_BIND_DIALOG_CONTROL(CHUDWindow, m_pPicSprShowBox, kSurpriseGlow, kGuideHintGuiLogFile);
        m_pPicSprShowBox->SetThroughOver(1);
        m_pPicSprShowBox->SetSprite(spriteName_);
        m_pPicSprShowBox->ShowSprite(0);
    }
    // The sprite is assigned but kept hidden, with looping off, until Flash shows it and restarts
    // it from the beginning.
    m_pHintButton->SetSprite(spriteName_);
    m_pHintButton->ShowSprite(0);
    m_pHintButton->SetSpriteLoop(0);
    return 1;
}

void GuideHintGui::Flash() {
    if (!m_pHintButton) return;
    m_pHintButton->ShowSprite(1);
    if (CHUDSprite* sprite = m_pHintButton->GetSprite()) sprite->ResetTime();
}

void GuideHintGui::OnClick(CHUDEventArgs*) {
    // The guide is marked as shown before its template is looked up, so the mark is made even when
    // no template is found and no message follows.
    if (g_pGuideManage) g_pGuideManage->MarkGuideOperated(guideId_, CGuideManage::kOperationShown, 0);
    const GuideTemplate* t = FindGuideTemplate(guideId_);
    if (!t) return;
    MessageWriterHolder message = NewGameMessage(7, kMsgShowLevel);
    if (!message) return;
    // The reader must take the two values in this order, kind and then guide id, each 32 bits
    // wide.
    message->PutBits(static_cast<std::uint32_t>(t->kind), 32);
    message->PutBits(guideId_, 32);
    LoopBackToClient(message, 1);
}

void GuideHintGui::OnDragStart(CHUDEventArgs*) {
    // Bound to both press and release, so the base is the dialog's position at the latest of the
    // two. OnDrag adds its offset to this fixed base and not to the moving position, which would
    // add up the offsets.
    dragBase_ = GetPos();
}

void GuideHintGui::OnDrag(CHUDEventArgs* args) {
    auto* resize = dynamic_cast<CHUDResizeEventArgs*>(args);
    if (!resize) return;
    // A base of (100, 50) and an offset of (12, -5) give (112, 45). SetPos is skipped when the
    // dialog already stands there.
    const HUD_POSITION to(dragBase_.x + resize->position.x, dragBase_.y + resize->position.y);
    if (to.x != GetPos().x || to.y != GetPos().y) SetPos(to);
}

void GuideHint_CreateButtons(GuideHintList& list) {
    CHUDDesktop* screen = CHUDInput_Instance().FindScreen(kWorldScreen);
    if (!screen) return;
    const HUD_SIZE& size = CHUDManager_Instance().GetScreenSize();
    HUD_POSITION base;
    for (int index = 0; index <= GuideHintGui::kSurpriseIndex; ++index) {
        const bool surprise = index == GuideHintGui::kSurpriseIndex;
        auto* button = new GuideHintGui(index, surprise ? kSurpriseButton : kGuideButton,
                                        surprise ? kSurpriseSprite : kGuideSprite);
        // A button that fails to load or to join the screen is deleted and left out, so a list
        // position can differ from the button's index. That is why the other functions test
        // GetIndex() to recognise the surprise button.
        if (!CHUDWidgetFactory_Instance().LoadUi(button, surprise ? kSurpriseLayout : kGuideLayout)) {
            delete button;
            continue;
        }
        // Button 0's layout position is read as a distance from the bottom right corner: on a 1024
        // by 768 screen, (300, 60) becomes (724, 708). The guide buttons all start at this base
        // and are spread out later by GuideHint_LayOut.
        if (index == 0) base = HUD_POSITION(size.width - button->GetPos().x, size.height - button->GetPos().y);
        if (!screen->AddDialog(button)) {
            delete button;
            continue;
        }
        if (!surprise) button->SetPos(base);
        button->Show(0);
        list.push_back(button);
    }
}

void GuideHint_LayOut(GuideHintList& list) {
    if (list.empty()) return;
    const HUD_POSITION first = list.front()->GetPos();
    const int width = list.front()->GetSize().width;
    // Positions are counted from button 0, hidden buttons included: with x 500, width 40 and gap
    // 6, button 2 stands at 500 + 2 * 46 = 592.
    for (int k = 1; k < GuideHintGui::kGuideButtons && k < static_cast<int>(list.size()); ++k)
        if (list[k]->GetIndex() != GuideHintGui::kSurpriseIndex)
            list[k]->SetPos(HUD_POSITION(first.x + k * (width + kGap), first.y));
}

void GuideHint_Rebuild(GuideHintList& list, int flash) {
    if (!g_pGuideManage) return;
    // The last list place is left alone because it belongs to the surprise button, which
    // GuideHint_UpdateSurprise shows and hides.
    for (std::size_t i = 0; i + 1 < list.size(); ++i) list[i]->Show(0);
    const std::vector<std::uint32_t> taken = SelectHintGuides(
        g_pGuideManage->GetGuideProgressList(), &FindGuideTemplate,
        [](std::uint32_t id) { return g_pGuideManage->IsGuideFinished(id) != 0; }, GuideHintGui::kGuideButtons);
    for (std::size_t i = 0; i < taken.size(); ++i) {
        const GuideTemplate* t = FindGuideTemplate(taken[i]);
        const GuideProgressEntry* entry = g_pGuideManage->GetGuideProgress(taken[i]);
        if (!t || i >= list.size() || list[i]->GetIndex() == GuideHintGui::kSurpriseIndex) continue;
        GuideHintGui* button = list[i];
        // Must run before ShowButton stores the new guide id, or the comparison would find no
        // change. Clearing flash after the first button handled keeps the others from flashing.
        if (flash) {
            if (i == 0 && button->GetGuideId() != taken[i]) button->Flash();
            flash = 0;
        }
        ShowButton(button, taken[i], HintTip(KindText(t->kind), *t, entry && entry->finished == 1));
    }
    GuideHint_LayOut(list);
}

void GuideHint_UpdateSurprise(GuideHintList& list, std::int32_t surpriseDay) {
    if (!g_pGuideManage) return;
    GuideHintGui* button = nullptr;
    // The surprise button may be absent from the list, so the last entry counts only if its index
    // says so.
    if (!list.empty() && list.back()->GetIndex() == GuideHintGui::kSurpriseIndex) button = list.back();
    if (button) button->Show(0);
    // The button was hidden just before, so it stays hidden while tab 4 of the guide dialog is
    // shown.
    if (g_pDlgGuideSystem && g_pDlgGuideSystem->IsTabShown(4)) return;
    const std::uint32_t chosen =
        SelectSurpriseHint(g_pGuideManage->GetGuideProgressList(), &FindGuideTemplate, surpriseDay);
    // An id of 0 means that no surprise was selected.
    const GuideTemplate* t = chosen ? FindGuideTemplate(chosen) : nullptr;
    if (!t || !button) return;
    const GuideProgressEntry* entry = g_pGuideManage->GetGuideProgress(chosen);
    const wchar_t* surprise = GetHUDString("IDS_DLG_GUIDE_ONLINESURPRISE").c_str();
    if (button->GetGuideId() == chosen && button->GetSpriteBox()) {
        button->GetSpriteBox()->SetSpriteLoop(1);
        button->GetSpriteBox()->ShowSprite(1);
    }
    ShowButton(button, chosen, HintTip(surprise, *t, entry && entry->finished == 1));
}
