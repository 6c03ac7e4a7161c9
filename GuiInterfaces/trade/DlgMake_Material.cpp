/*
 * Lets the player pick a recipe and a number of batches and asks the server to make them. Level
 * range, quality, category and the at-hand check filter the learned recipes into a list; choosing
 * one goes through Replan, which builds the batch plans, redraws products and materials and clamps
 * the batch count to the plans. SetBatchCount then tells the dialog whether there is something to
 * make. RequestMake plans again before sending, and the server's cancel and over messages lead
 * back into Replan, so the figures follow the bag.
 */
#include "GuiInterfaces/trade/DlgMake_Material.h"

#include <algorithm>
#include <memory>
#include <string>

#include "GuiInterfaces/common/DialogControl.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "game/slots/SpellSlotObject.h"
#include "game/slots/SlotObjectFactory.h"
#include "GuiInterfaces/trade/DlgMake.h"
#include "datalayer/CCurrencyManageSpec.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CMakeMaterialSpec.h"
#include "datalayer/LearnedSpell.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemTemplate.h"
#include "datalayer/PlayerRecord.h"
#include "datalayer/RecipeRecord.h"
#include "datalayer/SpellTemplate.h"
#include "engine/LTMessage.h"
#include "game/common/utlCurrency.h"
#include "game/common/utlFormat.h"
#include "game/hints/HintText.h"
#include "game/trade/BatchPlanner.h"
#include "hudlib/HUDAskConsent.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDComboBox.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDList.h"
#include "hudlib/HUDListItem.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDNumberEditBox.h"
#include "hudlib/HUDProgressBar.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "services/text/FormatText.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/ShellMessages.h"

namespace {

constexpr const char* kDlgMake_MaterialSourceFile = "DlgMake_Material";
constexpr std::uint32_t kMsgChantEnd = 507;     // INLMSG_MAKEMATERIAL_CHANT_END
constexpr std::uint32_t kMsgCancel = 508;       // INLMSG_MAKEMATERIAL_CANCEL
constexpr std::uint32_t kMsgOver = 509;         // INLMSG_MAKEMATERIAL_OVER
constexpr std::uint32_t kMsgFormulaUpdate = 510; // INLMSG_MAKEMATERIAL_FORMULA_UPDATE
// The constructor subscribes and the destructor unsubscribes by this same list.
constexpr std::uint32_t kDlgMake_MaterialMessages[] = {kMsgChantEnd, kMsgCancel, kMsgOver, kMsgFormulaUpdate, kMsgSpellBook,
                                       kMsgSpellBookChange};
constexpr int kMaxLevel = 100;
constexpr int kLevelStep = 10;
constexpr int kQualities = 9;
// First control id of each column, in the order OnLayoutLoaded reads them; row i is the first id
// plus i. Material slot 2 is 30041 + 2 = 30043. The columns lie four ids apart, so a fifth row
// would run into the next column.
constexpr int kFirstId[] = {30029, 30033, 30037, 30041, 30045, 30049, 30053};

// Id 0 marks an unused recipe slot and gives null, as does a missing data table; callers treat
// both as an empty row.
const ItemTemplate* TemplateOf(std::int32_t id) {
    return id && g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(id) : nullptr;
}

// Fills one number into a localized text; the counts, levels and percentages of this panel go
// through it.
std::wstring Key(const char* key, std::int64_t n) {
    std::wstring out;
    return FormatTextW(out, GetHUDString(key), n);
}

// Looks in the bag only, and counts 0 while there is no item store.
int Owned(std::int32_t templateId) {
    return g_pItemDAO ? g_pItemDAO->CountItemsByTemplate(CItemDAO::kBag, templateId, CItemDAO::kAny) : 0;
}

// Writes the values as 32-bit fields in the order given, so the order at the call is the message's
// layout. Sends nothing when no message could be created.
void Send(std::uint32_t id, std::initializer_list<std::uint32_t> values) {
    MessageWriterHolder message = NewGameMessage(6, id);
    if (!message) return;
    for (std::uint32_t v : values) message->PutBits(v, 32);
    SendToServer(message, 0);
}

// Static, so the address stays valid for as long as a slot object may use it; ShowSkill rewrites
// the contents.
LearnedSpell g_skillSpell; // the crafting skill's slot object points here

} // namespace

