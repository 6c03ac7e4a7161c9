/*
 * Displays one speaker line at a time and takes it down when its time is over. ShowLine looks up
 * the speaker item, brings up the banner through Showing, fills the label, starts the timer and
 * then the effect and sound. Update watches the timer and ends in Reset, which login and logout
 * also reach. The effect is known to its manager by effectName_ alone, so that name must stay
 * unchanged for as long as the effect may need moving or stopping.
 */
#include "GuiInterfaces/chat/DlgSpeakerView.h"

#include "GuiInterfaces/chat/ChatClickThrough.h"
#include "GuiInterfaces/chat/ChatView.h"
#include "GuiInterfaces/chat/DlgBugleInput.h"
#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/ChatMessage.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemTemplate.h"
#include "datalayer/PlayerRecord.h"
#include "GuiInterfaces/chat/ChatManager.h"
#include "game/chat/FormatChatMessage.h"
#include "game/richtext/GuiRecordEvent.h"
#include "game/richtext/RichDocument.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDManager.h"
#include "scene/InterfaceFXMgr.h"
#include "scene/ZorSoundSampleMgr.h"
#include "shell/DataLayer.h"
#include "shell/DataLayerMessageHandler.h"
#include "shell/GameMessageIds.h"
#include "shell/RefuseCutMessage.h"

DlgSpeakerView* g_pDlgSpeakerView = nullptr;

namespace {

// The effect kind drawn low on the screen; other kinds sit on the banner itself.
constexpr int kLowerScreenEffect = 1;
constexpr int kLinkInsert = 1013;
// Player attributes of a speaker line's numbers.
constexpr int kAttrSpeakerParam = 22;
constexpr int kAttrTitle = 157;
constexpr int kAttrTitle2 = 158;

const ItemTemplate* SpeakerItem(std::uint32_t templateId) {
    return g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(static_cast<std::int32_t>(templateId)) : nullptr;
}

} // namespace

DlgSpeakerView::DlgSpeakerView() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgSpeakerView = this;
    for (std::uint32_t id : {kMsgLogin, kMsgLogout})
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgSpeakerView::OnMessage));
}

// Both subscriptions made in the constructor are taken back, so no message reaches a destroyed
// dialog. The global is cleared only if it still points here, which leaves a newer instance in
// place.
DlgSpeakerView::~DlgSpeakerView() {
    for (std::uint32_t id : {kMsgLogin, kMsgLogout}) DataLayer_Instance().Unsubscribe(id, this);
    if (g_pDlgSpeakerView == this) g_pDlgSpeakerView = nullptr;
}

int DlgSpeakerView::OnInitDialog() {
    // Null when the layout has no such control or it is of another type, hence the tests of label_
    // before its use.
    label_ = dynamic_cast<RichDocument*>(FindWindowByName("DlgChat_SpeakerView_Rbl"));
    if (label_) {
        // Names and items in the banner answer as in the chat views; an item link to insert goes into the
        // speaker input.
        ChatManager::Instance().BindLinkHandlers(label_);
        label_->BindNativeEvent(this, kLinkInsert, &DlgSpeakerView::OnLinkInsert);
    }
    if (const CHUDSplitStyle* style = CHUDRes_Instance().GetSplitStyle(kSplit)) SetSplitStyle(style);
    CHUDDialog::Show(0);
    return 1;
}

int DlgSpeakerView::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    if (messageId == kMsgLogin && RefuseCutIntake(messageId, "DlgSpeakerView")) return 1;
    if (messageId == kMsgLogin || messageId == kMsgLogout) Reset();
    return 1;
}

// Clearing timing_ keeps Update from acting on the old timer. A sound_ of -1 means that no sound
// is held.
void DlgSpeakerView::Reset() {
    CHUDDialog::Show(0);
    timing_ = false;
    if (label_) label_->Clear();
    StopEffect();
    if (sound_ != -1) {
        if (ZorSoundSampleMgr* sounds = ZorSoundSampleMgr::Instance()) sounds->StopSound(sound_);
        sound_ = -1;
    }
}

// Formats the markup with the same FormatSpeakerLine as a real line, so the preview matches the
// banner. The result must not be the same string as the markup, since it is emptied before the
// markup is copied. Without a local player record the sender fields keep their defaults.
void DlgSpeakerView::BuildPreview(std::string& out, const std::string& markup, int colorStyle) const {
    out.clear();
    const PlayerRecord* local = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    ChatMessage line;
    line.flags = ChatMessage::kSpeaker;
    line.text = markup;
    if (local) {
        line.senderName = local->name;
        line.senderLow = g_pServerObjectMgr->GetLocalPlayerId();
        line.param0 = static_cast<std::uint32_t>(local->Attr(kAttrSpeakerParam));
        line.titleId = static_cast<std::uint32_t>(local->Attr(kAttrTitle));
        line.title2Id = static_cast<std::uint32_t>(local->Attr(kAttrTitle2));
    }
    if (!FormatSpeakerLine(out, line, colorStyle)) out.clear();
}

