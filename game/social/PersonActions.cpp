#include "game/social/PersonActions.h"

#include "GuiInterfaces/combat/DlgTarget.h"
#include "GuiInterfaces/players/DlgPlayerView.h"
#include "game/chat/ChatManager.h"
#include "game/common/SharedRequests.h"
#include "game/screens/UIProfiles.h"
#include "hudlib/HUDAskConsent.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDInputBox.h"
#include "hudlib/HUDMenu.h"
#include "hudlib/HUDMenuItem.h"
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
    return ConfirmSocialityText(platform::FormatWide(GetHUDString(key), name));
}

bool AskPersonName(const char* captionKey, std::string& name) {
    CHUDString typed;
    const CHUDString initial = g_pDlgTarget ? FromUtf8(g_pDlgTarget->GetTargetName()) : CHUDString();
    if (HUDInputBox(typed, CHUDString(), GetHUDString(captionKey), kOkCancel, initial, kNameLength) != kAnswerOk)
        return false;
    name = ToUtf8(typed);
    return true;
}

void LoadHideOffline(CHUDCheckBox* box, const char* setting) {
    int value = 0;
    if (box && g_ProfileAccount.GetSetting(setting, value)) box->SetCheck(value);
}

void SaveHideOffline(const CHUDCheckBox* box, const char* setting) {
    if (!box) return;
    g_ProfileAccount.SetSetting(setting, box->GetCheck());
    g_ProfileAccount.Save();
}
