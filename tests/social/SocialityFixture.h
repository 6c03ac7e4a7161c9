// The shell in the world with a logged-in character and the sociality window: relations, clan and gang
// members sent through the data layer's intake, the pages' rows read back, and the modal boxes the pages
// open answered in order (message boxes by key, input boxes and multiline input boxes with a text).
#pragma once

#include <string>
#include <vector>

#include "GuiInterfaces/social/DlgSociality.h"
#include "GuiInterfaces/social/PnlFriendName.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDInputBox.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDMultilineInputBox.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDPicture.h"
#include "invites/InviteFixture.h"
#include "platform/VirtualKeys.h"
#include "social/SocialityWire.h"

namespace socialtest {

// An answer to the next modal box: 'Y' (OK or Yes), 'N' (the second button: No or Cancel), 0 the box's
// run ended from outside; an input box takes `text` before OK.
struct Answer {
    Answer(std::uint32_t k = 'Y', std::wstring t = std::wstring()) : key(k), text(std::move(t)) {}
    std::uint32_t key;
    std::wstring text;
};

struct Relation {
    SocialityPerson person;
    std::uint32_t flags;
    std::int32_t friendship;
};

inline std::vector<std::uint8_t> ToServer(std::uint32_t id,
                                          const std::function<void(engine::MessageWriter&)>& body = {}) {
    return invitetest::Bytes([&](engine::MessageWriter& w) {
        w.PutBits(6, 32);
        w.PutBits(id, 32);
        if (body) body(w);
    });
}

// The bytes of a society action (210) of the local character "本人".
inline std::vector<std::uint8_t> SocietyAction(const std::string& target, std::uint32_t kind, std::uint32_t value,
                                               const std::string& text) {
    return ToServer(210, [&](engine::MessageWriter& w) {
        w.PutText("本人");
        w.PutText(target.c_str());
        w.PutBits(kind, 32);
        w.PutBits(value, 32);
        w.PutText(text.c_str());
    });
}

class SocialityFixture : public invitetest::InviteFixture {
protected:
    void SetUp() override {
        InviteFixture::SetUp();
        ASSERT_NE(g_pDlgSociality, nullptr);
    }

    void SendRelations(const std::vector<Relation>& relations) {
        Deliver(174, [&](engine::MessageWriter& w) {
            w.PutBits(static_cast<std::uint32_t>(relations.size()), 16);
            for (const Relation& r : relations) PutRelation(w, r.person, r.flags, r.friendship);
        });
    }

    // Answers the modal boxes to come in order; the texts of the message boxes and the prompts of the
    // input boxes go to boxTexts.
    void AnswerModals(std::vector<Answer> answers) {
        answers_ = std::move(answers);
        boxTexts.clear();
        engine_->SetFrameHook([this](std::uint64_t) {
            CHUDDesktop* screen = Active();
            if (!screen || screen->GetModalStack().empty()) return;
            CHUDWindow* top = screen->GetModalStack().back();
            bool answered = false;
            if (!top || !top->IsVisible() || (top->GetPropDynamic().GetBool("TestAnswered", answered) && answered))
                return;
            top->GetPropDynamic().SetBool("TestAnswered", true);
            const std::size_t index = boxTexts.size();
            const Answer answer = index < answers_.size() ? answers_[index] : Answer(0);
            if (auto* box = dynamic_cast<CHUDMessageBox*>(top)) {
                boxTexts.push_back(box->GetLabel()->GetCaption());
            } else if (auto* input = dynamic_cast<CHUDInputBox*>(top)) {
                boxTexts.push_back(input->GetLabel()->GetCaption());
                if (answer.key == 'Y') input->GetActiveEdit()->SetText(answer.text);
            } else if (auto* multiline = dynamic_cast<CHUDMultilineInputBox*>(top)) {
                // The caption, then the text it opened with.
                boxTexts.push_back(multiline->GetCaption() + L"|" + multiline->GetText());
                if (answer.key == 'Y') multiline->SetText(answer.text);
            } else {
                boxTexts.push_back(L"?");
            }
            if (answer.key == 0) {
                screen->CancelModals();
            } else if (auto* input = dynamic_cast<CHUDInputBox*>(top)) {
                Click(answer.key == 'Y' ? input->GetOKButton() : input->GetCancelButton());
            } else if (auto* multiline = dynamic_cast<CHUDMultilineInputBox*>(top)) {
                if (CHUDWindow* button = multiline->FindChildByName(
                        answer.key == 'Y' ? "DlgMultilineInputBox_BtnOK" : "DlgMultilineInputBox_BtnCancel"))
                    Click(button);
            } else {
                Press(answer.key);
            }
        });
    }

    // The caption of a row's cell: a label, or the name label of a friends name cell.
    static std::wstring CellText(CHUDListView* view, int row, int column) {
        CHUDListViewItem* cell = view ? view->GetCell(row, column) : nullptr;
        if (!cell) return L"<none>";
        if (auto* label = dynamic_cast<CHUDLabel*>(cell->GetControl())) return label->GetCaption();
        if (auto* name = dynamic_cast<PnlFriendName*>(cell->GetControl())) return name->GetNameLabel()->GetCaption();
        return L"<control>";
    }
    static std::vector<std::wstring> Column(CHUDListView* view, int column) {
        std::vector<std::wstring> out;
        for (int i = 0; view && i < view->GetRowCount(); ++i) out.push_back(CellText(view, i, column));
        return out;
    }
    // Selects the row whose column shows the text; false when none does.
    static bool SelectRow(CHUDListView* view, int column, const std::wstring& text) {
        for (int i = 0; view && i < view->GetRowCount(); ++i) {
            if (CellText(view, i, column) != text) continue;
            CHUDListViewItem* head = view->GetCell(i, 0);
            view->SetSelectedRow(head);
            CHUDItemEventArgs args(view, view->GetID(), HUDEvent::SelectedItem);
            args.item = head;
            view->FireEvent(HUDEvent::SelectedItem, args);
            return true;
        }
        return false;
    }
    static void Click(CHUDWindow* window) {
        CHUDEventArgs args(window, window->GetID(), HUDEvent::Click);
        window->FireEvent(HUDEvent::Click, args);
    }
    static void Check(CHUDWindow* window) {
        CHUDEventArgs args(window, window->GetID(), HUDEvent::Checked);
        window->FireEvent(HUDEvent::Checked, args);
    }

    std::vector<std::wstring> boxTexts;

private:
    std::vector<Answer> answers_;
};

} // namespace socialtest
