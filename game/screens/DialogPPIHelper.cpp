/*
 * Moves a dialog's integers between the dialog and the UI state store as text in which a comma
 * ends each value. LoadNow fills the queue from the store and then calls the dialog's LoadState;
 * SaveNow empties the queue, calls SaveState and writes out what was pushed. Both directions share
 * values_, while ppi_ carries the resolution index from a load to the one save that uses it up.
 */
#include "game/screens/DialogPPIHelper.h"

#include <algorithm>
#include <cstdlib>

#include "datalayer/GameMessageIds.h"
#include "game/screens/UIProfiles.h"
#include "game/settings/UIStateStore.h"
#include "hudlib/HUDDialog.h"
#include "platform/Format.h"
#include "shell/DataLayer.h"
#include "shell/RefuseCutMessage.h"

namespace {

std::vector<DialogPPIHelper*>& Keepers() {
    static std::vector<DialogPPIHelper*> keepers;
    return keepers;
}

} // namespace

DialogPPIHelper::DialogPPIHelper(CHUDDialog* owner) : owner_(owner) {
    DataLayer_Instance().Subscribe(datalayer::msg::kPlayerLogin,
                                   NewDataLayerMessageHandler(this, &DialogPPIHelper::OnPlayerLogin));
    Keepers().push_back(this);
}

DialogPPIHelper::~DialogPPIHelper() {
    DataLayer_Instance().Unsubscribe(datalayer::msg::kPlayerLogin, this);
    auto& keepers = Keepers();
    keepers.erase(std::remove(keepers.begin(), keepers.end(), this), keepers.end());
}

const std::vector<DialogPPIHelper*>& DialogPPIHelper::All() {
    return Keepers();
}

int DialogPPIHelper::OnPlayerLogin(std::uint32_t messageId, engine::MessageReader*) {
    if (messageId != datalayer::msg::kPlayerLogin) return 0;
    // A refused message still counts as handled: the result is 1, but nothing is loaded.
    if (RefuseCutIntake(messageId, "DialogPPIHelper")) return 1;
    LoadNow();
    return 1;
}

void DialogPPIHelper::LoadNow() {
    if (!owner_) return;
    values_.clear();
    // The queue has to be filled before LoadState runs, because PopInt reads from it.
    Load(owner_->GetWindowName().c_str());
    owner_->LoadState();
}

void DialogPPIHelper::SaveNow() {
    if (!owner_) return;
    values_.clear();
    owner_->SaveState();
    Save(owner_->GetWindowName().c_str());
}

void DialogPPIHelper::Load(const char* name) {
    if (!g_ProfileSystem) return;
    ppi_ = -1;
    // The index read here is kept for Save, which writes under the same one even if the setting
    // changes in between.
    if (!g_ProfileSystem->GetSetting("PPI", ppi_)) return;
    std::string text;
    UIStateStore::Instance().Get(ppi_, name, text);
    std::string::size_type start = 0;
    // "12,34," gives 12 and 34; text after the last comma is dropped.
    for (auto comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
        values_.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

void DialogPPIHelper::Save(const char* name) {
    const int ppi = ppi_;
    // Using up the index makes a second Save without a Load in between find -1 and write nothing.
    ppi_ = -1;
    if (ppi == -1) return;
    std::string text;
    for (const auto& value : values_) text += value + ",";
    UIStateStore::Instance().Set(ppi, name, text);
}

void DialogPPIHelper::PushInt(int value) {
    values_.push_back(platform::FormatNarrow("%d", value));
}

bool DialogPPIHelper::PopInt(int& value) {
    if (values_.empty()) return false;
    // Text that is not a number comes out as 0, and the result is still true.
    value = static_cast<int>(std::strtol(values_.front().c_str(), nullptr, 10));
    values_.pop_front();
    return true;
}

void SaveAllDialogStates() {
    // The copy keeps the loop valid if a save adds a keeper to the list.
    const std::vector<DialogPPIHelper*> keepers = Keepers();
    for (DialogPPIHelper* keeper : keepers)
        if (keeper) keeper->SaveNow();
}

DialogPPIHelper* DialogPPIHelper::FindFor(const CHUDDialog* dialog) {
    for (DialogPPIHelper* keeper : All())
        if (keeper->GetOwner() == dialog) return keeper;
    return nullptr;
}
