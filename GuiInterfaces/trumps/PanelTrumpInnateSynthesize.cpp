#include "GuiInterfaces/trumps/PanelTrumpInnateSynthesize.h"

#include <cstring>
#include <vector>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/trumps/DlgTrumpSynthesize.h"
#include "GuiInterfaces/trumps/DlgTrumpSynthesizeInnateCheck.h"
#include "GuiInterfaces/trumps/HUDTrumpCard.h"
#include "datalayer/CCurrencyManageSpec.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CTrumpSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/ItemTemplate.h"
#include "engine/LTMessage.h"
#include "game/common/TrumpExpRequests.h"
#include "game/common/utlCurrency.h"
#include "game/common/utlFormat.h"
#include "game/items/ItemRequests.h"
#include "game/richtext/TooltipConventions.h"
#include "game/trumps/TrumpCardRules.h"
#include "game/trumps/TrumpSynthesisRequests.h"
#include "game/trumps/TrumpSynthesisRules.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDSprite.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "services/text/TextConversion.h"
#include "shell/DataLayer.h"
#include "shell/DataLayerMessageHandler.h"
#include "shell/PromptService.h"

namespace {

constexpr const char* kFile = "GuiInterfaces\\PanelTrumpInnateSynthesize";
constexpr const char* kEffectSprite = "hud\\Sprite\\TrumpSynthesize\\TrumpSynthesize_Innate.spr";
constexpr std::uint32_t kMessages[] = {PanelTrumpInnateSynthesize::kMsgResult, PanelTrumpInnateSynthesize::kMsgCharged,
                                       PanelTrumpInnateSynthesize::kMsgSwapItem};
constexpr int kKind = trumpsynth::kInnate;
constexpr int kLevel = 40;
constexpr int kBag = 2;
constexpr int kEquipment = 1;
constexpr int kStyleUp = 1282;
constexpr int kStyleDown = 1283;
constexpr int kStylePayable = 10009;
constexpr std::int32_t kErrorBagFull = 18819;
constexpr std::int32_t kErrorChargeCancelled = 19400;
constexpr int kTrumpPoolAttr = 127;
constexpr const char* kLblUp = "IDS_TRUMPSYNTHESIZE_INNATE_LBLUP";

// Aptitude index -> comparison row and the key of its current value.
struct AptitudeRow {
    int row;
    const char* key;
};
constexpr AptitudeRow kAptitudeRows[5] = {
    {1, "IDS_DLG_PROPERTY_TALISMAN_APTITUDE_PHYSICAL_ATTACK"}, {0, "IDS_DLG_PROPERTY_TALISMAN_APTITUDE_MAGIC_ATTACK"},
    {3, "IDS_DLG_PROPERTY_TALISMAN_APTITUDE_PHYSICAL_DEF"},    {2, "IDS_DLG_PROPERTY_TALISMAN_APTITUDE_MAGIC_DEF"},
    {4, "IDS_DLG_PROPERTY_TALISMAN_APTITUDE_HP"},
};

void LogMissing(const char* member, int line) {
    CHUDManager_Instance().ConsolePrint(
        platform::FormatNarrow("Load Control Failed %s, File %s, Line %d", member, kFile, line).c_str());
}

void SetStyle(CHUDWindow* w, int style) {
    if (w) w->SetColorStyle(CHUDRes_Instance().GetColorStyle(style));
}

const ItemInstanceRecord* BagItem(int slot) {
    return slot >= 0 && g_pItemDAO ? g_pItemDAO->GetItem(kBag, slot) : nullptr;
}

const TrumpRecord* TrumpOf(const ItemInstanceRecord* item) {
    return item && g_pTrumpSpec ? g_pTrumpSpec->GetTrump(item->guid) : nullptr;
}

std::wstring MaterialName(const ItemInstanceRecord& item) {
    const ItemTemplate* t = g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(item.templateId) : nullptr;
    std::wstring name;
    if (t) StringToWide(t->name, name, true);
    return name;
}

} // namespace

