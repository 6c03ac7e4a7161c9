// The partner-platform login: the partner's own login library authenticates the player, from a ticket on
// the command line ("QmLoginLite.dll") or in the library's login window ("qmLogin.dll"), and its answer
// becomes the connect request. The library's callbacks only loop messages back; all dialog work happens
// when those messages are dispatched.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "GuiInterfaces/login/DlgLogin.h"
#include "GuiInterfaces/login/HarrierLoginRecord.h"
#include "engine/PartnerLogin.h"

class DlgHarrierLogin : public DlgLogin {
public:
    static constexpr std::uint32_t kMsgLoginSuccess = 678; // INLMSG_HARRIER_LOGIN_SUCCESS
    static constexpr std::uint32_t kMsgLoginFailed = 679;  // INLMSG_HARRIER_LOGIN_FAILED
    static constexpr std::uint32_t kMsgKvidFailed = 680;   // INLMSG_HARRIER_KVID_LOGIN_FAILED
    static constexpr std::size_t kTicketBytes = 200;

    DlgHarrierLogin();
    ~DlgHarrierLogin() override;

    void OnShow() override;
    void OnHide() override;

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader) override;
    int GetLoginType() const override { return 1; }
    void OnFailureBoxClosed() override { GiveUp(); }
    void PrepareLoginScreen() override;

    // Hides the dialog, logs out and shows the server list.
    void GiveUp();
    bool StartTicketLogin(const char* ticket);
    void OpenLoginWindow(std::int32_t serverId);
    bool LoadInterface(void* window);
    bool InstallDeviceHooks();
    bool ShowLoginWindow(void* window, engine::PartnerLoginCallback callback, std::int32_t serverId);
    bool LoginWithCredential(const std::string& account, const std::uint8_t* credential, std::size_t credentialBytes,
                             std::uint32_t mode);

    bool IsLoginWindowOpen() const { return windowOpen_; }
    bool AreDeviceHooksInstalled() const { return hooksInstalled_; }

    // The window library's table while it is loaded; null otherwise.
    static engine::PartnerLoginLibrary* LoadedLibrary();
    // 1 while the library's login window is up (library mode).
    int GetMode() const { return windowOpen_ ? 1 : 0; }
    const engine::PartnerPresentParameters& GetPresentParameters() const { return presentParameters_; }

    // The folder the libraries are loaded from (absolute); empty: the client folder.
    static void SetLibraryFolder(const std::string& folder);
    static std::string LibraryPath(const char* fileName);

    // The callbacks the libraries call (from any thread).
    static void KvidLoginCallback(const char* text, int code);
    static void LoginWindowCallback(const char* answer, int code);
    static void PostHarrierLoginSuccess(const char* answer, int length);

private:
    bool windowOpen_ = false;
    bool hooksInstalled_ = false;
    void* window_ = nullptr;
    engine::PartnerPresentParameters presentParameters_;
};

// Null while the dialog does not exist.
extern DlgHarrierLogin* g_pDlgHarrierLogin;
