/*
 * Shows the titles as a tree grouped by type, with the selected title's texts and granted spells,
 * and asks the server to wear a title. titles_ holds each known title's owned flag and tree item;
 * messages change it and RebuildTree draws it anew. A selection runs through ShowTitleDetails,
 * which clears the old details, fills the texts and slots and then sets the use button.
 * selectedId_ ties these together: it survives a rebuild while its title still has an item, and
 * kNoTitle means nothing is selected.
 */
#include "GuiInterfaces/common/PanelTitleReplace.h"

#include <cstdlib>

#include "GuiInterfaces/combat/DlgShortcutBar.h"
#include "GuiInterfaces/combat/DlgSpell.h"
#include "game/common/LocalPlayer.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/SlotObject.h"
#include "game/slots/SpellSlotObject.h"
#include "GuiInterfaces/trumps/TrumpShortcutBar_OnDrop.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CTitelSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/PlayerRecord.h"
#include "datalayer/SpellTemplate.h"
#include "datalayer/TitleTemplate.h"
#include "engine/LTMessage.h"
#include "game/common/utlFormat.h"
#include "GuiInterfaces/maps/GoToNpc.h"
#include "game/richtext/GuiStringEvent.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichLinkElement.h"
#include "game/richtext/RichMarkup.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDDragArgs.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDScrollBar.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDTree.h"
#include "hudlib/HUDTreeItem.h"
#include "platform/Format.h"
#include "services/text/FormatText.h"
#include "services/text/TextConversion.h"
#include "shell/DataLayer.h"
#include "shell/PromptService.h"
#include "shell/ShellMessages.h"

PanelTitleReplace* g_pPanelTitleReplace = nullptr;

namespace {

// The constructor subscribes and the destructor unsubscribes by this one list; a message handled
// in OnMessage must be listed here to arrive.
constexpr std::uint32_t kPanelTitleReplaceMessages[] = {PanelTitleReplace::kMsgTitleInfo, PanelTitleReplace::kMsgTitleUpdate,
                                       PanelTitleReplace::kMsgTitleRefresh, PanelTitleReplace::kMsgCoolSpell};
constexpr std::int32_t kShortcutContainer = 7;
constexpr std::uint32_t kHeldFlag = 1;
constexpr int kTextColorStyle = 1102;
constexpr int kTextFontStyle = 1002;
constexpr int kScrollWidth = 16;
constexpr int kSpellKind = 3;
constexpr std::uint32_t kNotReadyFlags = 16;
constexpr int kWornTitleAttr = 23;
constexpr int kWornTitleAttrB = 157;
constexpr int kWornTitleAttrC = 158;

// Indexed by a title's type, so the order must match the type numbers in the title templates.
const char* const kTypeKeys[PanelTitleReplace::kTypeCount] = {
    "IDS_TITLE_TYPE_CAMP",     "IDS_TITLE_TYPE_RANK",         "IDS_TITLE_TYPE_REPUTATION", "IDS_TITLE_TYPE_MISSION",
    "IDS_TITLE_TYPE_FRUITION", "IDS_TITLE_TYPE_HARRIERLEVEL", "IDS_TITLE_TYPE_HARRIERVIP", "IDS_TITLE_TYPE_GAMEVIP"};

// Gives 0 without a local player, which the callers read as no title worn.
std::int32_t PlayerAttr(int n) {
    const PlayerRecord* player = LocalPlayer();
    return player ? player->Attr(n) : 0;
}

const TitleTemplate* TitleOf(std::int32_t id) {
    return g_pDataTemplate ? g_pDataTemplate->GetTitleTemplate(id) : nullptr;
}

std::uint32_t StyleColor(int id) {
    const CHUDRes& res = CHUDRes_Instance();
    // A style that is the same as the one of id 10000 yields opaque white instead of that style's
    // colour.
    if (res.GetColorStyle(id) == res.GetColorStyle(10000)) return 0xFFFFFFFF;
    return res.GetColor(id);
}

// The drag of a title spell is taken only by an enabled shortcut-bar slot.
void TitleSlotDragOver(CHUDEventArgs* base) {
    auto* args = static_cast<CHUDDragArgs*>(base);
    auto* target = dynamic_cast<HUDSlot*>(args->target);
    args->SetResultFlag(HUDDragResult::Accept,
                        target && target->slotTag == kShortcutContainer && target->IsSlotEnabled() != 0);
}

} // namespace