PanelTrumpInnateSynthesize::PanelTrumpInnateSynthesize(CHUDWindow* parent) : CHUDPanel(parent) {}

PanelTrumpInnateSynthesize::~PanelTrumpInnateSynthesize() {
    if (subscribed_)
        for (std::uint32_t id : kMessages) DataLayer_Instance().Unsubscribe(id, this);
}

bool PanelTrumpInnateSynthesize::LoadUi() {
    m_pLblTitle = dynamic_cast<CHUDLabel*>(FindWindowByName("DlgTrumpSynthesize_Innate_LblTitle"));
    if (!m_pLblTitle) return false;
    for (int nIdx = 0; nIdx < kRows; ++nIdx) {
        if (!(m_pLblPropLeft[nIdx] = dynamic_cast<CHUDLabel*>(FindWindowByID(40008 + nIdx)))) {
            LogMissing("m_pLblPropLeft[nIdx]", 116);
            return false;
        }
        if (!(m_pLblPropDash[nIdx] = dynamic_cast<CHUDPicture*>(FindWindowByID(40016 + nIdx)))) {
            LogMissing("m_pLblPropDash[nIdx]", 118);
            return false;
        }
        if (!(m_pLblPropRight[nIdx] = dynamic_cast<CHUDLabel*>(FindWindowByID(40024 + nIdx)))) {
            LogMissing("m_pLblPropRight[nIdx]", 120);
            return false;
        }
    }
    if (!(m_pLblPay = dynamic_cast<CHUDLabel*>(FindWindowByName("DlgTrumpSynthesize_Innate_LblPay")))) {
        LogMissing("m_pLblPay", 124);
        return false;
    }
    m_pBtnMix = dynamic_cast<CHUDButton*>(FindWindowByName("DlgTrumpSynthesize_Innate_BtnMix"));
    m_pBtnReset = dynamic_cast<CHUDButton*>(FindWindowByName("DlgTrumpSynthesize_Innate_BtnReset"));
    m_pTpcMain = dynamic_cast<HUDTrumpCard*>(FindWindowByName("DlgTrumpSynthesize_Innate_TpcMain"));
    m_pTpcSub = dynamic_cast<HUDTrumpCard*>(FindWindowByName("DlgTrumpSynthesize_Innate_TpcSub"));
    if (!m_pBtnMix || !m_pBtnReset || !m_pTpcMain || !m_pTpcSub) return false;
    for (int i = 0; i < 5; ++i)
        if (!(m_pPicAttack[i] = dynamic_cast<CHUDPicture*>(FindWindowByID(30002 + i)))) return false;
    m_pPicEffect = dynamic_cast<CHUDPicture*>(FindWindowByName("DlgTrumpSynthesize_Innate_PicSprShowBox"));
    if (!m_pPicEffect) return false;
    if (!(m_pLabelExp = dynamic_cast<CHUDLabel*>(FindWindowByName("DlgTrumpSynthesize_Innate_LblExp")))) {
        LogMissing("m_pLabelExp", 178);
        return false;
    }
    m_pBtnMix->BindNativeEvent(this, HUDEvent::Click, &PanelTrumpInnateSynthesize::OnMix);
    m_pBtnReset->BindNativeEvent(this, HUDEvent::Click, &PanelTrumpInnateSynthesize::OnResetButton);
    int role = trumpsynth::kRoleMain;
    for (HUDTrumpCard* card : {m_pTpcMain, m_pTpcSub}) {
        card->SetRole(role++);
        card->SetSynthesisKind(kKind);
        card->BindNativeEvent(this, HUDTrumpCard::kEventRemove, &PanelTrumpInnateSynthesize::OnCardRemoved);
        card->BindNativeEvent(this, HUDTrumpCard::kEventDropped, &PanelTrumpInnateSynthesize::OnCardDropped);
    }
    if (m_pPicEffect->SetSprite(kEffectSprite)) {
        m_pPicEffect->SetSpriteLoop(0);
        // Without the effect's frames there is nothing to wait for.
        CHUDSprite* sprite = m_pPicEffect->GetSprite();
        duration_ = sprite && sprite->IsLoaded() ? sprite->GetPlayTime() : 0.0f;
    }
    m_pPicEffect->Show(0);
    m_pLabelExp->Show(1);
    if (!subscribed_) {
        for (std::uint32_t id : kMessages)
            DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &PanelTrumpInnateSynthesize::OnMessage));
        subscribed_ = true;
    }
    Reset();
    return true;
}