void DlgSpeakerView::ShowLine(const ChatMessage& message) {
    if (!(message.flags & ChatMessage::kSpeaker)) return;
    // For a speaker line param1 is the template id of the item used; without that template there
    // is no display time or colour style, so the line is dropped.
    const ItemTemplate* item = SpeakerItem(message.param1);
    if (!item) return;
    // Comes before StartEffect, which reads the banner's screen rectangle and needs it in its
    // final position.
    if (!IsVisible()) Showing();
    std::string markup;
    if (!FormatSpeakerLine(markup, message, item->kindValue)) return;
    if (label_) {
        label_->Clear();
        label_->AppendMarkup(markup);
    }
    // The item gives seconds and the timer takes milliseconds: 10 becomes 10000.
    timer_.Start(item->speakerTime * 1000);
    timing_ = true;
    // Must run before effectName_ is overwritten, because StopFX finds the running effect by that
    // name; afterwards the old effect could no longer be stopped.
    StopEffect();
    effectName_ = item->speakerSprite;
    effectKind_ = item->speakerEffect;
    StartEffect();
    const PlayerRecord* local = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    ZorSoundSampleMgr* sounds = ZorSoundSampleMgr::Instance();
    // The sound is played for the sender alone, recognised by name, and an earlier one is stopped
    // first so that two do not overlap.
    if (local && message.senderName == local->name && sounds) {
        if (sound_ != -1) sounds->StopSound(sound_);
        sound_ = static_cast<std::int32_t>(item->speakerSound);
        sounds->PlaySound(sound_, 0, -1, 0);
    }
}

// Makes room before the banner appears. With a top view of 400, a bottom view of 150 and a banner
// of 100 the stack is 650, so the top view is asked to give up 55. The bottom view's height counts
// even while it is hidden.
void DlgSpeakerView::Showing() {
    const ChatManager& chat = ChatManager::Instance();
    ChatView* top = chat.GetTopView();
    ChatView* bottom = chat.GetBottomView();
    if (top && top->IsVisible()) {
        const int stack = top->GetSize().height + (bottom ? bottom->GetSize().height : 0) + GetSize().height;
        if (stack > kMaxStackHeight) top->ShrinkFromTop(stack - kMaxStackHeight);
    }
    CHUDDialog::Show(1);
    Relayout();
}

// Falls back to the bottom view when the top one is missing or hidden. The banner's lower edge
// meets the view's upper edge: a view at y 500 and a banner 80 high give y 420. A running effect
// is moved along, since it does not belong to the dialog's own drawing.
void DlgSpeakerView::Relayout() {
    const ChatManager& chat = ChatManager::Instance();
    ChatView* view = chat.GetTopView();
    if (!view || !view->IsVisible()) view = chat.GetBottomView();
    if (!view || !view->IsVisible()) return;
    SetPos(HUD_POSITION(view->GetPos().x, view->GetPos().y - GetSize().height));
    if (effects_ && !effectName_.empty()) effects_->MoveFX(effectName_.c_str(), EffectPosition());
}

// On a 1024 by 768 screen the lower-screen kind yields x 512, y about 637 and depth 55; any other
// kind yields the banner's centre at depth 75. The point is then scaled by the effect manager if
// there is one.
engine::LTVector DlgSpeakerView::EffectPosition() const {
    engine::LTVector at;
    if (effectKind_ == kLowerScreenEffect) {
        const HUD_SIZE& screen = CHUDManager_Instance().GetScreenSize();
        at = engine::LTVector{screen.width / 2.0f, 0.83f * static_cast<float>(screen.height), 55.0f};
    } else {
        const HUD_RECT r = GetScreenRect();
        at = engine::LTVector{static_cast<float>(r.pos.x + r.size.width / 2),
                              static_cast<float>(r.pos.y + r.size.height / 2), 75.0f};
    }
    return effects_ ? effects_->ScaleToScreen(at) : at;
}

void DlgSpeakerView::StartEffect() {
    if (effects_ && !effectName_.empty()) effects_->CreateFX(nullptr, effectName_.c_str(), EffectPosition(), true);
}

void DlgSpeakerView::StopEffect() {
    if (effects_ && !effectName_.empty()) effects_->StopFX(effectName_.c_str());
}

void DlgSpeakerView::Update() {
    // The timer alone does not end the line: the banner must also be visible and reached by the
    // HUD walk, so an expired line waits until both hold.
    if (IsVisible() && timing_ && timer_.GetRemainingMs() <= 0 && IsReachedByHUDWalk(this)) Reset();
}

void DlgSpeakerView::OnLinkInsert(GuiRecordEvent* args) {
    if (args && g_pDlgBugleInput) g_pDlgBugleInput->InsertLink(args->value, args->record.data());
}

// In this and the other mouse handlers the base class handles the message first, and then it is
// offered for passing on, with the label given for the link test.
void DlgSpeakerView::OnLeftButtonDown(CHUDMouseMsg& msg) {
    CHUDDialog::OnLeftButtonDown(msg);
    PassChatClickThrough(msg, this, label_, false);
}
void DlgSpeakerView::OnLeftButtonUp(CHUDMouseMsg& msg) {
    CHUDDialog::OnLeftButtonUp(msg);
    PassChatClickThrough(msg, this, label_, false);
}
void DlgSpeakerView::OnRightButtonDown(CHUDMouseMsg& msg) {
    CHUDDialog::OnRightButtonDown(msg);
    PassChatClickThrough(msg, this, label_, false);
}
void DlgSpeakerView::OnRightButtonUp(CHUDMouseMsg& msg) {
    CHUDDialog::OnRightButtonUp(msg);
    PassChatClickThrough(msg, this, label_, false);
}
void DlgSpeakerView::OnMouseMove(CHUDMouseMsg& msg) {
    CHUDDialog::OnMouseMove(msg);
    PassChatClickThrough(msg, this, label_, false);
}

void DlgSpeakerView::OnMouseLeave() {
    CHUDDialog::OnMouseLeave();
    // Set after the base handler so that this split style is the one left in force.
    if (const CHUDSplitStyle* style = CHUDRes_Instance().GetSplitStyle(kSplit)) SetSplitStyle(style);
}