PanelTitleReplace::PanelTitleReplace(CHUDWindow* parent) : CHUDPanel(parent) {
    g_pPanelTitleReplace = this;
    for (std::uint32_t id : kPanelTitleReplaceMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &PanelTitleReplace::OnMessage));
}

PanelTitleReplace::~PanelTitleReplace() {
    for (std::uint32_t id : kPanelTitleReplaceMessages) DataLayer_Instance().Unsubscribe(id, this);
    // The pointer is cleared only while it still names this panel, so one created later keeps its
    // place.
    if (g_pPanelTitleReplace == this) g_pPanelTitleReplace = nullptr;
}

// Controls other than the slots may be absent, and the code that uses them tests for null. A
// missing slot makes the load fail, because UpdateUseButton goes through the slots without such a
// test.
bool PanelTitleReplace::OnLayoutLoaded() {
    check_ = dynamic_cast<CHUDCheckBox*>(FindChildByName("DlgTitle_Replace_cbtn"));
    tree_ = dynamic_cast<CHUDTree*>(FindChildByName("DlgTitle_Replace_Tree"));
    use_ = dynamic_cast<CHUDButton*>(FindChildByName("DlgTitle_Replace_btn_Use"));
    wayFrame_ = FindChildByName("DlgTitle_Replace_Blank_Way");
    effectFrame_ = FindChildByName("DlgTitle_Replace_Blank_Effect");
    newTitle_ = dynamic_cast<CHUDLabel*>(FindChildByName("DlgTitle_Replace_lbl_NewTitle"));
    current_ = dynamic_cast<CHUDLabel*>(FindChildByName("DlgTitle_Replace_lbl_Current"));
    if (check_) check_->BindNativeEvent(this, HUDEvent::Checked, &PanelTitleReplace::OnChecked);
    if (tree_) tree_->BindNativeEvent(this, HUDEvent::SelectedItem, &PanelTitleReplace::OnSelectedItem);
    if (use_) {
        use_->BindNativeEvent(this, HUDEvent::Click, &PanelTitleReplace::OnUse);
        use_->Enable(0);
    }
    for (int i = 0; i < kSlotCount; ++i) {
        slots_[i] = dynamic_cast<HUDSlot*>(FindChildByName(platform::FormatNarrow("DlgTitle_Replace_Slot%d", i)));
        if (!slots_[i]) return false;
        slots_[i]->slotTag = kSlotContainer;
        slots_[i]->BindNativeEvent(this, HUDEvent::DragOver, &TitleSlotDragOver);
        slots_[i]->BindNativeEvent(this, HUDEvent::Drop, [](CHUDEventArgs* args) {
            TrumpShortcutBar_OnDrop(static_cast<CHUDDragArgs*>(args));
        });
        slots_[i]->BindNativeEvent(this, HUDSlot::kEventRightClick, &PanelTitleReplace::OnSlotRightClick);
    }
    // Both documents start with an empty rectangle; FillDocument gives them the position and size
    // of their frames.
    way_ = new RichDocument(this, -1, HUD_RECT());
    way_->BindNativeEvent(this, RichLinkElement::kEventClick, &PanelTitleReplace::OnWayLink);
    effect_ = new RichDocument(this, -1, HUD_RECT());
    scroll_ = new CHUDScrollBar(this, -1, HUD_RECT(0, 0, kScrollWidth, 0), true);
    scroll_->BindNativeEvent(this, HUDEvent::DragCursor, &PanelTitleReplace::OnScroll);
    if (wayFrame_) {
        // The bar stands directly right of the frame: a frame at x 10 and 200 wide puts it at 210.
        scroll_->SetPos(wayFrame_->GetPos().x + wayFrame_->GetSize().width, wayFrame_->GetPos().y);
        scroll_->SetSize(kScrollWidth, wayFrame_->GetSize().height);
    }
    scroll_->Show(0);
    return true;
}

