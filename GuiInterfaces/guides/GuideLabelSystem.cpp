/*
 * Carries guide labels from the message that adds them to the end of their fade. AddLabel builds a
 * hidden dialog on the popup screen and puts an entry in pending_; Update merges it into watched_,
 * shows or hides it by its show condition and takes it out once its state is done or closed. Game
 * events and bound clicks only set that state, through TestEvent. Done labels wait in closing_
 * until their fade ends, while closed ones are deleted at once. Init must run before a label is
 * made, because the dialogs live on popup_.
 */
#include "GuiInterfaces/guides/GuideLabelSystem.h"

#include <cstring>
#include <string>
#include <vector>

#include "GuiInterfaces/guides/DlgGuideLabel.h"
#include "GuiInterfaces/guides/DlgPicGuide.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CBuffSpec.h"
#include "datalayer/CGuideManage.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "datalayer/GuideLabelTemplate.h"
#include "datalayer/GuideTemplate.h"
#include "datalayer/ItemTemplate.h"
#include "GuiInterfaces/guides/GuideLabelAnchors.h"
#include "game/richtext/RichMarkup.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMouseMsg.h"
#include "hudlib/HUDRenderer.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDWidgetFactory.h"
#include "platform/Encoding.h"
#include "shell/DataLayer.h"
#include "shell/DataLayerMessageHandler.h"

// Keeps its default value until Init computes it from the screen size.
HUD_POSITION GuideLabelOffscreenPoint;

