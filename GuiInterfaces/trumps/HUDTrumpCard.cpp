/*
 * Draws one trump on a synthesis card and turns mouse input into events for the page that owns it.
 * LoadUi binds the controls and ends in Reset, the empty state from which SetTrump also starts.
 * The card keeps a HeldItem rather than a record pointer, so the getters and the charge buttons
 * look the item up anew on each call. Dynamic backgrounds and the default tip are counted
 * resources that the card must release. Role and kind have to be set before CanAccept can judge a
 * trump.
 */
#include "GuiInterfaces/trumps/HUDTrumpCard.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/screens/DlgSystemPrompt.h"
#include "game/items/ItemLocations.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "game/slots/SlotObject.h"
#include "game/slots/SlotObjectFactory.h"
#include "GuiInterfaces/trumps/TrumpSpellCell.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CTrumpSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/ItemTemplate.h"
#include "datalayer/TrumpRecord.h"
#include "datalayer/TrumpTemplate.h"
#include "GuiInterfaces/common/TrumpExpRequests.h"
#include "game/common/utlFormat.h"
#include "game/richtext/TooltipConventions.h"
#include "game/trumps/TrumpCardRules.h"
#include "game/trumps/TrumpSynthesisRules.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDTips.h"
#include "services/text/TextConversion.h"

namespace {

constexpr const char* kHUDTrumpCardFile = "GuiInterfaces\\HUDTrumpCard";
constexpr const char* kStarSprite = "hud\\Sprite\\ItemLevelSpr\\TrumpStarSpr.spr";
// Doubles as the mark of an empty card: SetDefaultTips compares the current style with it.
constexpr int kEmptyPicture = 1014;
constexpr int kNoAttackType = 10000;
constexpr int kFirstStarId = 40000;
constexpr int kFirstSpellSlotId = 30019;

struct AttackTypeRow {
    int background;
    const char* tip;
};
// Indexed by the attack type that SetAttackType works out from the template's bits.
constexpr AttackTypeRow kAttackTypes[5] = {
    {1013, "IDS_TRUMPSYNTHESIZE_PHYSICAL_ATTACK"}, {1009, "IDS_TRUMPSYNTHESIZE_MAGIC_ATTACK"},
    {1010, "IDS_TRUMPSYNTHESIZE_PHYSICAL_DEF"},    {1011, "IDS_TRUMPSYNTHESIZE_MAGIC_DEF"},
    {1012, "IDS_TRUMPSYNTHESIZE_HP"},
};

// A background style for a picture: a dynamic one is acquired (and must be released), a fixed one only
// looked up; `held` tells which.
const CHUDBGStyle* TakeBackground(int id, bool& held) {
    CHUDRes& res = CHUDRes_Instance();
    held = res.HasDynamicBG(id);
    return held ? res.AcquireDynamicBG(id) : res.GetBGStyle(id);
}

std::wstring Utf8ToWide(const std::string& text) {
    std::wstring out;
    StringToWide(text, out, true);
    return out;
}

} // namespace

HUDTrumpCard::HUDTrumpCard(CHUDWindow* parent, int id, const HUD_RECT& rect) : CHUDPanel(kTypeId, parent, id, rect) {}

HUDTrumpCard::~HUDTrumpCard() {
    // The card holds up to three references at its end: the picture's background, the attack
    // type's background and the default tip.
    ReleasePicture();
    if (attack_) CHUDRes_Instance().ReleaseDynamicBG(attack_);
    attack_ = nullptr;
    if (defaultTips_) defaultTips_->Release();
    defaultTips_ = nullptr;
}