void PanelTrumpInnateSynthesize::HideRows() {
    for (int r = 0; r < kRows; ++r) {
        if (m_pLblPropLeft[r]) m_pLblPropLeft[r]->Show(0);
        if (m_pLblPropDash[r]) m_pLblPropDash[r]->Show(0);
        if (m_pLblPropRight[r]) m_pLblPropRight[r]->Show(0);
    }
}

void PanelTrumpInnateSynthesize::ReleaseCard(HUDTrumpCard* card) {
    if (!card) return;
    if (g_pDlgTrumpSynthesize) g_pDlgTrumpSynthesize->MarkTrumpUnused(card->GetPlacementSlot());
    card->SetPlacementSlot(-1);
    card->Reset();
}

void PanelTrumpInnateSynthesize::Reset() {
    if (!m_pBtnMix) return;
    HideRows();
    if (m_pLblPay) m_pLblPay->Show(0);
    ReleaseCard(m_pTpcMain);
    ReleaseCard(m_pTpcSub);
    m_pBtnMix->Enable(0);
    startTime_ = CHUDManager_Instance().GetTime();
    state_ = 0;
    if (m_pPicEffect) m_pPicEffect->Show(0);
}

void PanelTrumpInnateSynthesize::OnResetButton(CHUDEventArgs*) {
    Reset();
}

const TrumpRecord* PanelTrumpInnateSynthesize::TrumpOnCard(const HUDTrumpCard* card) const {
    return card ? TrumpOf(BagItem(card->GetPlacementSlot())) : nullptr;
}

void PanelTrumpInnateSynthesize::Refresh() {
    if (!m_pBtnMix) return;
    m_pBtnMix->Enable(0);
    HideRows();
    const TrumpRecord* main = TrumpOnCard(m_pTpcMain);
    const TrumpRecord* material = TrumpOnCard(m_pTpcSub);
    if (!main || !material || !trumpsynth::HasSynthesisCount(*main, *material)) return;
    m_pBtnMix->Enable(1);
    Preview(*main, *material);
}

void PanelTrumpInnateSynthesize::ShowRow(int row, const char* key, std::int32_t current, std::int32_t next) {
    CHUDString text;
    m_pLblPropLeft[row]->SetCaption(FormatHUDStringInt(text, key, current));
    m_pLblPropLeft[row]->Show(1);
    m_pLblPropRight[row]->SetCaption(FormatHUDStringInt2(text, kLblUp, next, next - current));
    const bool changed = next != current;
    m_pLblPropDash[row]->Show(changed ? 1 : 0);
    m_pLblPropRight[row]->Show(changed ? 1 : 0);
    if (changed) SetStyle(m_pLblPropRight[row], next < current ? kStyleDown : kStyleUp);
}

void PanelTrumpInnateSynthesize::Preview(const TrumpRecord& main, const TrumpRecord& material) {
    HideRows();
    if (m_pLblPay) m_pLblPay->Show(0);
    for (CHUDPicture* pic : m_pPicAttack) pic->Show(0);
    const int attackType = trumpsynth::GetTrumpAttackType(main.templateId);
    std::vector<std::int32_t> next(5);
    for (int i = 0; i < 5; ++i) {
        next[static_cast<std::size_t>(i)] = trumpsynth::NewTrumpAptitude(main, material, i);
        ShowRow(kAptitudeRows[i].row, kAptitudeRows[i].key, main.aptitudes[i], next[static_cast<std::size_t>(i)]);
    }
    // Savvy always rises by one.
    CHUDString text;
    m_pLblPropLeft[5]->SetCaption(FormatHUDStringInt(text, "IDS_TRUMPSYNTHESIZE_INNATE_LBLTITLESAVVY", main.savvy));
    m_pLblPropLeft[5]->Show(1);
    m_pLblPropRight[5]->SetCaption(FormatHUDStringInt2(text, kLblUp, main.savvy + 1, 1));
    m_pLblPropRight[5]->Show(1);
    m_pLblPropDash[5]->Show(1);
    SetStyle(m_pLblPropRight[5], kStyleUp);
    const int oldGrade = TrumpGrade(&main);
    const int newGrade = trumpsynth::GradeOfAptitudes(next);
    ShowRow(6, "IDS_DLG_PROPERTY_TALISMAN_APTITUDE_LV", oldGrade, newGrade);
    if (g_pDlgTrumpSynthesizeInnateCheck) g_pDlgTrumpSynthesizeInnateCheck->SetGrade(newGrade, oldGrade);
    ShowCost(material);
    if (attackType >= 0 && attackType < 5) m_pPicAttack[attackType]->Show(1);
}