// For ids 100 and 101 the name is a format that takes the player's own title text; without a
// player that text is empty. Other names are returned as converted, without formatting.
std::wstring PanelTitleReplace::TitleName(const TitleTemplate& title, const PlayerRecord* player) {
    std::wstring name;
    MultiByteToWide(title.name.c_str(), name, true);
    if (title.id != 100 && title.id != 101) return name;
    // The name is a format taken from data: the checked formatter prints only what matches its one text.
    std::wstring text;
    if (player) MultiByteToWide(player->titleText.c_str(), text, true);
    return platform::FormatWide(name, text);
}

void PanelTitleReplace::RebuildTitleMap() {
    titles_.clear();
    if (g_pDataTemplate)
        for (const TitleTemplate& t : g_pDataTemplate->GetTitleTemplateList()) {
            Entry entry;
            // The owned flag is a copy taken at this moment; later changes to a single title come
            // through kMsgTitleUpdate.
            entry.owned = g_pTitelSpec && g_pTitelSpec->HasTitle(t.id) ? 1 : 0;
            titles_[t.id] = entry;
        }
    RebuildTree();
}

// Makes a heading for each type, files the titles that pass the filters under them, restores the
// selection and last removes empty headings if only owned titles are shown. The titles_ entries
// themselves stay, so a title filtered out now can come back in the next rebuild.
void PanelTitleReplace::RebuildTree() {
    if (!tree_) return;
    tree_->DeleteAllItems();
    // The old items are gone with the tree's content, so their pointers are dropped here; a title
    // that gets no item below keeps null.
    for (auto& entry : titles_) entry.second.item = nullptr;
    if (titles_.empty()) return;
    CHUDTreeItem* roots[kTypeCount] = {};
    for (int type = 0; type < kTypeCount; ++type) {
        roots[type] = tree_->InsertItem(GetHUDString(kTypeKeys[type]), tree_->GetItemCount());
        // Headings carry kNoTitle, so that selecting one clears the details in OnSelectedItem
        // instead of looking up a title.
        if (roots[type]) roots[type]->SetData(kNoTitle);
    }
    const bool onlyOwned = check_ && check_->GetCheck() != 0;
    const PlayerRecord* player = LocalPlayer();
    const std::int32_t worn = PlayerAttr(kWornTitleAttr);
    const std::int32_t wornB = PlayerAttr(kWornTitleAttrB);
    const std::int32_t wornC = PlayerAttr(kWornTitleAttrC);
    for (auto& [id, entry] : titles_) {
        const TitleTemplate* t = TitleOf(id);
        if (!t || t->type < 0 || t->type >= kTypeCount) continue;
        // A title marked this way is left out until it is owned, even when the check box is off;
        // other titles not owned are left out only when it is on.
        if (t->hiddenUnlessOwned && !entry.owned) continue;
        if (!entry.owned && onlyOwned) continue;
        CHUDTreeItem* root = roots[t->type];
        if (!root) continue;
        int position = 0;
        // Searches from the end for the last child whose id is not greater, and inserts after it,
        // which keeps the children in id order. With children 5 and 9, id 7 stops at child 5 and
        // gets position 1; without a smaller id it goes first.
        for (int i = root->GetChildCount() - 1; i >= 0; --i)
            if (root->GetChild(i)->GetData() <= id) {
                position = i + 1;
                break;
            }
        const std::wstring name = TitleName(*t, player);
        std::wstring text = name;
        if (entry.owned) {
            // With only owned titles listed the suffix would be on every line, so it is added only
            // in the mixed list.
            if (!onlyOwned) text += GetHUDString("IDS_TITLE_ITEM_CANUSED");
        } else {
            text += GetHUDString("IDS_TITLE_ITEM_UNUSED");
        }
        CHUDTreeItem* item = tree_->InsertChildItem(root, text, position);
        if (!item) continue;
        item->SetData(id);
        entry.item = item;
        if (entry.owned) tree_->Expand(root);
        tree_->SetItemColor(item, entry.owned ? kColorOwned : kColorNotOwned);
        if (id == worn) {
            if (current_) current_->SetCaption(GetHUDString("IDS_TITLE_REPLACE_CURRENT") + name);
            tree_->SelectItem(item);
            tree_->SetItemColor(item, kColorWorn);
        } else if ((wornB != 0 && id == wornB) || (wornC != 0 && id == wornC)) {
            tree_->SelectItem(item);
            tree_->SetItemColor(item, kColorWorn);
        }
    }
    // The title shown before the rebuild gets its selection and details back if it still has an
    // item. If it was filtered out, selection, details and use button are all reset.
    if (CHUDTreeItem* selected = FindTitleItem(selectedId_)) {
        tree_->SelectItem(selected);
        ShowTitleDetails(selectedId_);
    } else {
        tree_->SelectItem(nullptr);
        ClearDetails();
        if (use_) use_->Enable(0);
    }
    // This has to wait until the titles are filed, since a heading is needed to insert under.
    // Going backwards keeps the indexes still to be visited valid after a deletion.
    if (onlyOwned)
        for (int i = tree_->GetItemCount() - 1; i >= 0; --i) {
            CHUDTreeItem* root = tree_->GetItem(i);
            if (root && root->GetChildCount() == 0) tree_->DeleteItem(root);
        }
}

