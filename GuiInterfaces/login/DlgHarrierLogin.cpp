/*
 * Logs the player in through a partner library instead of the account and password fields. Showing
 * the dialog first tries the command line ticket and, failing that, loads the window library,
 * hooks the graphics device and opens the library's window for the selected server. The callbacks
 * loop a message back to the client; OnMessage later turns a good answer into the base class's
 * connect request and a bad one into a failure box or a return to the server list.
 */
#include "GuiInterfaces/login/DlgHarrierLogin.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "GuiInterfaces/login/DlgLogo.h"
#include "GuiInterfaces/login/DlgServerList.h"
#include "GuiInterfaces/login/LoginTexts.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "engine/ILTClient.h"
#include "engine/LTMessage.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/PathResolver.h"
#include "platform/RuntimeModule.h"
#include "platform/SystemSinks.h"
#include "services/cmdline/CommandLine.h"
#include "services/crypto/Base64.h"
#include "shell/EngineInterfaces.h"
#include "shell/GameMessageIds.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

DlgHarrierLogin* g_pDlgHarrierLogin = nullptr;

namespace {

constexpr const char* kWindowLibrary = "qmLogin.dll";
constexpr const char* kTicketLibrary = "QmLoginLite.dll";
constexpr const char* kTestCaption = "QMLoginTest";

// The window library, its entry and the table it filled: one per process.
struct WindowLibrary {
    platform::ModuleHandle module = nullptr;
    // Doubles as the loaded mark: LoadInterface returns early while it is set.
    engine::PartnerGetInterfacesFn getInterfaces = nullptr;
    // Filled by GetInterfaces with functions that live in the module, so it has to go before the
    // module is closed.
    std::unique_ptr<engine::PartnerLoginLibrary> table;
};

WindowLibrary& Library() {
    static WindowLibrary library;
    return library;
}

std::string& LibraryFolder() {
    static std::string folder;
    return folder;
}

bool HasTicketOption() {
    return CommandLine::Instance().GetOptionValue("g") != nullptr;
}

void LoopBackEmpty(std::uint32_t id) {
    MessageWriterHolder message = NewGameMessage(kToClient, id);
    if (message) LoopBackToClient(message, 0);
}

// Reads a fixed field that may be full and then has no terminator. With room 4, the bytes 'a',
// 'b', 0, 'c' give "ab".
std::string Bounded(const std::uint8_t* bytes, std::size_t room) {
    std::size_t n = 0;
    while (n < room && bytes[n]) ++n;
    return std::string(reinterpret_cast<const char*>(bytes), n);
}

} // namespace

engine::PartnerLoginLibrary* DlgHarrierLogin::LoadedLibrary() {
    return Library().module ? Library().table.get() : nullptr;
}

void DlgHarrierLogin::SetLibraryFolder(const std::string& folder) {
    LibraryFolder() = folder;
}

std::string DlgHarrierLogin::LibraryPath(const char* fileName) {
    if (!LibraryFolder().empty()) return LibraryFolder() + "/" + fileName;
    return platform::PathResolver::Instance().Resolve(fileName);
}

void DlgHarrierLogin::KvidLoginCallback(const char* text, int code) {
    // The text is the login credential when the code is 0: only the code is written down.
    platform::LogLine(platform::FormatNarrow("KVIDLoginCallBack code %d", code));
    // Length 0 goes along with the credential, which makes OnMessage take the binary path. Codes 1
    // to 5 travel as failures; any other code ends with the log line.
    if (code == 0) {
        PostHarrierLoginSuccess(text, 0);
    } else if (code >= 1 && code <= 5) {
        MessageWriterHolder message = NewGameMessage(kToClient, kMsgKvidFailed);
        if (!message) return;
        message->PutBits(static_cast<std::uint32_t>(code), 32);
        LoopBackToClient(message, 0);
    }
}

// Reads the code the other way round from KvidLoginCallback: 0 is failure, and any other value is
// passed on as the answer's length.
void DlgHarrierLogin::LoginWindowCallback(const char* answer, int code) {
    std::printf("LoginCallBack iRet=%d\n", code);
    std::fflush(stdout);
    if (code == 0) LoopBackEmpty(kMsgLoginFailed);
    else PostHarrierLoginSuccess(answer, code);
}

void DlgHarrierLogin::PostHarrierLoginSuccess(const char* answer, int length) {
    const HarrierLoginRecord record = HarrierLoginRecord::FromAnswer(answer, length);
    MessageWriterHolder message = NewGameMessage(kToClient, kMsgLoginSuccess);
    if (!message) return;
    // PutData counts in bits, hence the 8. OnMessage takes the record and the length back in this
    // order.
    message->PutData(record.bytes.data(), HarrierLoginRecord::kSize * 8);
    message->PutBits(static_cast<std::uint32_t>(length), 32);
    LoopBackToClient(message, 0);
}