void PanelTrumpInnateSynthesize::ShowCost(const TrumpRecord& material) {
    const int grade = GetTrumpGrade(&material);
    const std::int64_t cost = trumpsynth::InnateSynthesisCost(grade);
    const CurrencyBalance* balance = g_pCurrencyManageSpec ? g_pCurrencyManageSpec->GetCurrencyBalance() : nullptr;
    const std::uint8_t* flags = g_pCurrencyManageSpec ? g_pCurrencyManageSpec->GetCurrencyFlags() : nullptr;
    const trumpsynth::InnatePayment pay =
        trumpsynth::ChooseInnatePayment(cost, grade, flags && flags[1] != 0, balance ? balance->silver : 0,
                                        balance ? balance->silverTicket : 0);
    CHUDString money, text;
    FormatMoney(money, cost, false, kCurrencySilver);
    m_pLblPay->SetCaption(FormatHUDStringArg(text, pay.key, money));
    SetStyle(m_pLblPay, pay.payable ? kStylePayable : kStyleDown);
    m_pLblPay->Show(1);
    m_pBtnMix->Enable(pay.payable ? 1 : 0);
}

void PanelTrumpInnateSynthesize::PlaceTrumpOnCard(int bagSlot, HUDTrumpCard* card) {
    if (!card) return;
    if (g_pDlgTrumpSynthesize) g_pDlgTrumpSynthesize->MarkTrumpUnused(card->GetPlacementSlot());
    card->SetPlacementSlot(-1);
    card->Reset();
    const ItemInstanceRecord* item = BagItem(bagSlot);
    const TrumpRecord* trump = TrumpOf(item);
    if (!trump) return;
    if (g_pDlgTrumpSynthesize) g_pDlgTrumpSynthesize->MarkTrumpUsed(bagSlot);
    card->SetTrump(trump, item);
    card->SetPlacementSlot(bagSlot);
}

void PanelTrumpInnateSynthesize::PlaceFromBag(int bagSlot, HUDTrumpCard* card) {
    const ItemInstanceRecord* item = BagItem(bagSlot);
    if (item && !CheckItemNotLocked(item)) return;
    PlaceTrumpOnCard(bagSlot, card);
    Refresh();
}

void PanelTrumpInnateSynthesize::ReloadCards() {
    if (!m_pTpcMain) return;
    PlaceTrumpOnCard(m_pTpcMain->GetPlacementSlot(), m_pTpcMain);
    PlaceTrumpOnCard(m_pTpcSub->GetPlacementSlot(), m_pTpcSub);
    Refresh();
}

void PanelTrumpInnateSynthesize::ShowStoredExp() {
    if (!m_pLabelExp) return;
    const PlayerRecord* local = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    CHUDString text;
    m_pLabelExp->SetCaption(FormatHUDStringInt(text, "IDS_TRUMP_PLAYER_STORE_EXP",
                                               local ? static_cast<std::int32_t>(local->Attr(kTrumpPoolAttr)) : 0));
}