// Looks through the tree itself and not through titles_, so a title that is filtered out gives
// null.
CHUDTreeItem* PanelTitleReplace::FindTitleItem(std::int32_t titleId) const {
    if (!tree_) return nullptr;
    for (int r = 0; r < tree_->GetItemCount(); ++r) {
        CHUDTreeItem* root = tree_->GetItem(r);
        if (!root) continue;
        for (int i = root->GetChildCount() - 1; i >= 0; --i)
            if (root->GetChild(i)->GetData() == titleId) return root->GetChild(i);
    }
    return nullptr;
}

// Also resets selectedId_, so a caller that shows a title must set the id after this call.
void PanelTitleReplace::ClearDetails() {
    selectedId_ = kNoTitle;
    if (way_) way_->Clear();
    if (effect_) effect_->Clear();
    if (newTitle_) newTitle_->SetCaption(CHUDString());
    for (HUDSlot* slot : slots_) {
        if (!slot) continue;
        slot->SetObject(nullptr);
        slot->SetSlotEnabled(0);
        slot->Enable(0);
        slot->SetObjectFlags(kHeldFlag);
    }
}

// Turns a title's plain text into markup and adds it to the document. It appends, so the document
// must have been cleared before, as ShowTitleDetails does through ClearDetails.
void PanelTitleReplace::FillDocument(RichDocument* document, CHUDWindow* frame, const std::string& text) {
    if (!document) return;
    std::string lines = text;
    // The data marks a line break with the four characters #, backslash, n and #; each mark
    // becomes a single newline, on which the loop below splits.
    for (std::string::size_type at = lines.find("#\\n#"); at != std::string::npos; at = lines.find("#\\n#", at))
        lines.replace(at, 4, "\n");
    // One paragraph per line; "{label:id}" marks become location links.
    const std::uint32_t color = StyleColor(kTextColorStyle);
    std::string markup = RichMarkup_Open(1);
    std::string::size_type start = 0;
    // The last line has no newline, so its end is the text's size and the next start lies one past
    // it, which ends the loop. For "ab", newline, "cd" the starts are 0, 3 and 6, and 6 exceeds
    // the size 5. Empty lines add no paragraph.
    while (start <= lines.size()) {
        std::string::size_type end = lines.find('\n', start);
        if (end == std::string::npos) end = lines.size();
        if (end > start) {
            std::wstring wide;
            MultiByteToWide(lines.substr(start, end - start).c_str(), wide, true);
            // Escaping comes before the links are built; the other way round it would escape the
            // link tags as well.
            XmlEscape(wide);
            std::string escaped;
            WideToString(wide, escaped, true);
            std::string linked;
            BuildLinkMarkup(linked, escaped, color, kTextFontStyle);
            std::string head;
            FormatTextA(head, "<String color = \"0x%08x\" fontstyle= \"%d\">", color, kTextFontStyle);
            markup += "<Paragraph>" + head + linked + "</String></Paragraph>";
        }
        start = end + 1;
    }
    markup += RichMarkup_Close(1);
    if (frame) {
        document->SetPos(frame->GetPos());
        document->SetSize(frame->GetSize());
    }
    document->AppendMarkup(markup);
}