DlgMake_Material::DlgMake_Material(CHUDWindow* parent) : CHUDPanel(parent) {
    for (std::uint32_t id : kDlgMake_MaterialMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgMake_Material::OnMessage));
}

DlgMake_Material::~DlgMake_Material() {
    for (std::uint32_t id : kDlgMake_MaterialMessages) DataLayer_Instance().Unsubscribe(id, this);
}

// Binds the controls and then the events. A row control that is missing or of another type makes
// the cast null and the load fail, so the row code can use its controls without testing them.
bool DlgMake_Material::OnLayoutLoaded() {
    ZOR_BIND_PANEL_CONTROL(CHUDComboBox, lowCombo_, "DlgMake_Material_CbxLowLevel", kDlgMake_MaterialSourceFile);
    ZOR_BIND_PANEL_CONTROL(CHUDComboBox, highCombo_, "DlgMake_Material_CbxHighLevel", kDlgMake_MaterialSourceFile);
    ZOR_BIND_PANEL_CONTROL(CHUDComboBox, qualityCombo_, "DlgMake_Material_CbxQuality", kDlgMake_MaterialSourceFile);
    ZOR_BIND_PANEL_CONTROL(CHUDCheckBox, showValid_, "DlgMake_Material_ChkShowValid", kDlgMake_MaterialSourceFile);
    ZOR_BIND_PANEL_CONTROL(HUDSlot, skillSlot_, "DlgMake_Material_SlotSkill", kDlgMake_MaterialSourceFile);
    ZOR_BIND_PANEL_CONTROL(CHUDProgressBar, skillBar_, "DlgMake_Material_PbrSkill", kDlgMake_MaterialSourceFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, max_, "DlgMake_Material_BtnMax", kDlgMake_MaterialSourceFile);
    ZOR_BIND_PANEL_CONTROL(CHUDList, categories_, "DlgMake_Material_LstvPage", kDlgMake_MaterialSourceFile);
    ZOR_BIND_PANEL_CONTROL(CHUDList, recipes_, "DlgMake_Material_LstFormula", kDlgMake_MaterialSourceFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, productName_, "DlgMake_Material_LblProduct_Name", kDlgMake_MaterialSourceFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, pay_, "DlgMake_Material_LblPay", kDlgMake_MaterialSourceFile);
    ZOR_BIND_PANEL_CONTROL(CHUDNumberEditBox, count_, "DlgMake_Material_EdtBatchCount", kDlgMake_MaterialSourceFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, down_, "DlgMake_Material_BtnEdtBatchCountDown", kDlgMake_MaterialSourceFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, up_, "DlgMake_Material_BtnEdtBatchCountUp", kDlgMake_MaterialSourceFile);
    for (int i = 0; i < kRows; ++i) {
        productSlot_[i] = dynamic_cast<HUDSlot*>(FindChildByID(kFirstId[0] + i));
        chance_[i] = dynamic_cast<CHUDLabel*>(FindChildByID(kFirstId[1] + i));
        productCount_[i] = dynamic_cast<CHUDLabel*>(FindChildByID(kFirstId[2] + i));
        materialSlot_[i] = dynamic_cast<HUDSlot*>(FindChildByID(kFirstId[3] + i));
        materialName_[i] = dynamic_cast<CHUDLabel*>(FindChildByID(kFirstId[4] + i));
        owned_[i] = dynamic_cast<CHUDLabel*>(FindChildByID(kFirstId[5] + i));
        needed_[i] = dynamic_cast<CHUDLabel*>(FindChildByID(kFirstId[6] + i));
        if (!productSlot_[i] || !chance_[i] || !productCount_[i] || !materialSlot_[i] || !materialName_[i] ||
            !owned_[i] || !needed_[i])
            return false;
        // The slots only display a recipe's items: they take no input and nothing can be dragged
        // out of them.
        for (HUDSlot* slot : {productSlot_[i], materialSlot_[i]}) {
            slot->SetSlotEnabled(0);
            slot->SetDraggable(0);
        }
    }
    skillSlot_->SetSlotEnabled(0);
    skillSlot_->SetDraggable(0);
    productName_->Show(0);
    // Each entry carries its quality as data and sits one index lower: quality 3 is item 2.
    // Refresh relies on this when it selects quality_ - 1.
    for (int q = 1; q <= kQualities; ++q) qualityCombo_->InsertItem(GetItemQualityName(q), q);
    // Selected before the handler is bound, so this first choice does not run OnQuality.
    qualityCombo_->SelectItem(0);
    qualityCombo_->BindNativeEvent(this, HUDEvent::SelectedItem, &DlgMake_Material::OnQuality);
    lowCombo_->BindNativeEvent(this, HUDEvent::SelectedItem, &DlgMake_Material::OnLowLevel);
    highCombo_->BindNativeEvent(this, HUDEvent::SelectedItem, &DlgMake_Material::OnHighLevel);
    categories_->BindNativeEvent(this, HUDEvent::SelectedItem, &DlgMake_Material::OnCategory);
    recipes_->BindNativeEvent(this, HUDEvent::SelectedItem, &DlgMake_Material::OnRecipe);
    showValid_->BindNativeEvent(this, HUDEvent::Checked, &DlgMake_Material::OnShowValid);
    max_->BindNativeEvent(this, HUDEvent::Click, &DlgMake_Material::OnMax);
    up_->BindNativeEvent(this, HUDEvent::Click, &DlgMake_Material::OnUp);
    down_->BindNativeEvent(this, HUDEvent::Click, &DlgMake_Material::OnDown);
    // A typed count is taken over when the field loses focus or on Enter, not with each key.
    count_->BindNativeEvent(this, HUDEvent::FocusOut, &DlgMake_Material::OnCountEntered);
    count_->BindNativeEvent(this, HUDEvent::Enter, &DlgMake_Material::OnCountEntered);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Messages

int DlgMake_Material::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgSpellBook:
        case kMsgSpellBookChange:
            ShowSkill();
            break;
        case kMsgCancel:
            // kCancelled gives the panel and the tab back and resets the bar; the Replan after it
            // sets the start button for what the bag still allows. The other way round, the state
            // would stay at kCancelled.
            if (g_pDlgMake) g_pDlgMake->SetState(DlgMake::kCancelled);
            Replan(batchCount_);
            break;
        case kMsgOver: {
            if (!reader) break;
            // The number of batches still to make, which becomes the new batch count.
            auto left = static_cast<std::int32_t>(reader->TakeBits(32));
            // A message too short for the number is dropped before it can change the state or the
            // count.
            if (reader->Overrun()) break;
            if (left < 1) {
                if (g_pDlgMake) g_pDlgMake->SetState(DlgMake::kCancelled);
                // The run is over, so the count goes back to a single batch; Replan lowers it to 0
                // if the materials are used up.
                left = 1;
            } else if (g_pDlgMake) {
                g_pDlgMake->SetState(DlgMake::kIntoning);
            }
            Replan(left);
            break;
        }
        default:
            break;
    }
    return 1;
}

