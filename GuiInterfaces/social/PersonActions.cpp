/*
 * Carries out what the person pages share: it turns a menu item into an action, asks for consent
 * or input, and passes the result on as a society request, a chat or clipboard call or an
 * equipment view. A page calls RunPersonMenuItem with its own table, which leads to
 * RunPersonAction. The question and input helpers report whether the player agreed, and the last
 * two functions keep a check box in the account profile.
 */
#include "GuiInterfaces/social/PersonActions.h"

#include <memory>

#include "GuiInterfaces/combat/DlgTarget.h"
#include "GuiInterfaces/players/DlgPlayerView.h"
#include "GuiInterfaces/chat/ChatManager.h"
#include "game/common/SharedRequests.h"
#include "game/hints/HintText.h"
#include "game/screens/UIProfiles.h"
#include "hudlib/HUDAskConsent.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDInputBox.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMenu.h"
#include "hudlib/HUDMenuItem.h"
#include "hudlib/HUDMultilineInputBox.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"


namespace {
constexpr int kYesNo = 6;
constexpr int kOkCancel = 9;
constexpr int kNameLength = 12;
constexpr int kAnswerOk = 1;
} // namespace

void RunPersonAction(PersonAction action, const std::wstring& name) {
    if (name.empty()) return;
    // Requests take the name as UTF-8, while chat and clipboard take the wide form. The society
    // requests below send 0 as the id, so the name alone says who is meant.
    const std::string utf8 = hints::Utf8(name);
    switch (action) {
        case PersonAction::Whisper:
            ChatManager::Instance().WhisperTo(name, true);
            break;
        case PersonAction::TeamInvite:
            RequestSocietyAction(SocietyKind::kTeamInvite, utf8, 0, std::string());
            break;
        case PersonAction::AddFriend:
            RequestSocietyAction(SocietyKind::kAddFriend, utf8, 0, std::string());
            break;
        case PersonAction::Request1617:
            RequestSocietyAction(SocietyKind::kPersonRequest, utf8, 0, std::string());
            break;
        case PersonAction::AddBlacklist:
            RequestSocietyAction(SocietyKind::kAddBlacklist, utf8, 0, std::string());
            break;
        case PersonAction::CopyName:
            CopyToClipboard(name);
            break;
        case PersonAction::ViewEquipment:
            DlgPlayerView::RequestObserve(utf8);
            break;
    }
}

void SetPersonMenuTitle(CHUDMenu* menu, const std::wstring& name) {
    // A null menu or one without a first item is left as it is.
    CHUDMenuItem* first = menu ? menu->GetItem(0) : nullptr;
    if (!first) return;
    menu->EnableItem(first, 0);
    menu->SetItemCaption(first, name);
}

bool ConfirmSocialityText(const CHUDString& text) {
    return HUDAskConsent(text, GetHUDString("IDS_PLEASE_CONFIRM"), kYesNo);
}

// The first entry with a matching id wins. True means that the item was found, even if
// RunPersonAction then did nothing because the name was empty.
bool RunPersonMenuItem(const PersonMenuEntry* entries, std::size_t count, int itemId, const std::wstring& name) {
    for (std::size_t i = 0; i < count; ++i) {
        if (entries[i].itemId != itemId) continue;
        RunPersonAction(entries[i].action, name);
        return true;
    }
    return false;
}

bool ConfirmPersonAction(const char* key, const std::wstring& name) {
    return ConfirmSocialityText(platform::FormatWide(GetHUDString(key), name));
}

// The caller is not told whether the player agreed. The id is cast to signed for the request,
// which keeps its bits.
void ConfirmSocietyAction(const char* key, std::int32_t kind, const std::wstring& name, std::uint32_t characterId) {
    if (!ConfirmPersonAction(key, name)) return;
    RequestSocietyAction(kind, hints::Utf8(name), static_cast<std::int32_t>(characterId), std::string());
}

bool AskPersonName(const char* captionKey, std::string& name) {
    CHUDString typed;
    // Without a target dialog the box starts empty. The output name is written only after OK.
    const CHUDString initial = g_pDlgTarget ? hints::Wide(g_pDlgTarget->GetTargetName()) : CHUDString();
    if (HUDInputBox(typed, CHUDString(), GetHUDString(captionKey), kOkCancel, initial, kNameLength) != kAnswerOk)
        return false;
    name = hints::Utf8(typed);
    return true;
}

bool AskMultilineText(const char* captionKey, const CHUDString& initial, int maxLength, CHUDString& out) {
    auto* box = new CHUDMultilineInputBox();
    // The box may be destroyed while it is shown modally. The token tells this without touching
    // the box; if it has expired, reading the result or deleting the box would use freed memory.
    std::weak_ptr<const char> alive = box->GetLifeToken();
    box->SetCaption(GetHUDString(captionKey));
    box->SetText(initial);
    box->SetMaxLength(maxLength);
    box->ShowModal();
    if (alive.expired()) return false;
    const bool ok = box->GetResult() == CHUDMultilineInputBox::kResultOK;
    if (ok) out = box->GetText();
    // A box that outlived ShowModal is still owned here and must be deleted on OK and on cancel
    // alike, after its text was copied.
    delete box;
    return ok;
}

bool RequestDonation(std::int32_t kind, std::int64_t amount) {
    // Amounts from 0 to 4294967295 pass. The largest goes out as -1 in the signed field, with the
    // same 32 bits.
    if (amount < 0 || amount > 0xFFFFFFFFll) {
        CHUDManager_Instance().ConsolePrint(platform::FormatNarrow("society action %d: amount %I64d does not fit; not sent", kind, amount).c_str());
        return false;
    }
    RequestSocietyAction(kind, std::string(), static_cast<std::int32_t>(static_cast<std::uint32_t>(amount)),
                         std::string());
    return true;
}

void LoadHideOffline(CHUDCheckBox* box, const char* setting) {
    int value = 0;
    // If the profile has no such setting, the box keeps its present state. The key has to be the
    // one given to SaveHideOffline.
    if (box && g_ProfileAccount.GetSetting(setting, value)) box->SetCheck(value);
}

void SaveHideOffline(const CHUDCheckBox* box, const char* setting) {
    if (!box) return;
    g_ProfileAccount.SetSetting(setting, box->GetCheck());
    g_ProfileAccount.Save();
}
