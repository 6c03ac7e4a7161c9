// The shell on the login screen with a chosen server, and readers of the login road's sent messages.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <chrono>
#include <thread>

#include "common/LocalWebServer.h"
#include "dialogs/DialogFixture.h"
#include "hudlib/HUDListView.h"
#include "GuiInterfaces/login/DlgServerList.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDMessageBox.h"

namespace shelltest {

// Reads a sent message's payload (after its class and id) field by field.
class PayloadReader {
public:
    explicit PayloadReader(const host::SentMessage& message) : bytes_(message.bytes), bits_(message.bits), at_(64) {}
    std::uint64_t Bits(unsigned n) {
        std::uint64_t v = 0;
        for (unsigned i = 0; i < n; ++i, ++at_) {
            if (at_ >= bits_) {
                overrun_ = true;
                continue;
            }
            if ((bytes_[at_ / 8] >> (at_ % 8)) & 1) v |= std::uint64_t(1) << i;
        }
        return v;
    }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Bits(32)); }
    // An engine string: a 16-bit length and the bytes.
    std::string EngineText() {
        const auto n = static_cast<std::uint32_t>(Bits(16));
        std::string s;
        if (n == 0xFFFF) return s;
        for (std::uint32_t i = 0; i < n; ++i) s.push_back(static_cast<char>(Bits(8)));
        return s;
    }
    std::string Text() {
        std::string s;
        while (true) {
            const auto c = static_cast<char>(Bits(8));
            if (c == 0 || overrun_) return s;
            s.push_back(c);
        }
    }
    std::vector<std::uint8_t> Raw(std::size_t n) {
        std::vector<std::uint8_t> out;
        for (std::size_t i = 0; i < n; ++i) out.push_back(static_cast<std::uint8_t>(Bits(8)));
        return out;
    }
    bool Overrun() const { return overrun_; }
    bool AtEnd() const { return at_ == bits_; }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t bits_;
    std::size_t at_;
    bool overrun_ = false;
};

class LoginFixture : public DialogFixture {
protected:
    static constexpr std::int32_t kServerId = 7;

    // The login screen after start-up, the server list filled from sample/web and its first server (id 7)
    // chosen.
    void StartAtLogin(const std::vector<std::string>& startup = {}) {
        testweb::SampleWeb();
        StartWith(startup);
        Frames(2);
        ASSERT_NE(g_pDlgServerList, nullptr);
        for (int i = 0; i < 250 && (g_pDlgServerList->IsListFetchRunning() || g_pDlgServerList->IsLevelFetchRunning());
             ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ChooseServer(0);
    }
    // Selects the row of the server list (-1: none).
    static void ChooseServer(int row) {
        CHUDListView* list = g_pDlgServerList->m_ui.m_pLstvList;
        ASSERT_NE(list, nullptr);
        if (row < 0) {
            list->SetSelectedRow(nullptr);
            return;
        }
        ASSERT_GT(list->GetRowCount(), row);
        list->SetSelectedRow(list->GetCell(row, 0));
        ServerListEntry chosen;
        ASSERT_TRUE(g_pDlgServerList->GetSelectedServer(chosen));
        ASSERT_EQ(chosen.id, kServerId);
    }
    // Messages the client sent with that id from the index on.
    std::vector<host::SentMessage> SentWith(std::uint32_t id, std::size_t from = 0) const {
        std::vector<host::SentMessage> out;
        const auto& sent = engine_->Sent();
        for (std::size_t i = from; i < sent.size(); ++i)
            if (sent[i].engineClass == 6 && sent[i].gameId == id) out.push_back(sent[i]);
        return out;
    }
    // The text of the top shown message box of the active screen (either kind), or "".
    static std::wstring TopBoxText() {
        CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen();
        if (!screen) return L"";
        std::wstring text;
        screen->ForEachDialog(
            [](CHUDWindow* dialog, void* user) {
                auto* box = dynamic_cast<TZorMessageBox*>(dialog);
                if (box && box->IsVisible() && box->GetLabel())
                    *static_cast<std::wstring*>(user) = box->GetLabel()->GetCaption();
            },
            &text);
        return text;
    }
    static CHUDMessageBox* ModalBox() {
        CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen();
        return screen && !screen->GetModalStack().empty()
                   ? dynamic_cast<CHUDMessageBox*>(screen->GetModalStack().back())
                   : nullptr;
    }
    // The top shown box of the active screen (either kind), or null.
    static TZorMessageBox* TopBox() {
        CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen();
        if (!screen) return nullptr;
        TZorMessageBox* top = nullptr;
        screen->ForEachDialog(
            [](CHUDWindow* dialog, void* user) {
                auto* box = dynamic_cast<TZorMessageBox*>(dialog);
                if (box && box->IsVisible()) *static_cast<TZorMessageBox**>(user) = box;
            },
            &top);
        return top;
    }
    // Presses the top box's first button.
    void CloseTopBox() {
        if (TZorMessageBox* box = TopBox())
            if (box->GetButtonWindow(0)) box->GetButtonWindow(0)->Click();
        Frames(1);
    }
    // In each of the next frames (nested ones included) a modal message box that is up is answered with
    // its first button; its text is kept.
    void AnswerModals(std::vector<std::wstring>* texts, int frames = 12) {
        std::map<std::uint64_t, std::function<void()>> steps;
        for (int f = 1; f <= frames; ++f)
            steps[f] = [texts] {
                if (CHUDMessageBox* box = ModalBox()) {
                    if (texts) texts->push_back(box->GetLabel()->GetCaption());
                    box->GetButton(0)->Click();
                }
            };
        Script(std::move(steps));
    }
    void Type(const std::string& text) {
        for (unsigned char c : text) engine_->Char(c);
    }
};

} // namespace shelltest