bool HUDTrumpCard::LoadUi() {
    ZOR_BIND_PANEL_CONTROL(CHUDPicture, m_pPicTrump, "DlgTrumpCard_PicTrump", kHUDTrumpCardFile);
    // The stars are found by consecutive ids, 40000 to 40010, so star i in the layout must be the
    // i-th one lit.
    for (int i = 0; i < kStarCount; ++i) {
        m_pPicStar[i] = dynamic_cast<CHUDPicture*>(FindWindowByID(kFirstStarId + i));
        if (!m_pPicStar[i]) return false;
        m_pPicStar[i]->SetSprite(kStarSprite);
        m_pPicStar[i]->SetSpriteLoop(1);
        m_pPicStar[i]->ShowSprite(1);
    }
    ZOR_BIND_PANEL_CONTROL(CHUDPicture, m_pPicAttackType, "DlgTrumpCard_PicAttackType", kHUDTrumpCardFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_pLblInfo, "DlgTrumpCard_LblInfo", kHUDTrumpCardFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_pLblTips, "DlgTrumpCard_LblTips", kHUDTrumpCardFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_pLblName, "DlgTrumpCard_LblName", kHUDTrumpCardFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_pLblAttack, "DlgTrumpCard_LblAttack", kHUDTrumpCardFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_pLblLevel, "DlgTrumpCard_LblLevel", kHUDTrumpCardFile);
    for (int i = 0; i < 3; ++i) {
        m_pSlotSpell[i] = dynamic_cast<HUDSlot*>(FindWindowByID(kFirstSpellSlotId + i));
        if (!m_pSlotSpell[i]) return false;
    }
    ZOR_BIND_PANEL_CONTROL(HUDSlot, m_pSlotItem, "DlgTrumpCard_SlotItem", kHUDTrumpCardFile);
    m_pSlotItem->SetDraggable(0);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_pBtnBody, "DlgTrumpCard_BtnBody", kHUDTrumpCardFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_pBtnBook, "DlgTrumpCard_BtnBook", kHUDTrumpCardFile);
    // The reader runs this twice: bind each handler once.
    m_pBtnBody->UnbindEvent(HUDEvent::Click);
    m_pBtnBook->UnbindEvent(HUDEvent::Click);
    m_pBtnBody->BindNativeEvent(this, HUDEvent::Click, &HUDTrumpCard::OnBodyClick);
    m_pBtnBook->BindNativeEvent(this, HUDEvent::Click, &HUDTrumpCard::OnBookClick);
    // Has to come last: Reset checks only the trump picture for null and then writes to the
    // labels, the item slot and the buttons.
    Reset();
    return true;
}

void HUDTrumpCard::SetSynthesisKind(int kind) {
    kind_ = kind;
    // The kind sets the level limit the buttons are judged by, so a card already holding a trump
    // needs them worked out again.
    UpdateChargeButtons();
}

void HUDTrumpCard::ReleasePicture() {
    if (picture_) CHUDRes_Instance().ReleaseDynamicBG(picture_);
    // Cleared so that the next SetPicture or the destructor doesn't release the same background
    // twice.
    picture_ = nullptr;
}

void HUDTrumpCard::SetPicture(int styleId) {
    ReleasePicture();
    // Noted even without a picture control, since SetDefaultTips and GetPictureStyle go by this
    // number.
    pictureStyle_ = styleId;
    if (!m_pPicTrump) return;
    bool held = false;
    const CHUDBGStyle* style = TakeBackground(styleId, held);
    // A fixed style is never stored here, so ReleasePicture has nothing to give back for it.
    if (held) picture_ = style;
    m_pPicTrump->SetBGStyle(style);
}

void HUDTrumpCard::Reset() {
    // The item is let go before the check, so this works on a card whose controls aren't bound
    // yet.
    held_ = HeldItem();
    if (!m_pPicTrump) return;
    SetPicture(kEmptyPicture);
    // An empty card explains itself with the default tip; SetTrump takes the tip off again once a
    // trump is shown.
    m_pPicTrump->SetTipsText(defaultTips_, 1);
    SetStars(0);
    SetAttackType(0);
    for (CHUDLabel* label : {m_pLblInfo, m_pLblTips, m_pLblName, m_pLblAttack, m_pLblLevel}) label->SetCaption(L"");
    const std::int32_t none[3] = {0, 0, 0};
    SetSpells(none);
    m_pSlotItem->SetObject(nullptr);
    // Like the spell slots, the item slot shows only with something in it: an empty card is its picture.
    m_pSlotItem->Show(0);
    m_pBtnBody->Show(0);
    m_pBtnBook->Show(0);
}