// An unknown id returns before anything is cleared, so the details shown so far stay.
void PanelTitleReplace::ShowTitleDetails(std::int32_t titleId) {
    const TitleTemplate* t = TitleOf(titleId);
    if (!t) return;
    // Clearing sets selectedId_ to kNoTitle. The id is taken by value, so the call from
    // RebuildTree, which passes selectedId_ itself, still has the right id for the next line.
    ClearDetails();
    selectedId_ = titleId;
    FillDocument(way_, wayFrame_, t->wayText);
    FillDocument(effect_, effectFrame_, t->effectText);
    if (newTitle_ && LocalPlayer()) newTitle_->SetCaption(TitleName(*t, LocalPlayer()));
    // The spells must be in the slots before UpdateUseButton runs, since it enables those slots
    // that hold an object.
    ShowGrantedSpells(*t);
    UpdateUseButton(titleId);
}

void PanelTitleReplace::ShowGrantedSpells(const TitleTemplate& title) {
    if (!g_pDataTemplate || !g_pDlgSpell) return;
    // The slot number is the attribute number, so gaps stay: spells in attributes 0 and 2 fill
    // slots 0 and 2 and leave slot 1 empty.
    for (int i = 0; i < TitleTemplate::kAttributeCount && i < kSlotCount; ++i) {
        // Only an entry of the spell kind names a spell; another kind's value is not a spell id.
        if (title.AttributeKind(i) != TitleTemplate::kAttributeSpell) continue;
        const SpellTemplate* spell =
            g_pDataTemplate->GetSpellTemplate(static_cast<std::int32_t>(title.AttributeValue(i)));
        if (!spell) continue;
        SlotObject* object = g_pDlgSpell->FindSpellObject(spell->bookPosition);
        HUDSlot* slot = slots_[i];
        slot->SetObject(object);
        slot->slotIndex = spell->bookPosition;
        // The slot starts out locked and held; UpdateUseButton unlocks it if the title is owned.
        slot->SetSlotEnabled(0);
        slot->Enable(1);
        slot->SetObjectFlags(kHeldFlag);
    }
}

// Sets the use button and, for an owned title, unlocks the slots with granted spells. A title not
// owned returns early, so its spells can be seen but stay locked.
void PanelTitleReplace::UpdateUseButton(std::int32_t titleId) {
    auto it = titles_.find(titleId);
    if (it == titles_.end() || !use_) return;
    if (!it->second.owned) {
        use_->Enable(0);
        return;
    }
    const std::int32_t worn = PlayerAttr(kWornTitleAttr);
    // Id 0 can be chosen only while the first worn attribute holds a title. Any other id must
    // differ from all three worn attributes: with 12, 0 and 40 worn, titles 12 and 40 disable the
    // button and 15 enables it.
    if (titleId == 0)
        use_->Enable(worn != 0 ? 1 : 0);
    else
        use_->Enable(titleId != worn && titleId != PlayerAttr(kWornTitleAttrB) && titleId != PlayerAttr(kWornTitleAttrC)
                         ? 1
                         : 0);
    for (HUDSlot* slot : slots_) {
        SlotObject* object = slot->GetObject();
        if (!object) continue;
        slot->Enable(1);
        slot->SetSlotEnabled(1);
        // The book lends objects of learned spells only: each is ready to be used.
        slot->ClearObjectFlags(kHeldFlag);
    }
}

void PanelTitleReplace::OnChecked(CHUDEventArgs*) {
    RebuildTree();
}

