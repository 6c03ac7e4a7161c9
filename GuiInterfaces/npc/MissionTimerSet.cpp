/*
 * Keeps a list of running mission countdowns in start order and shows the newest of them in a
 * small stack of dialogs. Start takes a label element from the pool and appends it. End and Clear
 * detach elements from the dialogs before giving them back. After such a change Layout deals the
 * list out to the dialogs again, so entries_ is the source and the dialogs are a view of its tail.
 * A dialog that reports an expired timer leads back into End.
 */
#include "GuiInterfaces/npc/MissionTimerSet.h"

#include "game/richtext/HUDRichLabelTimer.h"
#include "GuiInterfaces/npc/DlgMissionTimer.h"
#include "game/common/PooledObjectFactory.h"
#include "game/screens/CreateScreenDialog.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDInput.h"
#include "scene/PlayInterfaceFXAt.h"
#include "services/text/TextConversion.h"
#include "shell/DataLayer.h"

namespace {
constexpr int kTimerFont = 10000;
constexpr std::uint32_t kTimerTextFormat = 8;
constexpr const char* kFinishedEffect = "jqrw_wanchen";
constexpr int kFinishedPlacement = 1;
constexpr float kFinishedScale = 70.0f;
} // namespace

MissionTimerSet::MissionTimerSet() {
    for (std::uint32_t id : {kMsgLogout, kMsgQuestFinished})
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &MissionTimerSet::OnMessage));
}

// Subscriptions go first, so no message reaches a half-destroyed set. Dialogs that still live must
// drop their element before it goes back to the pool.
MissionTimerSet::~MissionTimerSet() {
    for (std::uint32_t id : {kMsgLogout, kMsgQuestFinished}) DataLayer_Instance().Unsubscribe(id, this);
    // The dialogs belong to the screen; only the elements are the set's.
    for (int i = 0; i < kDialogs; ++i)
        if (dialogs_[i] && !dialogLives_[i].expired()) dialogs_[i]->SetTimer(nullptr, 0);
    for (Entry& e : entries_) PooledObjectFactory::Delete(e.element);
    entries_.clear();
}

void MissionTimerSet::CreateDialogs() {
    if (dialogs_[0]) return;
    CHUDDesktop* screen = CHUDInput_Instance().FindScreen(2);
    if (!screen) return;
    for (int i = 0; i < kDialogs; ++i) {
        DlgMissionTimer* dialog = CreateScreenDialog<DlgMissionTimer>("DlgMissionTimer.xml", screen);
        if (!dialog) return;
        dialog->Show(0);
        // Stacks the dialogs downwards from the place in the layout: with a height of 40 they
        // stand 0, 40 and 80 below it.
        dialog->SetPos(HUD_POSITION(dialog->GetPos().x, dialog->GetPos().y + i * dialog->GetSize().height));
        dialog->BindNativeEvent(this, DlgMissionTimer::kEventExpired, &MissionTimerSet::OnExpired);
        dialogs_[i] = dialog;
        dialogLives_[i] = dialog->GetLifeToken();
    }
    Layout();
}

void MissionTimerSet::Start(std::int32_t missionId, const std::string& caption, int seconds, bool utf8) {
    // A second start for the same mission keeps the running countdown and ignores the new seconds.
    for (const Entry& e : entries_)
        if (e.missionId == missionId) return;
    std::wstring format;
    StringToWide(caption, format, utf8);
    format += L"%s";
    PooledObjectFactory* factory = PooledObjectFactory_Instance();
    HUDRichLabelTimer* element = factory ? factory->NewHUDRichLabelTimer() : nullptr;
    if (!element) return;
    element->Init(nullptr, seconds, CHUDRes_Instance().GetFontStyle(kTimerFont), format, std::wstring());
    element->SetColor(kTimerColour);
    element->SetFormat(kTimerTextFormat);
    entries_.push_back({missionId, element});
    CreateDialogs();
    Layout();
}

void MissionTimerSet::End(std::int32_t missionId) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->missionId != missionId) continue;
        HUDRichLabelTimer* element = it->element;
        // The element is copied out before this, because erase invalidates the iterator; the loop
        // then returns without using it again.
        entries_.erase(it);
        for (DlgMissionTimer* dialog : dialogs_)
            if (dialog && dialog->GetElement() == element) dialog->SetTimer(nullptr, 0);
        PooledObjectFactory::Delete(element);
        Layout();
        return;
    }
}

void MissionTimerSet::Clear() {
    for (DlgMissionTimer* dialog : dialogs_)
        if (dialog) dialog->SetTimer(nullptr, 0);
    for (Entry& e : entries_) PooledObjectFactory::Delete(e.element);
    entries_.clear();
    Layout();
}

void MissionTimerSet::Layout() {
    for (int i = 0; i < kDialogs; ++i) {
        DlgMissionTimer* dialog = dialogs_[i];
        if (!dialog) continue;
        dialog->SetTimer(nullptr, 0);
        // Counts back from the newest entry. With five entries the dialogs show indices 4, 3 and
        // 2; with one entry the second dialog gets -1 and is hidden.
        const int index = static_cast<int>(entries_.size()) - 1 - i;
        if (index >= 0) {
            dialog->SetTimer(entries_[index].element, entries_[index].missionId);
            dialog->Show(1);
        } else {
            dialog->Show(0);
        }
    }
}

void MissionTimerSet::OnExpired(CHUDValueEventArgs* args) {
    // The value is the mission id that Layout handed over with the element.
    if (args) End(args->value);
}

int MissionTimerSet::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    if (messageId == kMsgLogout) {
        // Logging out returns every element to the pool.
        Clear();
    } else if (messageId == kMsgQuestFinished) {
        PlayInterfaceFXAt(kFinishedEffect, kFinishedPlacement, kFinishedScale);
    }
    return 1;
}