bool HUDTrumpCard::SetTrump(const TrumpRecord* trump, const ItemInstanceRecord* item) {
    Reset();
    if (!trump || !item) return false;
    // Set before the template lookups, so GetItem still finds the item when a missing template
    // leaves the card looking empty. UpdateChargeButtons below depends on it too.
    held_ = HeldItem(item);
    if (!m_pPicTrump || !g_pDataTemplate) return false;
    const TrumpTemplate* own = g_pDataTemplate->GetTrumpTemplate(trump->templateId);
    const ItemTemplate* itemTemplate = own ? g_pDataTemplate->GetItemTemplate(own->itemTemplateId) : nullptr;
    if (!itemTemplate) return false;
    const int grade = GetTrumpGrade(trump);
    SetStars(grade);
    SetAttackType(own->typeFlags);
    CHUDString text;
    m_pLblAttack->SetCaption(FormatHUDStringInt(text, "IDS_DLGTRUMPCARD_LBLATTACK", trump->fightValue));
    m_pLblLevel->SetCaption(FormatHUDStringInt(text, "IDS_DLGTRUMPCARD_LBLLEVEL", trump->level));
    SetSpells(trump->spells);
    m_pLblName->SetCaption(Utf8ToWide(itemTemplate->name));
    m_pLblName->SetColorStyle(CHUDRes_Instance().GetColorStyle(ItemQualityColorStyle(grade)));
    m_pSlotItem->SetObject(MakeTrumpGuidSlotObject(item, trump));
    m_pSlotItem->Show(1);
    // A trump can wear another template's look. Picture and tips then come from that template,
    // while attack type, name and description stay its own. An id of 0 or an unknown one falls
    // back to its own template.
    const TrumpTemplate* look = trump->lookId != 0 ? g_pDataTemplate->GetTrumpTemplate(trump->lookId) : nullptr;
    if (!look) look = own;
    SetPicture(look->pictureStyle);
    m_pLblInfo->SetCaption(Utf8ToWide(itemTemplate->description));
    m_pLblTips->SetCaption(Utf8ToWide(look->tips));
    // Reset hid both buttons; they can come back only now that the item is held.
    UpdateChargeButtons();
    m_pPicTrump->SetTipsText(nullptr, 1);
    return true;
}

void HUDTrumpCard::SetStars(int grade) {
    CHUDString tip;
    FormatHUDStringInt(tip, "IDS_TRUMPCARD_QUALITY_TIPS", grade);
    for (int i = 0; i < kStarCount; ++i) {
        if (!m_pPicStar[i]) continue;
        // Grade 4 lights stars 0 to 3, grade 0 lights none, and a grade above 11 lights all
        // eleven. The tip still names the grade as given.
        const bool shown = i < grade;
        m_pPicStar[i]->Show(shown ? 1 : 0);
        if (shown) m_pPicStar[i]->SetTips(tip);
    }
}

void HUDTrumpCard::SetAttackType(std::int32_t bits) {
    if (!m_pPicAttackType) return;
    // The old background goes back first on every path, including the one for no attack type, and
    // the null keeps the destructor from releasing it again.
    if (attack_) CHUDRes_Instance().ReleaseDynamicBG(attack_);
    attack_ = nullptr;
    if (bits < 1) {
        attackStyle_ = kNoAttackType;
        m_pPicAttackType->SetBGStyle(CHUDRes_Instance().GetBGStyle(kNoAttackType));
        m_pPicAttackType->SetTipsText(nullptr, 1);
        // The default style draws the HUD's placeholder square: no attack type shows no picture.
        m_pPicAttackType->Show(0);
        return;
    }
    m_pPicAttackType->Show(1);
    int index = trumpsynth::AttackTypeOfBits(bits);
    // Keeps the index inside the five-row table: a type of 5 or more is shown as the first row.
    if (index > 4) index = 0;
    bool held = false;
    const CHUDBGStyle* style = TakeBackground(kAttackTypes[index].background, held);
    if (held) attack_ = style;
    attackStyle_ = kAttackTypes[index].background;
    m_pPicAttackType->SetBGStyle(style);
    m_pPicAttackType->SetTips(GetHUDString(kAttackTypes[index].tip));
}

void HUDTrumpCard::SetSpells(const std::int32_t (&spells)[3]) {
    for (int i = 0; i < 3; ++i) {
        HUDSlot* slot = m_pSlotSpell[i];
        // The result of the fill decides visibility, so a slot that got no spell is hidden instead
        // of staying as an empty frame.
        if (slot) slot->Show(FillTrumpSpellSlot(slot, spells[i]) ? 1 : 0);
    }
}

bool HUDTrumpCard::CanAccept(const TrumpRecord* trump, const ItemInstanceRecord* item, bool showMessage) {
    const trumpsynth::CardVerdict verdict = trumpsynth::CheckCardDrop(kind_, role_, trump, item);
    // A refusal without a text key stays silent even when messages are asked for.
    if (!verdict.accept && verdict.key && showMessage && g_pDlgSystemPrompt)
        g_pDlgSystemPrompt->AddMessage(GetHUDString(verdict.key), -1);
    return verdict.accept;
}