DlgHarrierLogin::DlgHarrierLogin() {
    g_pDlgHarrierLogin = this;
    g_pDlgLogin = this;
    static const std::uint32_t ids[] = {kMsgLoginSuccess, kMsgLoginFailed, kMsgKvidFailed};
    // The base constructor has already subscribed its own ids; these join the same list, from
    // which the base destructor unsubscribes.
    SubscribeIds(ids, 3);
}

DlgHarrierLogin::~DlgHarrierLogin() {
    WindowLibrary& library = Library();
    // The table's release function is code in the module, so it runs first, then the table goes,
    // and the module is closed last. Clearing the entry too lets a later dialog load the library
    // afresh.
    if (library.table) {
        if (library.table->release) library.table->release();
        library.table.reset();
    }
    library.getInterfaces = nullptr;
    if (library.module) {
        platform::CloseModule(library.module);
        library.module = nullptr;
    }
    if (g_pDlgHarrierLogin == this) g_pDlgHarrierLogin = nullptr;
}

void DlgHarrierLogin::PrepareLoginScreen() {
    DlgLogin::PrepareLoginScreen();
    if (g_pDlgLogo) g_pDlgLogo->Show(1);
}

void DlgHarrierLogin::OnShow() {
    // Calls CHUDDialog directly, so the account and password fields are not filled or focused as
    // in DlgLogin::OnShow.
    CHUDDialog::OnShow();
    PrepareLoginScreen();
    // The ticket goes first; when its library or entry point is missing, the login window is tried
    // instead, which needs a selected server.
    if (const char* ticket = CommandLine::Instance().GetOptionValue("g"))
        if (StartTicketLogin(ticket)) return;
    ServerListEntry server;
    if (TakeSelectedServer(server)) OpenLoginWindow(server.id);
}

void DlgHarrierLogin::OnHide() {
    // DlgLogin::OnHide is bypassed, so the saved account stays untouched and the progress box has
    // to be closed here.
    CHUDDialog::OnHide();
    if (g_pDlgLogo) g_pDlgLogo->Show(0);
    CloseProgress();
}

void DlgHarrierLogin::GiveUp() {
    Show(0);
    LogoutFromServerImpl();
    if (g_pDlgServerList) g_pDlgServerList->Show(1);
}

// True means that the library was given the ticket, not that the login succeeded; the outcome
// arrives in KvidLoginCallback.
bool DlgHarrierLogin::StartTicketLogin(const char* ticket) {
    if (!ticket) return false;
    platform::ModuleHandle module = platform::OpenModule(LibraryPath(kTicketLibrary));
    if (!module) return false;
    auto action = reinterpret_cast<engine::PartnerLoginActionFn>(platform::FindModuleSymbol(module, "loginAction"));
    if (!action) {
        platform::CloseModule(module);
        return false;
    }
    // Zero-filled and copied one byte short, so it stays terminated: a ticket of 250 characters is
    // cut to 199.
    char buffer[kTicketBytes] = {};
    std::strncpy(buffer, ticket, kTicketBytes - 1);
    action(buffer, &DlgHarrierLogin::KvidLoginCallback);
    return true; // the library stays loaded: its answer comes later
}

void DlgHarrierLogin::OpenLoginWindow(std::int32_t serverId) {
    void* window = nullptr;
    if (!g_pLTClient || g_pLTClient->GetEngineHandle("hwnd", &window) != engine::LT_OK || !window) return;
    window_ = window;
    // The order matters: the hooks are installed through the table that LoadInterface fills.
    if (!LoadInterface(window) || !InstallDeviceHooks()) return;
    windowOpen_ = true;
    ShowLoginWindow(window, &DlgHarrierLogin::LoginWindowCallback, serverId);
}

bool DlgHarrierLogin::LoadInterface(void*) {
    WindowLibrary& library = Library();
    if (library.getInterfaces) return true;
    library.module = platform::OpenModule(LibraryPath(kWindowLibrary));
    if (!library.module) {
        platform::ShowMessageBox("Load QmLogin.dll failed", kTestCaption);
        return false;
    }
    library.getInterfaces =
        reinterpret_cast<engine::PartnerGetInterfacesFn>(platform::FindModuleSymbol(library.module, "GetInterfaces"));
    if (!library.getInterfaces) {
        platform::ShowMessageBox("Can't find GetInterfaces()", kTestCaption);
        platform::CloseModule(library.module);
        // Back to the unloaded state, so the next attempt opens the library again.
        library.module = nullptr;
        return false;
    }
    library.table = std::make_unique<engine::PartnerLoginLibrary>();
    return library.getInterfaces(3, library.table.get()) != 0;
}