// ---------------------------------------------------------------------------------------------------
// Filters

int DlgMake_Material::HighLevelFor(int playerLevel) {
    return std::min(playerLevel / kLevelStep * kLevelStep + kLevelStep, kMaxLevel);
}

// Offers the lower bounds below high_, so the range cannot turn empty. The list starts at 0, which
// makes low_ / 10 the index: with high_ 30 it holds 0, 10 and 20, and low_ 20 is item 2.
void DlgMake_Material::FillLowCombo() {
    lowCombo_->DeleteAllItems();
    for (int v = 0; v < high_; v += kLevelStep) lowCombo_->InsertItem(Key("IDS_COUNT_N", v), v);
    lowCombo_->SelectItem(low_ / kLevelStep);
}

void DlgMake_Material::FillHighCombo(int from) {
    highCombo_->DeleteAllItems();
    for (int v = from; v <= kMaxLevel; v += kLevelStep) highCombo_->InsertItem(Key("IDS_COUNT_N", v), v);
}

// Without a local player the level counts as 0 and the range is 0 to 10. Sets only the fields;
// RebuildLevelCombos shows them and has to run afterwards.
void DlgMake_Material::ApplyLevelRange() {
    const PlayerRecord* local = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    low_ = 0;
    high_ = HighLevelFor(local ? local->Level() : 0);
}