void HUDTrumpCard::DropItem(int container, int slot) {
    // The card changes nothing itself; its page has to answer the event with SetTrump. The
    // arguments live on this stack frame, so a handler must copy what it wants to keep.
    DropArgs args(this, GetID(), kEventDropped);
    args.container = container;
    args.slot = slot;
    FireEvent(kEventDropped, args, true);
}

const ItemInstanceRecord* HUDTrumpCard::GetItem() const {
    // Looked up on each call, because the bag may have been sent again; callers should ask again
    // rather than keep the pointer.
    return held_.Find();
}

const ItemInstanceRecord* HUDTrumpCard::GetBagItem() const {
    const ItemInstanceRecord* item = GetItem();
    return item && item->container == ItemContainer::kBag ? item : nullptr;
}

int HUDTrumpCard::GetPlacementSlot() const {
    const ItemInstanceRecord* item = GetBagItem();
    // Differs from GetHeldFromSlot once the item has moved: this is where it lies now, not where
    // it was taken from.
    return item ? item->slot : -1;
}

void HUDTrumpCard::UpdateChargeButtons() {
    if (!m_pBtnBody || !m_pBtnBook) return;
    // Hidden first, so that each early way out below leaves them hidden.
    m_pBtnBody->Show(0);
    m_pBtnBook->Show(0);
    const ItemInstanceRecord* item = GetBagItem();
    if (!item || !g_pTrumpSpec) return;
    const TrumpRecord* trump = g_pTrumpSpec->GetTrump(item->guid);
    // The limit itself doesn't count as below: a trump already at the synthesis level for this
    // kind gets no buttons.
    if (trump && trump->level < trumpsynth::GetTrumpSynthesisLevel(kind_)) {
        m_pBtnBody->Show(1);
        m_pBtnBook->Show(1);
    }
}

void HUDTrumpCard::SetDefaultTips(const std::wstring& text, int flag) {
    if (defaultTips_) defaultTips_->Release();
    defaultTips_ = CHUDManager_Instance().CreateTipText();
    if (defaultTips_) {
        defaultTips_->SetText(text);
        // The card's own reference, paired with the Release above and the one in the destructor.
        defaultTips_->AddRef();
    }
    // A card showing a trump gets no default tip now; the stored one appears at the next Reset.
    if (m_pPicTrump) m_pPicTrump->SetTipsText(pictureStyle_ == kEmptyPicture ? defaultTips_ : nullptr, flag);
}

int HUDTrumpCard::CountShownStars() const {
    int n = 0;
    // Counts what the pictures really show, not the grade that was asked for.
    for (CHUDPicture* star : m_pPicStar)
        if (star && star->IsVisible()) ++n;
    return n;
}

int HUDTrumpCard::GetPictureStyle() const {
    return pictureStyle_;
}

int HUDTrumpCard::GetAttackTypeStyle() const {
    return attackStyle_;
}

CHUDWindow* HUDTrumpCard::WindowFromPoint(const HUD_POSITION& point, HUD_POSITION& local) {
    // Calls CHUDWindow's version by name, passing over CHUDPanel's, so that the answer is the card
    // and not a control lying on it.
    return CHUDWindow::WindowFromPoint(point, local);
}

void HUDTrumpCard::OnRightButtonDown(CHUDMouseMsg& msg) {
    CHUDPanel::OnRightButtonDown(msg);
    rightPressed_ = true;
}

void HUDTrumpCard::OnRightButtonUp(CHUDMouseMsg& msg) {
    CHUDPanel::OnRightButtonUp(msg);
    // A release counts only after a press this card has seen; one that began elsewhere does
    // nothing.
    if (!rightPressed_) return;
    // Cleared before the event goes out, so a handler that leads back here doesn't fire it a
    // second time.
    rightPressed_ = false;
    CHUDEventArgs args(this, GetID(), kEventRemove);
    FireEvent(kEventRemove, args);
}

void HUDTrumpCard::OnBodyClick(CHUDEventArgs*) {
    // The item is looked up at the click, so nothing is requested once it is gone. The kind goes
    // along with the request, as it does for the book.
    if (const ItemInstanceRecord* item = GetItem()) RequestTrumpInjectExpFromPool(*item, kind_, true);
}

void HUDTrumpCard::OnBookClick(CHUDEventArgs*) {
    if (const ItemInstanceRecord* item = GetItem()) RequestTrumpInjectExpFromItem(*item, kind_);
}