void PanelTitleReplace::OnSelectedItem(CHUDItemEventArgs* args) {
    auto* item = args ? static_cast<CHUDItem*>(args->item) : nullptr;
    const std::int32_t id = item ? item->GetData() : kNoTitle;
    // Covers no item, a heading and any id outside the range of titles.
    if (id < 0 || id >= kNoTitle) {
        ClearDetails();
        if (use_) use_->Enable(0);
        return;
    }
    ShowTitleDetails(id);
}

// Only sends the chosen id to the server. The tree's worn colours do not change here; they follow
// the player's attributes at the next rebuild.
void PanelTitleReplace::OnUse(CHUDEventArgs*) {
    if (selectedId_ >= kNoTitle) return;
    MessageWriterHolder message = NewGameMessage(6, kMsgUseTitle);
    if (!message) return;
    message->PutBits(static_cast<std::uint32_t>(selectedId_), 32);
    SendToServer(message, 0);
}

void PanelTitleReplace::OnSlotRightClick(CHUDEventArgs* args) {
    HUDSlot* slot = nullptr;
    // The event gives only its sender, so the slot is found by comparing; a sender that is none of
    // the slots ends with no object and does nothing.
    for (HUDSlot* s : slots_)
        if (args && s == args->sender) slot = s;
    SlotObject* object = slot ? slot->GetObject() : nullptr;
    if (!object) return;
    // The flags are compared as a whole value, so a spell is refused here only when this is the
    // one flag set.
    if (object->GetKind() == kSpellKind && object->GetFlags() == kNotReadyFlags) {
        PromptService_Instance().ShowErrorMessage(kErrorSpellNotReady);
        return;
    }
    if (g_pDlgShortcutBar) DlgShortcutBar::UseSlot(object);
}

void PanelTitleReplace::OnWayLink(CHUDEventArgs* args) {
    auto* link = dynamic_cast<GuiStringEvent*>(args);
    if (!link) return;
    // The link's text is the target id in decimal: "1234" gives 1234, and text that does not start
    // with a number gives 0.
    GoToNpc(static_cast<std::int32_t>(std::strtol(link->text.c_str(), nullptr, 10)));
}

void PanelTitleReplace::OnScroll(CHUDValueEventArgs* args) {
    // The offset is the negated scroll value, so scrolling to 30 moves the text up by 30; the
    // horizontal offset is kept.
    if (way_ && args) way_->SetClientOffset(HUD_POSITION(way_->GetClientOffset().x, -args->value));
}

// Answers 1 for each message id it knows, even when the content is missing or too short and
// nothing is changed, and 0 for other ids.
int PanelTitleReplace::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgTitleInfo:
            // Nothing is read from this message; the list is made anew from the title templates
            // and the owned titles in the data layer.
            RebuildTitleMap();
            return 1;
        case kMsgTitleUpdate: {
            if (!reader) return 1;
            const auto id = static_cast<std::int32_t>(reader->TakeBits(32));
            const std::uint32_t owned = reader->TakeBits(32);
            // The third value is not used, but reading it lets the overrun test cover all three,
            // so a message cut short changes nothing.
            reader->TakeBits(32);
            if (reader->Overrun()) return 1;
            auto it = titles_.find(id);
            // Only titles already in the map can change; an update that arrives before the map is
            // built is dropped.
            if (it == titles_.end()) return 1;
            it->second.owned = static_cast<std::uint8_t>(owned & 0xFF);
            RebuildTree();
            return 1;
        }
        case kMsgTitleRefresh:
            RebuildTree();
            return 1;
        case kMsgCoolSpell: {
            if (!reader) return 1;
            const auto spellId = static_cast<std::int32_t>(reader->TakeBits(32));
            if (reader->Overrun() || !g_pDlgSpell || !g_pDataTemplate) return 1;
            const SpellTemplate* spell = g_pDataTemplate->GetSpellTemplate(spellId);
            if (!spell) return 1;
            // The message names a spell id, while the book finds its objects by position, so the
            // template is needed to get from one to the other.
            DlgSpell::UpdateSpellCooldown(g_pDlgSpell->FindSpellObject(spell->bookPosition), spellId);
            return 1;
        }
        default:
            return 0;
    }
}