bool DlgHarrierLogin::InstallDeviceHooks() {
    // Once per dialog; a failed attempt leaves the flag unset, so the next call tries again.
    if (hooksInstalled_) return true;
    void* device = nullptr;
    if (!g_pLTClient || g_pLTClient->GetEngineHandle("d3ddevice", &device) != engine::LT_OK || !device) return false;
    const HUD_SIZE surface = CHUDManager_Instance().QuerySurfaceSize();
    presentParameters_.width = static_cast<std::uint32_t>(surface.width);
    presentParameters_.height = static_cast<std::uint32_t>(surface.height);
    engine::PartnerLoginLibrary* table = Library().table.get();
    if (!table || !table->hookDevice) return false;
    table->hookDevice(device, &presentParameters_, 0);
    hooksInstalled_ = true;
    return true;
}

bool DlgHarrierLogin::ShowLoginWindow(void* window, engine::PartnerLoginCallback callback, std::int32_t serverId) {
    engine::PartnerLoginLibrary* table = Library().table.get();
    if (table && table->openLoginWindow) {
        table->openLoginWindow(window, serverId, callback);
        return true;
    }
    platform::ShowMessageBox("LoginWnd function not initialized!", kTestCaption);
    return false;
}

bool DlgHarrierLogin::LoginWithCredential(const std::string& account, const std::uint8_t* credential,
                                          std::size_t credentialBytes, std::uint32_t mode) {
    ServerListEntry server;
    if (!TakeSelectedServer(server)) return false;
    std::string password;
    int loginType = 0;
    // The low 16 bits of mode count binary bytes, and 0 means a text credential. Mode 0x10010
    // gives 16; with only 8 credential bytes the minimum encodes 8. Binary goes out as Base64 with
    // login type 1, text as it is with type 0.
    const std::size_t binary = mode & 0xFFFF;
    if (binary != 0) {
        Base64Encode(credential, std::min(binary, credentialBytes), password);
        loginType = GetLoginType();
    } else {
        password = Bounded(credential, credentialBytes);
    }
    SendConnectToServer(loginType, server.address, server.port, account, password);
    return true;
}

int DlgHarrierLogin::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgAuthFailed: {
            if (!reader) return 1;
            const auto code = static_cast<std::int32_t>(reader->TakeBits(32));
            const auto value = static_cast<std::int32_t>(reader->TakeBits(32));
            if (RefuseCutMessage(*reader, messageId, "DlgHarrierLogin")) return 1;
            // DlgLogin sends 3 and 4 back to the password field; here the credential came from the
            // library, so the attempt ends.
            if (code == 3 || code == 4) GiveUp();
            else ShowAuthResult(code, value);
            return 1;
        }
        case kMsgReturnToLogin:
            // OnShow would start over with the same ticket, so a ticket start goes to the server
            // list instead.
            if (HasTicketOption()) GiveUp();
            else ReturnToLogin();
            return 1;
        case kMsgLoginSuccess: {
            if (!reader) return 1;
            HarrierLoginRecord record;
            reader->TakeData(record.bytes.data(), HarrierLoginRecord::kSize * 8);
            // The length travels as 32 bits.
            const std::uint32_t length = reader->TakeBits(32);
            if (reader->Overrun()) {
                CHUDManager_Instance().ConsolePrint("DlgHarrierLogin: partner answer too short; ignored");
                return 1;
            }
            // The length picks the form: a ticket login posts 0 and goes out as Base64 with type
            // 1, while a window answer of length 40 goes out as text with type 0.
            if (length > 1)
                LoginWithCredential(record.Account(), record.bytes.data(), HarrierLoginRecord::kCredentialBytes, 0);
            else
                LoginWithCredential(record.Account(), record.bytes.data(), HarrierLoginRecord::kCredentialBytes,
                                    HarrierLoginRecord::kCredentialBytes);
            return 1;
        }
        case kMsgLoginFailed:
            GiveUp();
            return 1;
        case kMsgKvidFailed: {
            if (!reader) return 1;
            const auto code = static_cast<std::int32_t>(reader->TakeBits(32));
            if (RefuseCutMessage(*reader, messageId, "DlgHarrierLogin")) return 1;
            // Closing this box leads through OnFailureBox and OnFailureBoxClosed to GiveUp.
            TZorMessageBox_Ok(this, &DlgHarrierLogin::OnFailureBox, CHUDString(),
                              GetHUDString(LoginTexts::KvidFailure(code)), nullptr, true);
            return 1;
        }
        default:
            return DlgLogin::OnMessage(messageId, reader);
    }
}