void DlgMake_Material::RebuildLevelCombos() {
    FillLowCombo();
    FillHighCombo(high_);
    // The list was filled from high_ on, so its first item is high_ itself.
    highCombo_->SelectItem(0);
}

void DlgMake_Material::OnLowLevel(CHUDEventArgs*) {
    const CHUDListItem* item = lowCombo_->GetSelectedItem();
    // Stops when the value has not changed, which also covers the selection FillLowCombo makes
    // itself.
    if (!item || item->GetData() == low_) return;
    low_ = item->GetData();
    const int from = std::min(low_ + kLevelStep, kMaxLevel);
    FillHighCombo(from);
    // The upper list now starts one step above low_, so the index counts from there: low_ 20
    // starts it at 30, and high_ 50 is item 2. high_ is never below the start, as the lower list
    // ends before high_.
    highCombo_->SelectItem((high_ - from) / kLevelStep);
    RefreshRecipeList();
}

void DlgMake_Material::OnHighLevel(CHUDEventArgs*) {
    const CHUDListItem* item = highCombo_->GetSelectedItem();
    if (!item || item->GetData() == high_) return;
    high_ = item->GetData();
    // The choice of lower bounds depends on high_, so that list is rebuilt before the recipes are
    // filtered.
    FillLowCombo();
    RefreshRecipeList();
}

void DlgMake_Material::SetQuality(int quality) {
    quality_ = quality;
    RefreshRecipeList();
}

void DlgMake_Material::OnQuality(CHUDEventArgs*) {
    if (const CHUDListItem* item = qualityCombo_->GetSelectedItem()) SetQuality(item->GetData());
}

void DlgMake_Material::RebuildCategories() {
    categories_->DeleteAllItems();
    if (!g_pDataTemplate || !g_pMakeMaterialSpec) return;
    for (const MakeCategoryRecord& category : g_pDataTemplate->GetMakeCategoryList()) {
        // Shows only the categories the make data has an entry for, in the order of the template
        // list.
        if (!g_pMakeMaterialSpec->GetMakeCategory(category.id)) continue;
        categories_->InsertItem(hints::Wide(category.name), category.id);
    }
}

void DlgMake_Material::SetCategory(std::int32_t category) {
    category_ = category;
    RefreshRecipeList();
}

void DlgMake_Material::OnCategory(CHUDEventArgs*) {
    if (const CHUDListItem* item = categories_->GetSelectedItem()) SetCategory(item->GetData());
}

void DlgMake_Material::OnShowValid(CHUDEventArgs*) {
    RefreshRecipeList();
}

// Builds the list anew from the learned recipes; a recipe must pass each filter to appear. Without
// make data or templates the list stays empty. The selected recipe_ is not touched here.
void DlgMake_Material::RefreshRecipeList() {
    recipes_->DeleteAllItems();
    const CMakeMaterialSpec::MakeState* state = g_pMakeMaterialSpec ? g_pMakeMaterialSpec->GetMakeState() : nullptr;
    if (!state || !g_pDataTemplate) return;
    const bool onlyValid = showValid_->GetCheck() != 0;
    for (std::int32_t id : state->learned) {
        const RecipeRecord* recipe = g_pDataTemplate->GetMakeRecipeTemplate(id);
        // Both bounds are inclusive, so a level 20 recipe appears under 10 to 20 and under 20 to
        // 30.
        if (!recipe || recipe->categoryId != category_ || recipe->level < low_ || recipe->level > high_) continue;
        bool quality = false;
        for (int i = 0; i < RecipeRecord::kSlots && !quality; ++i) {
            const ItemTemplate* product = TemplateOf(recipe->ProductId(i));
            // The chosen quality is a minimum, and one product that reaches it is enough to keep
            // the recipe.
            quality = product && product->quality >= quality_;
        }
        if (!quality) continue;
        bool atHand = true;
        // Runs only with the check box set, and asks for the materials of one batch, not of the
        // batch count. Unused material slots, with id 0, are passed over.
        for (int i = 0; onlyValid && i < RecipeRecord::kSlots; ++i)
            if (recipe->MaterialId(i) != 0 && static_cast<std::uint32_t>(Owned(recipe->MaterialId(i))) <
                                                  static_cast<std::uint32_t>(recipe->MaterialCount(i)))
                atHand = false;
        if (!atHand) continue;
        CHUDListItem* item = recipes_->InsertItem(hints::Wide(recipe->name), recipe->id);
        if (item) item->SetData2(reinterpret_cast<std::intptr_t>(recipe));
    }
}