void PanelTrumpInnateSynthesize::OnCardRemoved(CHUDEventArgs* args) {
    HideRows();
    ReleaseCard(dynamic_cast<HUDTrumpCard*>(args ? args->sender : nullptr));
    if (m_pBtnMix) m_pBtnMix->Enable(0);
}

void PanelTrumpInnateSynthesize::OnCardDropped(CHUDEventArgs* args) {
    auto* drop = dynamic_cast<HUDTrumpCard::DropArgs*>(args);
    auto* card = drop ? dynamic_cast<HUDTrumpCard*>(drop->sender) : nullptr;
    if (!card) return;
    if (drop->container == kEquipment)
        AskUnequip(drop->slot, card);
    else
        PlaceFromBag(drop->slot, card);
}

void PanelTrumpInnateSynthesize::AskUnequip(int slot, HUDTrumpCard* card) {
    const ItemInstanceRecord* worn = g_pItemDAO ? g_pItemDAO->GetItem(kEquipment, slot) : nullptr;
    if (!worn) return;
    const std::string key = worn->guid;
    // Only OK goes on; a box closed from outside (0) is a refusal.
    if (HUDMessageBox(GetHUDString("IDS_UNEQUIP_TRUMP_PROMPT"), CHUDString(), CHUDMessageBox::kOK | CHUDMessageBox::kCancel) !=
        CHUDMessageBox::kOK)
        return;
    if (!g_pItemDAO || g_pItemDAO->FindFreeSlot(kBag) == -1) {
        PromptService_Instance().ShowErrorMessage(kErrorBagFull);
        return;
    }
    const ItemInstanceRecord* still = g_pItemDAO->FindItemByGuidString(key);
    if (!still) return;
    pendingKey_ = key;
    pendingCard_ = card;
    trumpsynth::UnequipTrumpToBag(still);
}

void PanelTrumpInnateSynthesize::OnSwapItem(engine::MessageReader& r) {
    const std::uint32_t operation = r.TakeBits(32);
    r.TakeBits(32);
    r.TakeBits(32);
    const std::uint32_t bagSlot = r.TakeBits(32);
    const std::uint32_t size = r.TakeBits(32);
    if (r.Overrun()) return;
    // A text size beyond the message's rest ends here; the key is compared within its 37 bytes.
    const std::size_t restBits = r.BitSize() > r.Tell() ? r.BitSize() - r.Tell() : 0;
    if (static_cast<std::size_t>(size) * 8 > restBits) return;
    std::vector<char> text(size + 1, '\0');
    if (size > 0) r.TakeData(text.data(), static_cast<std::size_t>(size) * 8);
    if (!IsVisible() || operation != 1 || pendingKey_.empty()) return;
    for (const CHUDWindow* w = GetParent(); w; w = w->GetParent())
        if (!w->IsVisible()) return;
    const std::size_t n = std::min<std::size_t>(size, TrumpRecord::kKeySize);
    if (std::strncmp(text.data(), pendingKey_.c_str(), n) != 0 || std::strlen(text.data()) != pendingKey_.size()) return;
    pendingKey_.clear();
    PlaceFromBag(static_cast<int>(bagSlot), pendingCard_);
    Refresh();
}

void PanelTrumpInnateSynthesize::OfferAutoCharge(const TrumpRecord& main, const TrumpRecord& material) {
    int which = 0;
    std::wstring text;
    ComputeInnateAutoExp(kLevel, &main, &material, &which, &text);
    if (which == 0 || text.empty()) return;
    const std::string mainKey = main.itemKey, materialKey = material.itemKey;
    chargePending_ = false;
    if (HUDMessageBox(text, CHUDString(), CHUDMessageBox::kOK | CHUDMessageBox::kCancel) != CHUDMessageBox::kOK) {
        PromptService_Instance().ShowErrorMessage(kErrorChargeCancelled);
        return;
    }
    const ItemInstanceRecord* mainItem = g_pItemDAO ? g_pItemDAO->FindItemByGuidString(mainKey) : nullptr;
    const ItemInstanceRecord* materialItem = g_pItemDAO ? g_pItemDAO->FindItemByGuidString(materialKey) : nullptr;
    const TrumpRecord* mainNow = TrumpOf(mainItem);
    if (!mainItem || !materialItem || !mainNow) return;
    chargeMain_ = *mainNow;
    chargePending_ = true;
    if (which == 1 || which == 3) RequestTrumpInjectExpFromPool(*mainItem, kKind, false);
    if (which == 2 || which == 3) RequestTrumpInjectExpFromPool(*materialItem, kKind, false);
}

