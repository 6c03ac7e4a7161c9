// The item password dialog in the world: the three modes' layouts, the hints of an empty or repeated
// password, the bytes of the request, the server's answers and the forced clearing.
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>

#include "BagFixture.h"
#include "GuiInterfaces/items/DlgItemPassword.h"
#include "GuiInterfaces/items/DlgPackage.h"
#include "GuiInterfaces/screens/DlgSystem.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/GameData.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "engine/LTMessage.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDStringTable.h"
#include "shell/DataLayer.h"
#include "shell/PromptService.h"

namespace shelltest {
namespace {

using Frame = DlgItemPassword::Frame;

// One INLMSG_OPT_WORTH_LOCK_PWD_REQ as sent.
struct Request {
    // The value is the request's operation, not the dialog's mode: setting (mode 1) and changing
    // (mode 2) both send 1, forced clearing sends 2 and a check sends 3.
    std::int32_t operation = 0;
    // The old password's frame. It stays all zeros when the mode does not show the old edit, as on
    // a first set.
    Frame first{};
    // The new password's frame for a set or change; a check leaves it all zeros because it asks
    // for one password only.
    Frame second{};
    // Container and slot name the item picked for locking, for example 2 and 17. Both are -1 when
    // the dialog holds no item.
    std::int32_t container = 0;
    std::int32_t slot = 0;
};

// Puts four bytes together, lowest first, so FF FF FF FF gives -1. The top byte is widened to
// unsigned before its shift, because a set high bit would not fit a signed int. Nothing is
// bounds-checked here: the caller must make sure that at + 3 lies inside the buffer.
std::int32_t Int32At(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::int32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24));
}

// Catches the system bulletins the error table sends (the text after colour, sound and place).
struct BulletinCatcher {
    std::vector<std::string> texts;
    int OnMessage(std::uint32_t, engine::MessageReader* reader) {
        // The reader works strictly in order, so these three values have to be taken off, though
        // unused, before the text can be read.
        for (int i = 0; i < 3; ++i) reader->TakeBits(32); // colour, sound, place
        char text[256] = {};
        reader->TakeText(text, sizeof text);
        texts.emplace_back(text);
        return 1;
    }
};