// ---------------------------------------------------------------------------------------------------
// The recipe

void DlgMake_Material::OnRecipe(CHUDEventArgs*) {
    const CHUDListItem* item = recipes_->GetSelectedItem();
    // Looks the recipe up again by the item's id. No selection gives null, which clears the panel.
    SelectRecipe(item && g_pDataTemplate ? g_pDataTemplate->GetMakeRecipeTemplate(item->GetData()) : nullptr);
}

void DlgMake_Material::SelectRecipe(const RecipeRecord* recipe) {
    recipe_ = recipe;
    // A new recipe starts at one batch, or at 0 if not even one can be made.
    Replan(1);
}

// The common path after a change of recipe or bag. The plans come first because SetBatchCount uses
// their number as its upper limit; SetBatchCount comes last and sets the dialog's state.
void DlgMake_Material::Replan(int count) {
    BuildBatchPlans();
    ShowProducts();
    ShowMaterials();
    SetBatchCount(count);
}

void DlgMake_Material::ShowProducts() {
    for (int i = 0; i < kRows; ++i) {
        const ItemTemplate* product = recipe_ ? TemplateOf(recipe_->ProductId(i)) : nullptr;
        if (!product) {
            productSlot_[i]->SetObject(nullptr);
            productSlot_[i]->SetWindowData(0);
            // With no recipe the empty slots stay visible as placeholders; with a recipe the rows
            // it does not use are hidden.
            productSlot_[i]->Show(recipe_ ? 0 : 1);
            chance_[i]->SetCaption(CHUDString());
            productCount_[i]->SetCaption(CHUDString());
            chance_[i]->Show(recipe_ ? 0 : 1);
            productCount_[i]->Show(recipe_ ? 0 : 1);
            continue;
        }
        productSlot_[i]->Show(1);
        productSlot_[i]->SetObject(MakeItemTemplateSlotObject(product));
        productSlot_[i]->SetWindowData(product->id);
        productCount_[i]->Show(1);
        productCount_[i]->SetCaption(Key("IDS_COUNT_BY_N", recipe_->ProductCount(i)));
        // The stored chance counts ten-millionths: 2500000 becomes 0.25 and is shown as 25
        // percent. Adding 0.5 rounds to the nearest whole percent.
        const float chance = recipe_->ProductChance(i) * 1e-7f;
        chance_[i]->SetCaption(CHUDString());
        // A chance of zero leaves the label empty instead of showing 0 percent.
        if (chance > 0) {
            chance_[i]->SetCaption(Key("IDS_PERCENT_N", static_cast<std::int64_t>(chance * 100 + 0.5f)));
            chance_[i]->Show(1);
        }
    }
    if (!recipe_) {
        productName_->SetCaption(CHUDString());
        pay_->SetCaption(CHUDString());
        return;
    }
    productName_->Show(1);
    productName_->SetCaption(hints::Wide(recipe_->name));
    CHUDString money;
    // The price is the recipe's cost for one batch; it does not grow with the batch count.
    FormatMoney(money, recipe_->cost, false, recipe_->currencyKind);
    pay_->SetCaption(GetHUDString("IDS_DLG_MAKE_ITEM_CONSUMEMONEY") + money);
}

void DlgMake_Material::ShowMaterials() {
    for (int i = 0; i < kRows; ++i) {
        const ItemTemplate* material = recipe_ ? TemplateOf(recipe_->MaterialId(i)) : nullptr;
        if (!material) {
            materialSlot_[i]->SetObject(nullptr);
            materialSlot_[i]->Show(recipe_ ? 0 : 1);
            materialName_[i]->SetCaption(CHUDString());
            owned_[i]->SetCaption(CHUDString());
            needed_[i]->SetCaption(CHUDString());
            continue;
        }
        materialSlot_[i]->Show(1);
        materialSlot_[i]->SetObject(MakeItemTemplateSlotObject(material));
        materialName_[i]->SetCaption(hints::Wide(material->name));
        owned_[i]->SetCaption(Key("IDS_COUNT_N", Owned(material->id)));
        // Also for one batch, beside the number owned in the whole bag.
        needed_[i]->SetCaption(Key("IDS_COUNT_N", recipe_->MaterialCount(i)));
    }
}