namespace {

// A label added by message (357, 358) goes under its id plus kAddedLabelGuideBase, which must stay an int.
bool AddedLabelGuideId(std::uint32_t id) {
    // Written as a subtraction because id + base could itself overflow in the test.
    return static_cast<std::int32_t>(id) <= INT32_MAX - GuideLabelSystem::kAddedLabelGuideBase;
}

// Subscribe and Unsubscribe both walk this table, so a new message needs an entry here as well as
// a case in OnMessage.
constexpr std::uint32_t kMessages[] = {
    GuideLabelSystem::kMsgGuideUpdateFinish, GuideLabelSystem::kMsgGuideAdd,
    GuideLabelSystem::kMsgAddGuideLabel,     GuideLabelSystem::kMsgGuideUpdate,
    GuideLabelSystem::kMsgPlayerLogout,      GuideLabelSystem::kMsgWorldObjectAdd,
    GuideLabelSystem::kMsgRemoveGuideLabel,  GuideLabelSystem::kMsgItemStarLevelChange,
};
constexpr int kTriggerGroundItem = 87;
constexpr float kPopupDepth = 0.2f;

// Show-condition kinds.
constexpr std::int32_t kShowDialog = 1;
constexpr std::int32_t kShowObject = 2;
constexpr std::int32_t kShowRadio = 6;
constexpr std::int32_t kShowBuff = 7;

// Text without leading digits gives 0.
std::int32_t Number(const std::string& text) {
    return static_cast<std::int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

// Characters outside a to z pass unchanged, so they match only themselves.
wchar_t UpperAscii(wchar_t c) {
    return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

// The first character of a piece in the system code page: one byte, or a lead and a trail byte.
wchar_t FirstCharacter(const std::string& piece) {
    if (piece.empty()) return 0;
    const auto lead = static_cast<unsigned char>(piece[0]);
    // Only the first character counts: "F1" gives F. A lead byte with nothing after it is
    // converted alone.
    const std::size_t length = lead >= 0x81 && piece.size() >= 2 ? 2 : 1;
    const std::wstring wide = platform::GbkToWide(std::string_view(piece.data(), length));
    return wide.empty() ? 0 : wide[0];
}

// A key condition: the key, upper-cased, is the first character of one of the comma-separated pieces.
bool IsKeyListed(int key, const std::string& text) {
    // With the text "w,a,s" and key 97 ('a'), wanted is A and the second piece matches. Spaces are
    // not trimmed, so the second piece of "w, a" stands for the space key.
    const wchar_t wanted = UpperAscii(static_cast<wchar_t>(key));
    if (wanted == 0) return false;
    std::size_t start = 0;
    // The bound includes size() so that empty text, or the end after a last comma, is read as an
    // empty piece; that gives 0 and matches nothing.
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const wchar_t first = UpperAscii(FirstCharacter(piece));
        if (first != 0 && first == wanted) return true;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return false;
}

// Kinds not listed here count as met, and so do conditions that name nothing: an empty dialog or
// buff text, or an object number below 1.
bool IsShowConditionMet(const GuideLabelTemplate& label) {
    const std::string& text = label.showText;
    switch (label.showKind) {
        case kShowDialog: {
            if (text.empty()) return true;
            CHUDDesktop* world = CHUDInput_Instance().FindScreen(GuideLabelSystem::kWorldScreenId);
            CHUDWindow* dialog = world ? world->FindDialog(text.c_str()) : nullptr;
            // A value of 1 wants the dialog visible and 0 wants it hidden. A dialog that is not
            // found meets neither.
            return dialog && (dialog->IsVisible() ? 1 : 0) == label.showValue;
        }
        case kShowObject:
            return label.showValue < 1 || (g_pServerObjectMgr && g_pServerObjectMgr->IsObjectPresent(label.showValue));
        case kShowRadio: {
            CHUDWindow* control = FindControlByPath(text.c_str());
            const char* className = control ? control->GetClassName() : nullptr;
            // The class name must match exactly, so a control reporting another name fails even if
            // it could be cast to a radio button.
            if (!className || std::strcmp(className, "CHUDRadioButton") != 0) return false;
            auto* radio = dynamic_cast<CHUDRadioButton*>(control);
            return radio && radio->GetCheck() == label.showValue;
        }
        case kShowBuff:
            // The level must be equal, not just reached: level 3 does not meet a value of 2.
            return text.empty() || (g_pBuffSpec && g_pBuffSpec->GetBuffLevel(Number(text)) == label.showValue);
        default:
            // Kind 4 asks the player's activity (an open stall is 4) and counts as met whatever it is.
            return true;
    }
}

} // namespace

// Built on the first call and kept until the program ends; the free functions below and the
// dialogs all reach the same instance.
GuideLabelSystem& GuideLabelSystem_Instance() {
    static GuideLabelSystem system;
    return system;
}

void InitGuideSystem() {
    GuideLabelSystem_Instance().Init();
}

int GuideLabelSystem_OnLButtonDown(int x, int y) {
    return GuideLabelSystem_Instance().OnMouse(CHUDMouseMsg::kLeftDown, x, y);
}

int GuideLabelSystem_OnLButtonUp(int x, int y) {
    return GuideLabelSystem_Instance().OnMouse(CHUDMouseMsg::kLeftUp, x, y);
}

int GuideLabelSystem_OnMouseMove(int x, int y) {
    return GuideLabelSystem_Instance().OnMouse(CHUDMouseMsg::kMove, x, y);
}

GuideLabelSystem::~GuideLabelSystem() {
    // Does nothing when Term has already run, since subscribed_ is then false.
    Unsubscribe();
    watched_.clear();
    pending_.clear();
    closing_.clear();
}

void GuideLabelSystem::Subscribe() {
    // Keeps a repeated Init from registering the handlers twice.
    if (subscribed_) return;
    for (std::uint32_t id : kMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &GuideLabelSystem::OnMessage));
    subscribed_ = true;
}

void GuideLabelSystem::Unsubscribe() {
    if (!subscribed_) return;
    for (std::uint32_t id : kMessages) DataLayer_Instance().Unsubscribe(id, this);
    subscribed_ = false;
}

void GuideLabelSystem::Init() {
    Subscribe();
    popup_ = std::make_unique<CHUDDesktop>(kPopupScreenId, kPopupScreenName);
    const HUD_SIZE& screen = CHUDManager_Instance().GetScreenSize();
    // On a 1024 x 768 screen this is (512, 1536). It is computed here once and does not follow a
    // later change of the screen size.
    GuideLabelOffscreenPoint = HUD_POSITION(screen.width / 2, screen.height * 2);
}

void GuideLabelSystem::Term() {
    Unsubscribe();
    // The entries hold plain pointers to dialogs of the popup screen, so they are dropped before
    // the screen itself goes.
    watched_.clear();
    pending_.clear();
    closing_.clear();
    loginPassDone_ = 0;
    popup_.reset();
}

void GuideLabelSystem::DeleteDialog(GuideLabelEntry& entry) {
    // Callers take the entry out of its map before calling this, so whatever the removal sets off
    // cannot find it there. Only the pointer in the entry passed in is cleared.
    if (entry.dialog && popup_) popup_->RemoveDialog(entry.dialog, true);
    entry.dialog = nullptr;
}

void GuideLabelSystem::Clear() {
    // Labels added since the last Update are merged first, so that their dialogs are deleted too.
    MergePending();
    for (auto* map : {&watched_, &closing_}) {
        // A dialog's hide may reach back into the maps: work on a copy.
        LabelMap copy;
        copy.swap(*map);
        for (auto& [id, entry] : copy) DeleteDialog(entry);
    }
    // Lets the next kMsgGuideUpdateFinish add the labels of the guides in progress again.
    loginPassDone_ = 0;
}

void GuideLabelSystem::MergePending() {
    LabelMap adding;
    adding.swap(pending_);
    // emplace would keep an entry already watched under the same id. AddLabel refuses such ids, so
    // no dialog is lost here.
    for (auto& [id, entry] : adding) watched_.emplace(id, entry);
}

// Returns 1 when the label was queued, 0 for guide id 0, a null label, an unknown form, a failed
// dialog or an id already watched or pending. The entry goes to pending_ because Update calls this
// while it walks watched_.
int GuideLabelSystem::AddLabel(std::int32_t guideId, const GuideLabelTemplate* label) {
    if (guideId == 0 || !label) return 0;
    if (watched_.count(label->id) != 0 || pending_.count(label->id) != 0) return 0;
    CHUDDialog* dialog = nullptr;
    if (label->form == GuideLabelTemplate::kTextLabel)
        dialog = CreateTextLabel(label, false);
    else if (label->form == GuideLabelTemplate::kPictureGuide)
        dialog = CreatePicGuide(label);
    if (!dialog) return 0;
    // Done only once the dialog exists, so a label that could not be built leaves no bindings
    // behind.
    BindClickConditions(label);
    GuideLabelEntry entry;
    entry.labelId = label->id;
    entry.guideId = guideId;
    entry.dialog = dialog;
    entry.label = label;
    pending_[label->id] = entry;
    return 1;
}

// With test set, the dialog is not hidden and gets no label id; otherwise it starts hidden and
// UpdateLabelDisplay shows it when its condition is met.
CHUDDialog* GuideLabelSystem::CreateTextLabel(const GuideLabelTemplate* label, bool test) {
    if (!popup_) return nullptr;
    auto* dialog = new DlgGuideLabel();
    if (!CHUDWidgetFactory_Instance().LoadUi(dialog, "DlgGuideLabel.xml")) {
        delete dialog;
        return nullptr;
    }
    if (!test) dialog->Show(0);
    // Every label comes from the same layout; on their own screen they go without window ids.
    dialog->SetID(-1);
    // Resolved from the template, because the entry is not yet in watched_, where
    // GetLabelAnchorPoint looks.
    const HUD_POSITION point = GetAnchorPoint(label);
    if (guide_anchor::KeepsDirection(label->anchorKind))
        dialog->PlaceWithCurrentDirection(point);
    else
        dialog->PlaceAt(point);
    dialog->SetText(RichMarkup_Open(1) + label->text + RichMarkup_Close(1));
    if (!test) dialog->SetLabelId(label->id);
    dialog->SetPicture(label->pictureStyle);
    // Until the popup screen accepts the dialog this method owns it and must delete it; afterwards
    // it is removed through DeleteDialog.
    if (!popup_->AddDialog(dialog)) {
        delete dialog;
        return nullptr;
    }
    return dialog;
}

// Follows the steps of CreateTextLabel, but sets no anchor position and has no test form.
CHUDDialog* GuideLabelSystem::CreatePicGuide(const GuideLabelTemplate* label) {
    if (!popup_) return nullptr;
    auto* dialog = new DlgPicGuide();
    if (!CHUDWidgetFactory_Instance().LoadUi(dialog, "DlgPicGuide.xml")) {
        delete dialog;
        return nullptr;
    }
    dialog->Show(0);
    dialog->SetID(-1);
    dialog->AppendText(RichMarkup_Open(1) + label->text + RichMarkup_Close(1));
    dialog->SetLabelId(label->id);
    dialog->SetPicture(label->pictureStyle);
    if (!popup_->AddDialog(dialog)) {
        delete dialog;
        return nullptr;
    }
    return dialog;
}

// Binds the controls that exist at the moment of the call; a path that finds nothing is skipped.
void GuideLabelSystem::BindClickConditions(const GuideLabelTemplate* label) {
    for (int i = 0; i < GuideLabelTemplate::kConditionCount; ++i) {
        if (label->ConditionKind(i) != kEventControlClick) continue;
        if (CHUDWindow* control = FindControlByPath(label->ConditionText(i).c_str()))
            control->BindNativeEvent(this, HUDEvent::ClickNotify, &GuideLabelSystem::OnBoundControlClick);
    }
}

// AddLabel does not bind mall clicks, so this has to be called separately, at a time when
// FindMallControl can find the controls.
void GuideLabelSystem::BindMallClickConditions(const GuideLabelTemplate* label) {
    if (!label) return;
    for (int i = 0; i < GuideLabelTemplate::kConditionCount; ++i) {
        if (label->ConditionKind(i) != kEventMallClick) continue;
        if (CHUDWindow* control = FindMallControl(label->ConditionText(i).c_str()))
            control->BindNativeEvent(this, HUDEvent::ClickNotify, &GuideLabelSystem::OnBoundControlClick);
    }
}

void GuideLabelSystem::OnBoundControlClick(CHUDClickEventArgs* args) {
    CHUDWindow* control = args ? args->clicked : nullptr;
    // Both kinds of binding end in this handler, so the click is tested as each kind;
    // IsConditionMet then compares the control itself. A null control meets neither.
    TestEvent(kEventControlClick, 0, nullptr, control);
    TestEvent(kEventMallClick, 0, nullptr, control);
}

bool GuideLabelSystem::IsConditionMet(const GuideLabelTemplate& label, int index, int type, int argument,
                                      const char* data, CHUDWindow* control) {
    const std::int32_t kind = label.ConditionKind(index);
    if (kind != type) return false;
    const std::int32_t value = label.ConditionValue(index);
    const std::string& text = label.ConditionText(index);
    switch (type) {
        case kEventEquipped: {
            const ItemTemplate* item = g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(argument) : nullptr;
            // Compares the item's subKind, not its id, so one condition covers all items of that
            // subKind.
            return item && item->subKind == value;
        }
        case kEventDialog:
            if (!data) return false;
            // With "1" the argument is ignored and the whole path must be visible. With "0" the
            // argument must be the id of the path's first dialog, and visibility is not asked.
            if (std::strcmp(data, "1") == 0) return value == 1 && IsControlPathVisible(text.c_str());
            if (std::strcmp(data, "0") == 0) {
                CHUDWindow* dialog = FindPathDialog(text.c_str());
                return value == 0 && dialog && dialog->GetID() == argument;
            }
            return false;
        case kEventKey: return IsKeyListed(argument, text);
        // The condition's value and text play no part here.
        case kEventTargetCreature: return true;
        case kEventTalkOption: return value == argument && data && text == data;
        // The path is looked up again at each click, so the comparison is with the control that
        // stands there now.
        case kEventControlClick: return control && FindControlByPath(text.c_str()) == control;
        case kEventMallClick: return control && FindMallControl(text.c_str()) == control;
        default: return value == argument;
    }
}

// One met condition is enough to finish a label. Only watched_ is tested, so a label still pending
// does not react. The answer is 1 when at least one label was finished.
int GuideLabelSystem::TestEvent(int type, int argument, const char* data, CHUDWindow* control) {
    // An item that does not exist meets no equip condition.
    if (type == kEventEquipped && (!g_pDataTemplate || !g_pDataTemplate->GetItemTemplate(argument))) return 0;
    int met = 0;
    for (auto& [id, entry] : watched_) {
        if (!entry.label) continue;
        for (int i = 0; i < GuideLabelTemplate::kConditionCount; ++i) {
            if (!IsConditionMet(*entry.label, i, type, argument, data, control)) continue;
            // Only the state changes here; Update does the removal, so this walk never alters the
            // map.
            entry.state = GuideLabelEntry::kDone;
            met = 1;
        }
    }
    return met;
}

int GuideLabelSystem::OnGuideEvent(int type, int argument, const char* data) {
    // Recorded before the click kinds are turned away, so the last event can be one that tested
    // nothing.
    lastEventType_ = type;
    lastEventArgument_ = argument;
    // Click conditions compare controls and come only through the bound click notifications.
    if (type == kEventControlClick || type == kEventMallClick) return 0;
    return TestEvent(type, argument, data, nullptr);
}

// Switching on shows nothing by itself: the next Update shows the labels whose conditions are met.
void GuideLabelSystem::SetLabelsEnabled(int on) {
    labelsEnabled_ = on;
    if (on) return;
    // Hiding a label may turn the switch off again or end a fade: walk copies.
    std::vector<CHUDDialog*> dialogs;
    // Labels in closing_ are left out and finish their fade.
    for (const LabelMap* map : {&pending_, &watched_})
        for (const auto& [id, entry] : *map)
            if (entry.dialog) dialogs.push_back(entry.dialog);
    for (CHUDDialog* dialog : dialogs) dialog->Show(0);
}

// Needs an entry with both a dialog and a label; Update checks this and passes only waiting
// entries.
void GuideLabelSystem::UpdateLabelDisplay(GuideLabelEntry& entry) {
    const GuideLabelTemplate& label = *entry.label;
    if (IsShowConditionMet(label)) {
        // The switch is tested here as well because GuideLabelDialog::Show turns a show into a
        // hide while prompts are off.
        if (!entry.dialog->IsVisible() && labelsEnabled_) entry.dialog->Show(1);
    } else if (label.doneWhenHidden != 0) {
        entry.state = GuideLabelEntry::kDone;
    } else if (entry.dialog->IsVisible()) {
        entry.dialog->Show(0);
    }
    const PlayerRecord* player = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    for (int i = 0; i < GuideLabelTemplate::kConditionCount; ++i) {
        if (label.ConditionKind(i) != kLevelCondition || !player) continue;
        // Reaching the level is enough: a value of 30 closes the label at 30 and above. The state
        // becomes closed, even over a done set above, so the label goes without a fade.
        if (player->Level() >= label.ConditionValue(i) && entry.dialog) {
            entry.state = GuideLabelEntry::kClosed;
            entry.dialog->Show(0);
        }
    }
}

void GuideLabelSystem::Update() {
    ++updates_;
    // Comes first, so that labels queued since the last call are handled in this one.
    MergePending();
    for (auto it = watched_.begin(); it != watched_.end();) {
        GuideLabelEntry& entry = it->second;
        if (entry.dialog && entry.label && entry.state == GuideLabelEntry::kWaiting) UpdateLabelDisplay(entry);
        if (entry.state != GuideLabelEntry::kDone && entry.state != GuideLabelEntry::kClosed) {
            ++it;
            continue;
        }
        const GuideLabelTemplate* label = entry.label;
        // A guide is marked as operated only by a label without a successor. In a chain 5, 6, end,
        // finishing 5 adds 6 and finishing 6 marks the guide.
        if (label && label->nextId != 0) {
            const GuideLabelTemplate* next = g_pDataTemplate ? g_pDataTemplate->GetGuideLabelTemplate(label->nextId) : nullptr;
            // The successor inherits the guide id, so RemoveGuideLabels finds whichever label of
            // the chain is current. It waits in pending_ until the next merge.
            if (next) AddLabel(entry.guideId, next);
        } else if (g_pGuideManage) {
            g_pGuideManage->MarkGuideOperated(static_cast<std::uint32_t>(entry.guideId), CGuideManage::kOperationShown, 0);
        }
        // entry refers into the map and dies with the erase, so a copy is kept.
        GuideLabelEntry done = entry;
        it = watched_.erase(it);
        if (done.state == GuideLabelEntry::kDone) {
            // Both forms fade out; a label that is not shown has nothing to fade and goes at once.
            closing_[done.labelId] = done;
            if (auto* faded = dynamic_cast<GuideLabelDialog*>(done.dialog)) faded->StartFade();
            // Marked closed here, the entry is deleted by the loop below in this same call.
            if (!done.dialog || !done.dialog->IsVisible()) closing_[done.labelId].state = GuideLabelEntry::kClosed;
        } else {
            DeleteDialog(done);
        }
    }
    // Entries still fading stay until EndLabelFade marks them closed.
    for (auto it = closing_.begin(); it != closing_.end();) {
        if (it->second.state != GuideLabelEntry::kClosed) {
            ++it;
            continue;
        }
        GuideLabelEntry gone = it->second;
        it = closing_.erase(it);
        DeleteDialog(gone);
    }
    // The labels follow their anchors and fade in their updates, in the frames their screen is drawn.
    CHUDDesktop* active = CHUDInput_Instance().GetActiveScreen();
    if (popup_ && active && active->GetScreenId() == kWorldScreenId) popup_->Update();
}

void GuideLabelSystem::Render() {
    if (!popup_) return;
    CHUDDesktop* active = CHUDInput_Instance().GetActiveScreen();
    // The popup is drawn only over the world screen, the same test Update makes.
    if (!active || active->GetScreenId() != kWorldScreenId) return;
    CHUDDrawContext context;
    const HUD_SIZE& screen = CHUDManager_Instance().GetScreenSize();
    context.clip = HUD_RECT(0, 0, screen.width, screen.height);
    CHUDRenderer& renderer = CHUDRenderer_Instance();
    renderer.SetDepth(kPopupDepth);
    popup_->Draw(context);
    // Flushed while the popup depth is still set; the depth goes back to 1.0 only afterwards, for
    // whatever is drawn next.
    renderer.Flush();
    renderer.SetDepth(1.0f);
}

// Returns the popup screen's own answer to the mouse message, or 0 without a popup screen or for
// another code.
int GuideLabelSystem::OnMouse(int code, int x, int y) {
    if (!popup_) return 0;
    const HUD_SIZE& screen = CHUDManager_Instance().GetScreenSize();
    CHUDMouseMsg msg;
    // Points outside are moved to the edge, the far edge included: on a 1024 wide screen x = -5
    // becomes 0 and x = 1030 becomes 1024.
    msg.point = HUD_POSITION(x < 0 ? 0 : x > screen.width ? screen.width : x,
                             y < 0 ? 0 : y > screen.height ? screen.height : y);
    msg.code = code;
    switch (code) {
        case CHUDMouseMsg::kLeftDown: return popup_->OnLeftButtonDown(msg);
        case CHUDMouseMsg::kLeftUp: return popup_->OnLeftButtonUp(msg);
        case CHUDMouseMsg::kMove: return popup_->OnMouseMove(msg);
        default: return 0;
    }
}

// Deletes at once, without a fade, a successor label or a mark on the guide.
void GuideLabelSystem::RemoveGuideLabels(std::int32_t guideId) {
    for (auto it = watched_.begin(); it != watched_.end();) {
        if (it->second.guideId != guideId) {
            ++it;
            continue;
        }
        GuideLabelEntry gone = it->second;
        it = watched_.erase(it);
        DeleteDialog(gone);
    }
}

// Only marks the entry, because the call comes from the dialog's own click handler and deleting
// here would destroy the dialog under it. Update then deletes it without a fade but still adds its
// successor.
void GuideLabelSystem::CloseLabel(std::int32_t labelId) {
    auto it = watched_.find(labelId);
    if (it != watched_.end()) it->second.state = GuideLabelEntry::kClosed;
}

// Looks in closing_, where Update put the label when its fade began; the dialog is deleted on the
// next Update.
void GuideLabelSystem::EndLabelFade(std::int32_t labelId) {
    auto it = closing_.find(labelId);
    if (it != closing_.end()) it->second.state = GuideLabelEntry::kClosed;
}

HUD_POSITION GuideLabelSystem::GetAnchorPoint(const GuideLabelTemplate* label) {
    return label ? ResolveLabelAnchor(*label) : GuideLabelOffscreenPoint;
}

// An id that is pending or already fading is not in watched_ and gets the off-screen point.
HUD_POSITION GuideLabelSystem::GetLabelAnchorPoint(std::int32_t labelId) const {
    auto it = watched_.find(labelId);
    if (it == watched_.end() || !it->second.label) return GuideLabelOffscreenPoint;
    return ResolveLabelAnchor(*it->second.label);
}

// Uses the text form whatever the label's form is, shows it without asking its show condition and
// enters it in none of the maps.
void GuideLabelSystem::TestLabel(std::int32_t labelId) {
    lastTestLabel_ = labelId;
    const GuideLabelTemplate* label = g_pDataTemplate ? g_pDataTemplate->GetGuideLabelTemplate(labelId) : nullptr;
    if (!label) return;
    BindClickConditions(label);
    CreateTextLabel(label, true);
}

void GuideLabelSystem::AddGuideLabels(std::uint32_t guideId) {
    const GuideTemplate* guide = g_pDataTemplate ? g_pDataTemplate->GetGuideTemplate(static_cast<std::int32_t>(guideId)) : nullptr;
    if (!guide || guide->kind != GuideTemplate::kLabelGuide || guide->noLabelsMarker == GuideTemplate::kNoLabels) return;
    // Only the first label is added; the others follow through nextId as each one ends. AddLabel
    // copes with a missing template.
    AddLabel(guide->id, g_pDataTemplate->GetGuideLabelTemplate(guide->firstLabelId));
}

// Returns 1 for the messages handled here, even when their content is unusable, and 0 for others.
// An id that was read is used only after Overrun has confirmed that the message was long enough.
int GuideLabelSystem::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgPlayerLogout: Clear(); return 1;
        case kMsgGuideAdd: {
            const std::uint32_t id = reader ? reader->TakeBits(32) : 0;
            if (reader && !reader->Overrun()) AddGuideLabels(id);
            return 1;
        }
        case kMsgGuideUpdate: {
            const std::uint32_t id = reader ? reader->TakeBits(32) : 0;
            if (!reader || reader->Overrun() || !g_pDataTemplate) return 1;
            const GuideTemplate* guide = g_pDataTemplate->GetGuideTemplate(static_cast<std::int32_t>(id));
            if (!guide || guide->kind != GuideTemplate::kLabelGuide) return 1;
            // A guide still in progress keeps its labels.
            if (g_pGuideManage && g_pGuideManage->GetGuideProgress(id)) return 1;
            // RemoveGuideLabels searches only watched_, so pending labels must be moved there
            // first.
            MergePending();
            RemoveGuideLabels(static_cast<std::int32_t>(id));
            return 1;
        }
        case kMsgGuideUpdateFinish: {
            // Runs once until Clear or Term resets the flag.
            if (loginPassDone_ || !g_pGuideManage) return 1;
            // The list may change while labels are made: walk a copy.
            const std::vector<GuideProgressEntry> progress = g_pGuideManage->GetGuideProgressList();
            for (const GuideProgressEntry& entry : progress) AddGuideLabels(entry.guideId);
            loginPassDone_ = 1;
            return 1;
        }
        case kMsgAddGuideLabel: {
            const std::uint32_t id = reader ? reader->TakeBits(32) : 0;
            if (!reader || reader->Overrun() || !g_pDataTemplate || !AddedLabelGuideId(id)) return 1;
            // The remove message forms the same sum, so it finds this label or whichever successor
            // has inherited the guide id.
            AddLabel(static_cast<std::int32_t>(id) + kAddedLabelGuideBase,
                     g_pDataTemplate->GetGuideLabelTemplate(static_cast<std::int32_t>(id)));
            return 1;
        }
        case kMsgRemoveGuideLabel: {
            const std::uint32_t id = reader ? reader->TakeBits(32) : 0;
            if (reader && !reader->Overrun() && AddedLabelGuideId(id))
                RemoveGuideLabels(static_cast<std::int32_t>(id) + kAddedLabelGuideBase);
            return 1;
        }
        case kMsgWorldObjectAdd: {
            if (!reader || !g_pServerObjectMgr) return 1;
            const std::uint64_t id = reader->TakeBits64(64);
            // This and the next value are not used, but reading them lets the Overrun test cover
            // them too.
            reader->TakeObject();
            reader->TakeBits(32);
            if (reader->Overrun()) return 1;
            const GroundItemRecord* drop = g_pServerObjectMgr->GetGroundItem(id);
            // A drop without an owner triggers no guide.
            if (drop && g_pServerObjectMgr->GetGroundItemOwner(id) && g_pGuideManage)
                g_pGuideManage->TriggerGuide(kTriggerGroundItem, drop->value, 0);
            return 1;
        }
        // Sent with argument 0, so a condition of this kind is met only when its value is 0.
        case kMsgItemStarLevelChange: OnGuideEvent(kEventStarLevel, 0, nullptr); return 1;
        default: return 0;
    }
}