class ItemPasswordTest : public BagFixture {
protected:
    // The global dialog pointer is read only after the world has started. A failed ASSERT here
    // makes the test framework skip the test body, so the tests may use the dialog and its
    // controls without checking them again.
    void SetUp() override {
        BagFixture::SetUp();
        StartInWorld();
        dialog = g_pDlgItemPassword;
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->GetOkButton(), nullptr) << "the layout binds every control";
    }

    // Hands the characters straight to the given window instead of going through key input, so it
    // works whatever control has the focus. Whether a character is taken is up to the window's own
    // filter and length limit.
    static void Type(CHUDWindow* w, const std::wstring& text) {
        for (wchar_t c : text) {
            CHUDKeyMsg msg;
            msg.character = static_cast<std::uint16_t>(c);
            w->OnChar(msg);
        }
    }
    // The edit writes its frame into the buffer it is given, so the result is a copy that stays
    // valid after the edit is cleared or deleted.
    static Frame CipherOf(CHUDEditBox* edit) {
        Frame f{};
        edit->GetPasswordCipher(f.data());
        return f;
    }
    // The frame a password edit holds for that password.
    Frame FrameFor(const std::wstring& password) {
        auto* scratch = new CHUDEditBox(dialog, -1, HUD_RECT(0, 0, 10, 10));
        // Password mode and the reset come before the typing, so the characters build up a frame
        // from the same empty state as the dialog's own edits. Tests can then compare frames
        // without knowing how the cipher works.
        scratch->passwordMode = 1;
        scratch->ClearPasswordIfEmpty();
        Type(scratch, password);
        const Frame f = CipherOf(scratch);
        delete scratch;
        return f;
    }
    // Decodes the password requests sent since a mark. Callers take the mark with SentSize()
    // before they act, so earlier traffic is not counted, and the result keeps the order of
    // sending.
    std::vector<Request> Requests(std::size_t from) const {
        std::vector<Request> out;
        const auto& sent = engine_->Sent();
        for (std::size_t i = from; i < sent.size(); ++i) {
            if (sent[i].engineClass != 6 || sent[i].gameId != DlgItemPassword::kMsgPasswordRequest) continue;
            const auto& b = sent[i].bytes;
            // The whole message is 64 + 8 * 84 = 736 bits, or 92 bytes. The fields start at byte
            // 8: operation at 8, the two 36-byte frames at 12 and 48, container at 84, slot at 88.
            EXPECT_EQ(sent[i].bits, 64u + 8 * (4 + 36 + 36 + 4 + 4)) << "770 bytes per operation row";
            // The check above has no power to stop the loop, so a short message is skipped here to
            // keep the reads below inside the buffer. The caller's count of requests then comes
            // out too low as well.
            if (b.size() < 92) continue;
            Request r;
            r.operation = Int32At(b, 8);
            std::memcpy(r.first.data(), &b[12], 36);
            std::memcpy(r.second.data(), &b[48], 36);
            r.container = Int32At(b, 84);
            r.slot = Int32At(b, 88);
            out.push_back(r);
        }
        return out;
    }
    // Injects the server's answer and runs one frame, so callers can look at the dialog's new
    // state as soon as this returns.
    void Answer(std::int32_t code) {
        Game(DlgItemPassword::kMsgPasswordAnswer, {"i32:" + std::to_string(code)});
        Frames(1);
    }
    std::wstring Hint() const { return dialog->GetHintLabel()->GetCaption(); }
    // The bag with an item in slot 17, the one picked for locking.
    const ItemInstanceRecord* ItemToLock() {
        // Twenty slots, of which only index 17 is filled; the empty strings leave the others
        // without an item. The slot number differs from the container's number 2, so swapped
        // fields would show in a request.
        std::vector<std::string> items(20);
        items[17] = "id=20201,count=5";
        Container(2, 20, items);
        Frames(1);
        const ItemInstanceRecord* item = g_pItemDAO->GetItem(2, 17);
        // This only records a failure and the pointer is returned even when null, so callers
        // assert on it before they use it.
        EXPECT_TRUE(item && item->templateId == 20201);
        return item;
    }

    DlgItemPassword* dialog = nullptr;
};