// Each entry of plans_ stands for one batch that can be made, so the size of the list is the
// largest count allowed. The plans are worked out from the bag stacks, the money and the currency
// preferences at this moment and go stale when any of these change.
void DlgMake_Material::BuildBatchPlans() {
    plans_.clear();
    if (!recipe_) return;
    // Without currency data the plans are made with a default purse and both preferences 0.
    CurrencyBalance purse;
    std::uint8_t preferences[2] = {0, 0};
    if (g_pCurrencyManageSpec) {
        purse = *g_pCurrencyManageSpec->GetCurrencyBalance();
        preferences[0] = g_pCurrencyManageSpec->GetCurrencyFlags()[0];
        preferences[1] = g_pCurrencyManageSpec->GetCurrencyFlags()[1];
    }
    plans_ = BatchPlanner::Plan(*recipe_, BatchPlanner::BagStacks(), purse, preferences);
}

void DlgMake_Material::SetBatchCount(int count) {
    const int plans = static_cast<int>(plans_.size());
    // With 5 plans, 0 becomes 1 and 9 becomes 5. The upper limit is applied last, so with no plans
    // the result is 0, not 1.
    batchCount_ = std::min(std::max(count, 1), plans);
    count_->SetText(CHUDString(std::to_wstring(batchCount_)));
    // Everything is enabled first and then taken back where it has no use; with no plans that
    // leaves just the field enabled.
    for (CHUDWindow* control : {static_cast<CHUDWindow*>(max_), static_cast<CHUDWindow*>(down_),
                                static_cast<CHUDWindow*>(up_), static_cast<CHUDWindow*>(count_)})
        control->Enable(1);
    if (batchCount_ <= 1) down_->Enable(0);
    if (batchCount_ >= plans) up_->Enable(0);
    if (plans == 0) max_->Enable(0);
    // Replaces whatever state the dialog was in, so a caller that wants another state has to set
    // it after this call.
    if (g_pDlgMake) g_pDlgMake->SetState(batchCount_ < 1 ? DlgMake::kNothingToMake : DlgMake::kReady);
}

void DlgMake_Material::OnMax(CHUDEventArgs*) {
    SetBatchCount(static_cast<int>(plans_.size()));
}

void DlgMake_Material::OnUp(CHUDEventArgs*) {
    // Up and down may step past the limits; SetBatchCount brings the value back.
    SetBatchCount(batchCount_ + 1);
}

void DlgMake_Material::OnDown(CHUDEventArgs*) {
    SetBatchCount(batchCount_ - 1);
}

void DlgMake_Material::OnCountEntered(CHUDEventArgs*) {
    SetBatchCount(count_->GetNumber());
}

void DlgMake_Material::RequestMake() {
    if (!recipe_) return;
    // Kept apart from recipe_, which can change or become null while the question is open.
    const std::int32_t id = recipe_->id;
    // Plans again from the present bag, as it may have changed since the recipe was chosen; the
    // count can only stay or shrink.
    Replan(batchCount_);
    const int count = batchCount_;
    // Asks only when some of the batches count as bound. With 5 batches of which 2 are bound, the
    // text receives 3 and 2.
    const int bound = BatchPlanner::CountBoundBatches(plans_, count);
    if (bound > 0) {
        std::wstring text;
        FormatTextW(text, GetHUDString("IDS_DLG_MAKE_MATERIAL_BIND_NOTIFY"), count - bound, bound);
        // Taken before the question, so it can be told afterwards whether this panel still exists.
        const std::weak_ptr<const char> alive = GetLifeToken();
        const std::uint32_t playerId = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerId() : 0;
        if (!HUDAskConsent(text, CHUDString(), CHUDMessageBox::kOK | CHUDMessageBox::kCancel)) return;
        // The question ran frames: the dialog may have closed (496, a logout), which drops the recipe, or
        // the bag changed the batches. Only the making the player agreed to is asked for.
        if (alive.expired()) return;
        const bool sameCharacter = g_pServerObjectMgr && g_pServerObjectMgr->GetLocalPlayerRecord() &&
                                   g_pServerObjectMgr->GetLocalPlayerId() == playerId;
        bool same = sameCharacter && IsVisibleInTree() && recipe_ && recipe_->id == id;
        if (same) {
            // Compares a fresh plan with the one the player saw: the same count must still be
            // possible with the same number of bound batches, otherwise nothing is sent.
            Replan(count);
            same = batchCount_ == count && BatchPlanner::CountBoundBatches(plans_, count) == bound;
        }
        if (!same) {
            CHUDManager_Instance().ConsolePrint(
                "DlgMake_Material: the dialog or the batches changed while the player was asked; not made");
            return;
        }
    }
    Send(kMsgMakeRequest, {static_cast<std::uint32_t>(id), static_cast<std::uint32_t>(count)});
    // Set after the last Replan, which would put the state back to kReady.
    if (g_pDlgMake) g_pDlgMake->SetState(DlgMake::kRequested);
}

