/*
 * Carries out the commands of a person menu and supplies the small dialogs around them: the menu
 * title, confirmations, name and text entry, donations and the hide-offline setting. Interface
 * text is wide while the chat, society and player-view requests take narrow text, so ToUtf8 and
 * FromUtf8 convert where the two meet. The dialogs block until answered and report through their
 * return value; society commands and donations all leave through RequestSocietyAction.
 */
#include "game/social/PersonActions.h"

#include "GuiInterfaces/combat/DlgTarget.h"
#include "GuiInterfaces/players/DlgPlayerView.h"
#include "game/chat/ChatManager.h"
#include "game/common/SharedRequests.h"
#include "game/screens/UIProfiles.h"
#include <memory>

#include "hudlib/HUDAskConsent.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDInputBox.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMenu.h"
#include "hudlib/HUDMenuItem.h"
#include "hudlib/HUDMultilineInputBox.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "services/text/TextConversion.h"


namespace {
constexpr int kYesNo = 6;
constexpr int kOkCancel = 9;
constexpr int kNameLength = 12;
constexpr int kAnswerOk = 1;
} // namespace

std::string ToUtf8(const std::wstring& text) {
    std::string out;
    WideToString(text, out, true);
    return out;
}

std::wstring FromUtf8(const std::string& text) {
    std::wstring out;
    StringToWide(text, out, true);
    return out;
}

// An empty name does nothing. The clipboard gets the wide name as it is; the other actions use the
// converted one.
void RunPersonAction(PersonAction action, const std::wstring& name) {
    if (name.empty()) return;
    const std::string utf8 = ToUtf8(name);
    switch (action) {
        case PersonAction::Whisper:
            ChatManager::Instance().WhisperTo(utf8, 1);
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

// Item 0 serves as the title: it is disabled so that it cannot be chosen, and its caption becomes
// the person's name.
void SetPersonMenuTitle(CHUDMenu* menu, const std::wstring& name) {
    CHUDMenuItem* first = menu ? menu->GetItem(0) : nullptr;
    if (!first) return;
    menu->EnableItem(first, 0);
    menu->SetItemCaption(first, name);
}

bool ConfirmSocialityText(const CHUDString& text) {
    return HUDAskConsent(text, GetHUDString("IDS_PLEASE_CONFIRM"), kYesNo);
}

bool ConfirmPersonAction(const char* key, const std::wstring& name) {
    // The string under `key` is a format pattern that takes the name as its argument.
    return ConfirmSocialityText(platform::FormatWide(GetHUDString(key), name));
}

bool AskPersonName(const char* captionKey, std::string& name) {
    CHUDString typed;
    // The box starts with the current target's name, or empty while the target dialog does not
    // exist.
    const CHUDString initial = g_pDlgTarget ? FromUtf8(g_pDlgTarget->GetTargetName()) : CHUDString();
    if (HUDInputBox(typed, CHUDString(), GetHUDString(captionKey), kOkCancel, initial, kNameLength) != kAnswerOk)
        return false;
    // Written only after OK, so the caller's name survives a cancelled box.
    name = ToUtf8(typed);
    return true;
}

bool AskMultilineText(const char* captionKey, const CHUDString& initial, int maxLength, CHUDString& out) {
    auto* box = new CHUDMultilineInputBox();
    // The box can be destroyed while the modal call runs. The token is taken beforehand because
    // afterwards it is the only way to tell whether the pointer may still be used.
    std::weak_ptr<const char> alive = box->GetLifeToken();
    box->SetCaption(GetHUDString(captionKey));
    box->SetText(initial);
    box->SetMaxLength(maxLength);
    box->ShowModal();
    // An expired token means the box is already gone: reading its result or deleting it would
    // touch freed memory, so this counts as not confirmed.
    if (alive.expired()) return false;
    const bool ok = box->GetResult() == CHUDMultilineInputBox::kResultOK;
    // The text has to be copied before the delete; with any other result `out` stays as it was.
    if (ok) out = box->GetText();
    delete box;
    return ok;
}

bool RequestDonation(std::int32_t kind, std::int64_t amount) {
    // The request carries the amount in 32 bits, so only 0 to 4294967295 fits; anything else is
    // logged and refused rather than cut short.
    if (amount < 0 || amount > 0xFFFFFFFFll) {
        CHUDManager_Instance().ConsolePrint(platform::FormatNarrow("society action %d: amount %I64d does not fit; not sent", kind, amount).c_str());
        return false;
    }
    // The casts keep the bit pattern: 3000000000 travels as -1294967296 and has to be read as
    // unsigned at the other end.
    RequestSocietyAction(kind, std::string(), static_cast<std::int32_t>(static_cast<std::uint32_t>(amount)),
                         std::string());
    return true;
}

void LoadHideOffline(CHUDCheckBox* box, const char* setting) {
    int value = 0;
    // When the setting cannot be read, the box keeps the state it already has.
    if (box && g_ProfileAccount.GetSetting(setting, value)) box->SetCheck(value);
}

void SaveHideOffline(const CHUDCheckBox* box, const char* setting) {
    if (!box) return;
    g_ProfileAccount.SetSetting(setting, box->GetCheck());
    g_ProfileAccount.Save();
}