// The positions are read before any mode is opened and serve as the base for all expected places.
// The table then runs modes 1, 2, 3 and 2 again, so rows moved by the set and check layouts must
// come back to where they were.
TEST_F(ItemPasswordTest, EachModeHasItsRowsCaptionsAndHeight) {
    // The change layout is the layout as read; the others move its rows.
    const HUD_POSITION oldLabel = dialog->GetOldLabel()->GetPos();
    const HUD_POSITION oldEdit = dialog->GetOldEdit()->GetPos();
    const HUD_POSITION newLabel = dialog->GetNewLabel()->GetPos();
    const HUD_POSITION confirmLabel = dialog->GetConfirmLabel()->GetPos();
    const HUD_POSITION ok = dialog->GetOkButton()->GetPos();
    const HUD_POSITION force = dialog->GetForceButton()->GetPos();
    const HUD_POSITION hint = dialog->GetHintLabel()->GetPos();
    struct Case {
        int mode;
        int height;
        const char* caption;
        const char* hint; // null: empty
        bool old, fresh, confirm, forceShown;
        // OK moves up to the first row the mode leaves free. With the set layout that is the old
        // confirm row, with the check layout the old password row, in both cases 20 to the right;
        // the change layout leaves it alone.
        HUD_POSITION okAt;
    };
    const Case cases[] = {
        {1, 160, "IDS_DLGITEMPASSWORD_CAPTION", "IDS_DLGITEMPASSWORD_FIRST", false, true, true, false,
         HUD_POSITION(ok.x + 20, confirmLabel.y)},
        {2, 192, "IDS_DLGITEMPASSWORD_CAPTION", "IDS_DLGITEMPASSWORD_LBL_HINT", true, true, true, true, ok},
        {3, 110, "IDS_DLGITEMPASSWORD_CHACK", nullptr, true, false, false, false, HUD_POSITION(ok.x + 20, oldLabel.y)},
        {2, 192, "IDS_DLGITEMPASSWORD_CAPTION", "IDS_DLGITEMPASSWORD_LBL_HINT", true, true, true, true, ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Hiding first makes each case start from a closed dialog. Opening over a visible one is
        // tried after the loop.
        dialog->Close();
        dialog->Open(c.mode);
        EXPECT_TRUE(dialog->IsVisible());
        EXPECT_EQ(dialog->GetRect().size.height, c.height);
        EXPECT_EQ(dialog->GetCaption(), GetHUDString(c.caption));
        EXPECT_EQ(Hint(), c.hint ? GetHUDString(c.hint) : std::wstring());
        // The hint label stays visible even in the check mode, where its text is empty, so an
        // error can be written into it without a new layout.
        EXPECT_TRUE(dialog->GetHintLabel()->IsVisible());
        EXPECT_EQ(dialog->GetOldEdit()->IsVisible(), c.old);
        EXPECT_EQ(dialog->GetNewEdit()->IsVisible(), c.fresh);
        EXPECT_EQ(dialog->GetConfirmEdit()->IsVisible(), c.confirm);
        EXPECT_EQ(dialog->GetForceButton()->IsVisible(), c.forceShown);
        EXPECT_EQ(dialog->GetOkButton()->GetPos(), c.okAt);
    }
    // Set: the new rows take the first two places, Cancel sits left of the Force place.
    dialog->Open(1);
    EXPECT_EQ(dialog->GetNewLabel()->GetPos(), oldLabel);
    EXPECT_EQ(dialog->GetConfirmLabel()->GetPos(), newLabel);
    EXPECT_EQ(dialog->GetCancelButton()->GetPos(), HUD_POSITION(force.x - 20, confirmLabel.y));
    // Check: the password row takes the hint's line under its own caption.
    dialog->Open(3);
    EXPECT_EQ(dialog->GetOldEdit()->GetPos(), HUD_POSITION(oldEdit.x, hint.y));
    EXPECT_EQ(dialog->GetOldLabel()->GetCaption(), GetHUDString("IDS_DLGITEMPASSWORD_LBL_PASSWORD"));
    // Goes from check to change without closing. The check mode altered both the caption and the
    // place of the old row, so opening has to set both again and not rely on a close to undo them.
    dialog->Open(2);
    EXPECT_EQ(dialog->GetOldLabel()->GetCaption(), GetHUDString("IDS_DLGITEMPASSWORD_LBL_OLDPASSWORD"));
    EXPECT_EQ(dialog->GetOldLabel()->GetPos(), oldLabel);
}

TEST_F(ItemPasswordTest, FilterTakesOnlyAsciiLettersAndDigits) {
    // The last two are a Chinese character and the full-width digit one. Being a letter or digit
    // in Unicode is not enough; the character must be an ASCII one.
    const std::pair<wchar_t, bool> cases[] = {{L'a', true},  {L'Z', true},  {L'7', true},   {L'_', false},
                                              {L' ', false}, {L'!', false}, {0x4E2D, false}, {0xFF11, false}};
    for (const auto& c : cases) EXPECT_EQ(DlgItemPassword::IsPasswordChar(c.first), c.second) << int(c.first);
    dialog->Open(2);
    Type(dialog->GetOldEdit(), L"a.b-c;");
    EXPECT_EQ(dialog->GetOldEdit()->GetText().size(), 3u);
    // The length alone would not show a refused character that still reached the cipher. An equal
    // frame proves that the punctuation left no trace there either.
    EXPECT_EQ(CipherOf(dialog->GetOldEdit()), FrameFor(L"abc"));
    // Three characters are already in the edit, so 17 of the 30 fit and the other 13 are dropped
    // without disturbing the text.
    Type(dialog->GetOldEdit(), std::wstring(30, L'x'));
    EXPECT_EQ(dialog->GetOldEdit()->GetText().size(), 20u) << "at most 20 characters";
}

TEST_F(ItemPasswordTest, TabWalksTheVisibleEditsAndEscapeCloses) {
    CHUDEditBox* old = dialog->GetOldEdit();
    CHUDEditBox* fresh = dialog->GetNewEdit();
    CHUDEditBox* confirm = dialog->GetConfirmEdit();
    struct Case {
        int mode;
        std::vector<CHUDEditBox*> focus; // on showing, then after each Tab
    };
    // The set mode cycles through two edits and skips the hidden old one, the change mode comes
    // back to the old edit after three Tabs, and the check mode has a single edit that keeps the
    // focus.
    const Case cases[] = {{1, {fresh, confirm, fresh, confirm}},
                          {2, {old, fresh, confirm, old}},
                          {3, {old, old}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        dialog->Close();
        dialog->Open(c.mode);
        for (std::size_t i = 0; i < c.focus.size(); ++i) {
            // Entry 0 is the focus straight after Open, so no key is pressed for it; each later
            // entry follows one more Tab (key 9).
            if (i > 0) Press(9);
            EXPECT_EQ(dialog->GetFocusChild(), c.focus[i]) << i;
        }
    }
    // The last case left the dialog open in mode 3, so the old edit is the visible one and has
    // text to lose when Escape (27) closes it.
    Type(old, L"abc");
    Press(27);
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_TRUE(old->GetText().empty()) << "closing clears the edits";
}

TEST_F(ItemPasswordTest, EmptyAndDifferingPasswordsOnlyHint) {
    const std::wstring empty = GetHUDString("IDS_DLGITEMPASSWORD_INPUT_EMPTY_ERROR");
    // The error text names the edit by its label without the trailing colon. The caption must not
    // be empty, since pop_back on an empty string is undefined.
    auto captionWithoutColon = [](CHUDLabel* label) {
        std::wstring c = label->GetCaption();
        c.pop_back();
        return c;
    };
    const std::size_t mark = SentSize();
    dialog->Open(1);
    Type(dialog->GetNewEdit(), L"abc123");
    dialog->OnOk();
    EXPECT_EQ(Hint(), empty + captionWithoutColon(dialog->GetConfirmLabel()));
    EXPECT_TRUE(dialog->GetNewEdit()->GetText().empty()) << "OK clears the edits";
    // The OK before cleared both edits, so now both are empty. The hint names the new edit and not
    // the confirm edit, which shows that the edits are checked from the top.
    dialog->OnOk();
    EXPECT_EQ(Hint(), empty + captionWithoutColon(dialog->GetNewLabel())) << "the first empty edit names itself";

    Type(dialog->GetNewEdit(), L"abc123");
    // Differs from the new password in the last character only, so the comparison has to cover the
    // whole text.
    Type(dialog->GetConfirmEdit(), L"abc124");
    dialog->OnOk();
    EXPECT_EQ(Hint(), GetHUDString("IDS_DLGITEMPASSWORD_NOT_SAME"));

    dialog->Open(2);
    Type(dialog->GetOldEdit(), L"old1");
    Type(dialog->GetNewEdit(), L"new1");
    Type(dialog->GetConfirmEdit(), L"new2");
    dialog->OnOk();
    EXPECT_EQ(Hint(), GetHUDString("IDS_DLGITEMPASSWORD_NOT_SAME"));
    // The mark was taken before the first Open, so this covers every OK in the test: none of the
    // refused entries reached the server.
    EXPECT_TRUE(Requests(mark).empty());
    EXPECT_TRUE(dialog->IsVisible());
    // A reset frame is filled with spaces, not zeros. That keeps it apart from the zero frame a
    // request carries for an edit that is not shown.
    Frame blank;
    blank.fill(' ');
    EXPECT_EQ(CipherOf(dialog->GetOldEdit()), blank) << "the frames are reset with the texts";
}

TEST_F(ItemPasswordTest, RequestsCarryTheFramesOfTheVisibleEditsAndTheLockedSlot) {
    const ItemInstanceRecord* item = ItemToLock();
    ASSERT_NE(item, nullptr);
    const Frame zeros{};
    const std::size_t mark = SentSize();

    // Set, for the item being locked: the hidden old edit gives zeros.
    dialog->SetLockItem(item);
    dialog->Open(1);
    Type(dialog->GetNewEdit(), L"Secret9");
    Type(dialog->GetConfirmEdit(), L"Secret9");
    // Enter (13) must send the same request as a click on OK, which the later steps use.
    Press(13);
    Frames(1);
    // Change: old and confirm frames, no slot.
    dialog->Open(2);
    Type(dialog->GetOldEdit(), L"Secret9");
    Type(dialog->GetNewEdit(), L"Other2");
    Type(dialog->GetConfirmEdit(), L"Other2");
    dialog->GetOkButton()->Click();
    // Check: the item was let go at the first send; picked again, it goes with the check.
    dialog->SetLockItem(item);
    dialog->Open(3);
    Type(dialog->GetOldEdit(), L"Other2");
    dialog->GetOkButton()->Click();
    // The same check again without picking the item: the request before let it go, so this one
    // must carry -1 for container and slot.
    dialog->Open(3);
    Type(dialog->GetOldEdit(), L"Other2");
    dialog->GetOkButton()->Click();

    const std::vector<Request> r = Requests(mark);
    ASSERT_EQ(r.size(), 4u);
    // The frames to compare with are made only now, after the sending. That works because the same
    // password gives the same frame each time.
    const Frame secret = FrameFor(L"Secret9");
    const Frame other = FrameFor(L"Other2");
    struct Expected {
        std::int32_t op;
        Frame first, second;
        std::int32_t container, slot;
    };
    // Set and change share operation 1 and differ in the first frame: zeros for a set, the old
    // password's frame for a change. A check fills the first frame and leaves the second at zeros.
    const Expected expected[] = {{1, zeros, secret, 2, 17},
                                 {1, secret, other, -1, -1},
                                 {3, other, zeros, 2, 17},
                                 {3, other, zeros, -1, -1}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r[i].operation, expected[i].op);
        EXPECT_EQ(r[i].first, expected[i].first);
        EXPECT_EQ(r[i].second, expected[i].second);
        EXPECT_EQ(r[i].container, expected[i].container);
        EXPECT_EQ(r[i].slot, expected[i].slot);
    }
    EXPECT_TRUE(dialog->IsVisible()) << "open until the answer";
    EXPECT_FALSE(dialog->GetLockItem().IsHeld()) << "a request lets the item go";
}

// The item picked for locking is let go when the question ends without a request: a later 401 opens the
// dialog for the player's password alone and its request names no item.
TEST_F(ItemPasswordTest, AnItemNotAskedAboutIsLetGoBeforeALaterRequest) {
    struct Case {
        const char* name;
        // Runs one way of ending the question. It must leave the dialog hidden, because the test
        // goes on with an answer that has to open it.
        std::function<void()> end;
    };
    const Case cases[] = {
        {"closed", [this] { dialog->Close(); }},
        {"a lock answer that opens nothing", [this] { dialog->OnLockAnswer(5); }},
        {"a lock answer closed", [this] {
             dialog->OnLockAnswer(3);
             Press(27);
         }},
        {"a logout", [this] {
             Game(4);
             Frames(1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pass before ended with a request, and the dialog stays open until that is answered,
        // so it has to be closed by hand.
        dialog->Close();
        const ItemInstanceRecord* item = ItemToLock();
        ASSERT_NE(item, nullptr);
        dialog->SetLockItem(item);
        c.end();
        ASSERT_FALSE(dialog->IsVisible());
        const std::size_t mark = SentSize();
        // Code 401 opens the set mode, which is why the new and confirm edits are the ones filled
        // below.
        Answer(401);
        ASSERT_TRUE(dialog->IsVisible());
        Type(dialog->GetNewEdit(), L"Secret9");
        Type(dialog->GetConfirmEdit(), L"Secret9");
        dialog->OnOk();
        const std::vector<Request> r = Requests(mark);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].container, -1);
        EXPECT_EQ(r[0].slot, -1);
    }
}

TEST_F(ItemPasswordTest, AnswersCloseHintOrUnlock) {
    BulletinCatcher catcher;
    DataLayer_Instance().Subscribe(PromptService::kSystemBulletinId,
                                   NewDataLayerMessageHandler(&catcher, &BulletinCatcher::OnMessage));
    // Set and change: 0 tells the password was set, 103 keeps the dialog open, others close.
    dialog->Open(1);
    Answer(0);
    Frames(1); // the error table's bulletin comes back through the client
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_NE(std::find(catcher.texts.begin(), catcher.texts.end(), "物品保护密码设置成功"), catcher.texts.end());
    dialog->Open(2);
    Answer(103);
    EXPECT_TRUE(dialog->IsVisible());
    EXPECT_EQ(Hint(), GetHUDString("IDS_DLGITEMPASSWORD_OLD_PASSWORD_ERROR"));
    // The dialog is still open from the 103 above; 55 stands for the codes without a meaning of
    // their own here, which simply close it.
    Answer(55);
    EXPECT_FALSE(dialog->IsVisible());

    // Check: 302 closes and says so in a box.
    dialog->Open(3);
    std::wstring said;
    // Reads and presses the topmost modal box. It does nothing when there is no screen, no modal
    // window or one of another type, so it can run twice without wiping the text already noted.
    auto answerBox = [&] {
        CHUDDesktop* screen = Active();
        auto* box = screen && !screen->GetModalStack().empty()
                        ? dynamic_cast<CHUDMessageBox*>(screen->GetModalStack().back())
                        : nullptr;
        if (!box) return;
        said = box->GetLabel()->GetCaption();
        box->GetButton(0)->Click();
    };
    // Scripted before the answer is injected, because Answer already runs a frame and the box may
    // come up within it.
    Script({{2, answerBox}, {3, answerBox}});
    Answer(302);
    Frames(3);
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_EQ(said, GetHUDString("IDS_DLGITEMPASSWORD_PASSWORD_ERROR"));
    EXPECT_FALSE(dialog->IsUnlocked());

    // 301 unlocks until logout: meanwhile the lock answer 7 does not ask again.
    dialog->Open(3);
    Answer(301);
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_TRUE(dialog->IsUnlocked());
    dialog->OnLockAnswer(7);
    EXPECT_FALSE(dialog->IsVisible());
    // The logout takes the unlocked state away, so the same lock answer 7 that was ignored above
    // now opens the check mode.
    Game(4);
    Frames(1);
    EXPECT_FALSE(dialog->IsUnlocked());
    dialog->OnLockAnswer(7);
    EXPECT_TRUE(dialog->IsVisible());
    EXPECT_EQ(dialog->GetMode(), 3);
    // The catcher lives on this test's stack and has to be unsubscribed before it goes, or the
    // data layer would keep a handler to a dead object.
    DataLayer_Instance().Unsubscribe(PromptService::kSystemBulletinId, &catcher);
}

TEST_F(ItemPasswordTest, HiddenDialogOpensOnlyFor401And402) {
    struct Case {
        std::int32_t code;
        bool systemShown, packageShown;
        int mode; // 0: stays hidden
    };
    // For 402 the system dialog counts first: with both shown it opens the change mode, with the
    // package alone the check mode, and with neither nothing. 401 needs neither of them, while 301
    // and 0 leave a hidden dialog hidden.
    const Case cases[] = {{401, false, false, 1}, {402, true, true, 2}, {402, false, true, 3},
                          {402, false, false, 0}, {301, false, true, 0}, {0, true, false, 0}};
    CHUDDialog* system = g_pDlgSystem;
    ASSERT_NE(system, nullptr);
    ASSERT_NE(g_pDlgPackage, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        dialog->Close();
        system->Show(c.systemShown ? 1 : 0);
        g_pDlgPackage->Show(c.packageShown ? 1 : 0);
        Answer(c.code);
        EXPECT_EQ(dialog->IsVisible(), c.mode != 0);
        // The mode is compared only for a dialog that opened; a hidden one may still hold the mode
        // of an earlier case.
        if (c.mode) {
            EXPECT_EQ(dialog->GetMode(), c.mode);
        }
    }
    // The lock answer: 3 asks to set, 7 to check, others nothing.
    const std::pair<std::int32_t, int> lockCases[] = {{3, 1}, {7, 3}, {5, 0}};
    for (const auto& c : lockCases) {
        dialog->Close();
        dialog->OnLockAnswer(c.first);
        EXPECT_EQ(dialog->IsVisible(), c.second != 0) << c.first;
        if (c.second) {
            EXPECT_EQ(dialog->GetMode(), c.second);
        }
    }
}

TEST_F(ItemPasswordTest, ForceClearingAsksOnceAndFollowsAttribute246) {
    Game(3);
    Frames(1);
    dialog->Open(2);
    EXPECT_TRUE(dialog->GetForceButton()->IsEnable());
    // Message 776 sets attribute 246 and the refresh message follows it, so the button is looked
    // at with the new value in place: 1 disables it, 0 enables it again.
    Game(776, {"u16:1", "u16:246", "u32:1"});
    Game(DlgItemPassword::kMsgForceRefresh);
    Frames(1);
    EXPECT_FALSE(dialog->GetForceButton()->IsEnable()) << "a clearing already under way";
    Game(776, {"u16:1", "u16:246", "u32:0"});
    Game(DlgItemPassword::kMsgForceRefresh);
    Frames(1);
    ASSERT_TRUE(dialog->GetForceButton()->IsEnable());

    const std::size_t mark = SentSize();
    dialog->GetForceButton()->Click();
    TZorMessageBox* box = dialog->GetForceBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetLabel()->GetCaption(), GetHUDString("IDS_DLGITEMPASSWORD_FORCE_MSG_BOX"));
    dialog->GetForceButton()->Click();
    EXPECT_EQ(dialog->GetForceBox(), box) << "one box at a time";
    // Answers the box through its first button's record. The dialog must forget the box at once,
    // so that a later click can ask again.
    box->OnButtonClicked(box->GetButtonRecords().front());
    EXPECT_EQ(dialog->GetForceBox(), nullptr);
    const std::vector<Request> r = Requests(mark);
    // Two clicks on Force and one answer give a single request: the second click neither sent
    // anything nor opened a box of its own.
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].operation, 2);
    // The dialog is in change mode with its edits visible, yet both frames are zeros: forced
    // clearing sends no password.
    EXPECT_EQ(r[0].first, Frame{});
    EXPECT_EQ(r[0].second, Frame{});
    EXPECT_EQ(r[0].container, -1);

    // Logout puts an open box away and resets the dialog.
    dialog->GetForceButton()->Click();
    box = dialog->GetForceBox();
    ASSERT_NE(box, nullptr);
    // The box may be deleted during the logout, so its end is watched through the life token and
    // the raw pointer is not used again.
    const std::weak_ptr<const char> boxLife = box->GetLifeToken();
    Game(4);
    Frames(2);
    EXPECT_TRUE(boxLife.expired()) << "the box is put away";
    EXPECT_EQ(dialog->GetForceBox(), nullptr);
    EXPECT_FALSE(dialog->IsVisible());
    // The dialog was open in mode 2, so a mode of 1 shows that logout resets it and does not
    // merely hide it.
    EXPECT_EQ(dialog->GetMode(), 1);
}

} // namespace
} // namespace shelltest