void DlgMake_Material::RequestCancel() {
    // Sends id 0 when no recipe is selected.
    Send(kMsgCancelRequest, {recipe_ ? static_cast<std::uint32_t>(recipe_->id) : 0u});
    // Locks the controls until the server's cancel message, or an over message with nothing left,
    // releases them.
    if (g_pDlgMake) g_pDlgMake->SetState(DlgMake::kCancelling);
}

// ---------------------------------------------------------------------------------------------------
// Skill, refresh and reset

void DlgMake_Material::ShowSkill() {
    const CMakeMaterialSpec::MakeSkill* skill = g_pMakeMaterialSpec ? g_pMakeMaterialSpec->GetMakeSkill() : nullptr;
    if (!skill) {
        skillSlot_->SetObject(nullptr);
        skillBar_->SetProgress(0);
        skillBar_->SetCaption(CHUDString());
        return;
    }
    g_skillSpell.spellId = skill->spellId;
    g_skillSpell.level = 1;
    skillSlot_->SetObject(MakeSpellSlotObject(&g_skillSpell));
    const SpellTemplate* spell = g_pDataTemplate ? g_pDataTemplate->GetSpellTemplate(skill->spellId) : nullptr;
    // The maximum comes from the spell template; without it the bar is emptied, while the slot
    // keeps the skill.
    if (!spell) {
        skillBar_->SetProgress(0);
        skillBar_->SetCaption(CHUDString());
        return;
    }
    const int maximum = static_cast<int>(spell->craftMax);
    // The range is set before the points, so they are measured against this skill's maximum and
    // not an earlier one.
    skillBar_->SetProgressRange(0, maximum, 1);
    skillBar_->SetProgress(skill->points);
    std::wstring caption;
    skillBar_->SetCaption(FormatTextW(caption, GetHUDString("IDS_NUM_DIV_NUM"), skill->points, maximum));
}

// Prepares the panel for being shown. Quality, category and recipe are kept, while the level range
// goes back to the one for the player's level and the plans are made anew. Does nothing until the
// layout is bound.
void DlgMake_Material::Refresh() {
    if (!qualityCombo_) return;
    qualityCombo_->SelectItem(quality_ - 1);
    RebuildCategories();
    ApplyLevelRange();
    RebuildLevelCombos();
    Replan(1);
    ShowSkill();
}

// Drops the selection and puts the filters back to their defaults. It ends with the dialog in
// kNothingToMake, so callers that want idle set it afterwards.
void DlgMake_Material::Reset() {
    if (!qualityCombo_) return;
    // Cleared first, so that Replan below finds no recipe and empties the plans, the rows and the
    // price.
    recipe_ = nullptr;
    low_ = 0;
    high_ = 0;
    quality_ = 1;
    qualityCombo_->SelectItem(0);
    category_ = 0;
    RebuildCategories();
    recipes_->DeleteAllItems();
    // Replaces the zeros set above by the range for the player's level, before the combos are
    // filled from it.
    ApplyLevelRange();
    RebuildLevelCombos();
    Replan(0); // no recipe: no plans
    ShowSkill();
}