void PanelTrumpInnateSynthesize::StartEffect(const TrumpRecord& main) {
    before_ = main;
    state_ = 1;
    startTime_ = CHUDManager_Instance().GetTime();
    if (m_pPicEffect) {
        if (CHUDSprite* sprite = m_pPicEffect->GetSprite()) sprite->SetLoop(0);
        m_pPicEffect->Show(1);
        m_pPicEffect->ShowSprite(1);
    }
    if (g_pDlgTrumpSynthesize) g_pDlgTrumpSynthesize->SetBusy(true);
}

void PanelTrumpInnateSynthesize::OnMix(CHUDEventArgs*) {
    const ItemInstanceRecord* mainItem = BagItem(m_pTpcMain->GetPlacementSlot());
    const ItemInstanceRecord* materialItem = BagItem(m_pTpcSub->GetPlacementSlot());
    const TrumpRecord* main = TrumpOf(mainItem);
    const TrumpRecord* material = TrumpOf(materialItem);
    if (!main || !material) return;
    if (main->level < kLevel || material->level < kLevel) {
        OfferAutoCharge(*main, *material);
        return;
    }
    if (!g_pDataTemplate || !g_pDataTemplate->GetItemTemplate(materialItem->templateId)) return;
    const TrumpRecord mainCopy = *main;
    std::wstring question;
    question = platform::FormatWide(GetHUDString("IDS_TRUMPSYNTHESIZE_CONFIRM"), MaterialName(*materialItem),
                                    material->level);
    // Yes (2) goes on; No or a box closed from outside (0) does not.
    if (HUDMessageBox(question, CHUDString(), CHUDMessageBox::kYes | CHUDMessageBox::kNo) != CHUDMessageBox::kYes)
        return;
    StartEffect(mainCopy);
}

void PanelTrumpInnateSynthesize::Tick() {
    if (state_ != 1) return;
    if (CHUDManager_Instance().GetTime() - startTime_ < duration_) return;
    trumpsynth::SendTrumpSynthesisRequest(kKind, m_pTpcMain->GetPlacementSlot(), m_pTpcSub->GetPlacementSlot());
    startTime_ = CHUDManager_Instance().GetTime();
    state_ = 2;
    if (m_pPicEffect) m_pPicEffect->Show(0);
}

void PanelTrumpInnateSynthesize::Draw(const CHUDDrawContext& context) {
    if (IsVisible()) Tick();
    CHUDPanel::Draw(context);
}

int PanelTrumpInnateSynthesize::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
    case kMsgResult: {
        if (!reader) return 0;
        const std::uint32_t kind = reader->TakeBits(32);
        const std::uint32_t success = reader->TakeBits(1);
        if (reader->Overrun() || kind != static_cast<std::uint32_t>(kKind)) return 0;
        if (g_pDlgTrumpSynthesize) {
            g_pDlgTrumpSynthesize->RefreshTrumpList();
            g_pDlgTrumpSynthesize->SetBusy(false);
        }
        ReloadCards();
        startTime_ = CHUDManager_Instance().GetTime();
        state_ = 0;
        if (m_pPicEffect) m_pPicEffect->Show(0);
        if (success && g_pDlgTrumpSynthesizeInnateCheck)
            g_pDlgTrumpSynthesizeInnateCheck->ShowResult(before_, m_pTpcMain->GetPlacementSlot());
        return 1;
    }
    case kMsgSwapItem:
        if (reader) OnSwapItem(*reader);
        return 1;
    case kMsgCharged:
        ShowStoredExp();
        if (chargePending_) {
            chargePending_ = false;
            StartEffect(chargeMain_);
        }
        return 1;
    default:
        return 0;
    }
}
