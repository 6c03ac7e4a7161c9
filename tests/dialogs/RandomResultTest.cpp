// The random result dialog after a stone was used on a weapon (the weapon's update answering the use),
// and the rename dialog between the server's notice and its answer.
#include <cstring>

#include "DialogFixture.h"
#include "GuiInterfaces/items/DlgRandomResult.h"
#include "GuiInterfaces/login/DlgRename.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemInstanceRecord.h"
#include "game/items/RandomAttributes.h"
#include "game/items/RandomGradeStyle.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichElement.h"
#include "game/richtext/RichParagraph.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "services/text/TextConversion.h"

namespace shelltest {
namespace {

constexpr std::int32_t kWeapon = 10002; // equipment kind 0, strength 60, no base values
// Each record made by Weapon() carries this guid, so two of them count as the same item; a test
// that wants a different item has to overwrite it.
constexpr const char* kGuid = "0F3A9C2E-5B7D-4E11-8A60-3C2B1D0E9F47";

// ResultLine gives narrow text while the string table gives wide text, so expected pieces are
// converted here before they are searched for.
std::string ResultUtf8(const std::wstring& w) {
    std::string s;
    WideToString(w, s, true);
    return s;
}

// Padded to eight lower-case hex digits, so 255 becomes 0x000000ff. The spaces around the equals
// sign matter, because the result is searched for as an exact substring.
std::string ColorAttr(std::uint32_t color) {
    return platform::FormatNarrow("color = \"0x%08x\"", color);
}

// Plays the server's part. FillBag sends a container with the weapon in it, the test hands the
// dialog a copy of the item as it was, Update sends the changed slot, and Shown reads back what
// the dialog displays. Both pointers are borrowed from the client's globals and are set anew for
// each test.
class RandomResultTest : public DialogFixture {
protected:
    // The globals are read after StartInWorld, which has to bring up the world they belong to. A
    // failed ASSERT here keeps the test body from running, so tests use both pointers without
    // checking them.
    void SetUp() override {
        DialogFixture::SetUp();
        StartInWorld();
        dialog = g_pDlgRandomResult;
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->GetResultLabel(), nullptr);
        weapon = g_pDataTemplate->GetItemTemplate(kWeapon);
        ASSERT_NE(weapon, nullptr);
    }

    // The values fill the attributes from index 0 on, and the others keep their defaults: {4, 8}
    // sets index 0 to 4 and index 1 to 8. The list must not be longer than the attribute array.
    static ItemInstanceRecord Weapon(std::initializer_list<float> values) {
        ItemInstanceRecord r;
        r.templateId = kWeapon;
        r.count = 1;
        r.guid = kGuid;
        int i = 0;
        for (float v : values) r.attributes[i++] = v;
        return r;
    }
    // The record travels byte by byte as ToBytes lays it out, so a change of that layout needs no
    // change here.
    static void AddRecord(std::vector<std::string>& fields, const ItemInstanceRecord& r) {
        for (std::uint8_t b : r.ToBytes()) fields.push_back("u8:" + std::to_string(b));
    }
    // The bag of `slots` slots with the record in slot 3.
    void FillBag(const ItemInstanceRecord& r, int container = 2) {
        // The count of 5 in the header must equal the number of records the loop adds. Slots 0, 1,
        // 2 and 4 go out as default records.
        std::vector<std::string> fields = {"u32:" + std::to_string(container), "u16:5"};
        for (int i = 0; i < 5; ++i) AddRecord(fields, i == 3 ? r : ItemInstanceRecord());
        Game(259, fields);
        Frames(1);
    }
    // The default arguments aim at the slot FillBag filled, container 2 and slot 3, with the flag
    // bit clear. A test overrides one of them to make the update miss.
    void Update(const ItemInstanceRecord& r, int container = 2, int slot = 3, int flag = 0) {
        std::vector<std::string> fields = {"u32:" + std::to_string(container), "u32:" + std::to_string(slot),
                                           "bits1:" + std::to_string(flag)};
        AddRecord(fields, r);
        Game(258, fields);
        Frames(1);
    }
    // The shown lines as plain text.
    std::vector<std::wstring> Shown() const {
        // One string per paragraph, joined from the texts of its elements. Colours are lost here,
        // so tests of colour look at ResultLine instead.
        std::vector<std::wstring> lines;
        for (const RichParagraph* p : dialog->GetResultLabel()->GetParagraphs()) {
            std::wstring line;
            for (const RichElement* e : p->GetElements()) line += e->GetText();
            lines.push_back(line);
        }
        return lines;
    }

    DlgRandomResult* dialog = nullptr;
    const ItemTemplate* weapon = nullptr;
};

TEST_F(RandomResultTest, LineShowsBothValuesTheirGradesAndTheChange) {
    // The pairs by index are 3 to 3, 12 to 16, 19 to 8, 0 to 5, 7 to 0 and 9 to 9: a gain at 1, a
    // loss at 2, a zero on either side at 3 and 4, and no change at 5.
    const ItemInstanceRecord before = Weapon({3, 12, 19, 0, 7, 9});
    const ItemInstanceRecord after = Weapon({3, 16, 8, 5, 0, 9});
    // Old 12 (grade 2) to 16 (grade 3): a gain in the gain colour.
    const std::string gain = DlgRandomResult::ResultLine(1, before, after, *weapon);
    const int oldGrade = RandomAttributeGrade(1, before, *weapon);
    const int newGrade = RandomAttributeGrade(1, after, *weapon);
    // With equal grades the search below could not tell the old grade's colour and text from the
    // new one's.
    ASSERT_NE(oldGrade, newGrade) << "the fixture rolls must straddle a band";
    // Each search starts where the previous piece was found, which checks the order as well as the
    // presence: name, old value with its grade, joining text, new value with its grade, then the
    // gain 16 - 12 = 4.
    std::size_t at = 0;
    for (const std::string& piece :
         {ResultUtf8(GetHUDString("IDS_DLGRANDOMRESULT_PHYATKLEVEL")), std::string(">12<"),
          ColorAttr(RandomGradeColor(oldGrade)), ResultUtf8(RandomGradeText(oldGrade)),
          ResultUtf8(GetHUDString("IDS_DLGRANDOMRESULT_FMT_1")), std::string(">16<"), ColorAttr(RandomGradeColor(newGrade)),
          ResultUtf8(RandomGradeText(newGrade)), ColorAttr(CHUDRes_Instance().GetColor(1315)),
          platform::FormatNarrow(ResultUtf8(GetHUDString("IDS_DLGRANDOMRESULT_FMT_3")), 4)}) {
        const std::size_t found = gain.find(piece, at);
        ASSERT_NE(found, std::string::npos) << piece << " in order in " << gain;
        at = found;
    }
    // A loss uses the loss text and colour; no change, no difference text.
    const std::string loss = DlgRandomResult::ResultLine(2, before, after, *weapon);
    // The difference goes into the loss text with its sign: 8 - 19 = -11.
    EXPECT_NE(loss.find(platform::FormatNarrow(ResultUtf8(GetHUDString("IDS_DLGRANDOMRESULT_FMT_2")), -11)),
              std::string::npos);
    EXPECT_NE(loss.find(ColorAttr(CHUDRes_Instance().GetColor(1316))), std::string::npos);
    const std::string same = DlgRandomResult::ResultLine(5, before, after, *weapon);
    EXPECT_FALSE(same.empty());
    EXPECT_EQ(same.find(ColorAttr(CHUDRes_Instance().GetColor(1315))), std::string::npos);
    EXPECT_EQ(same.find(ColorAttr(CHUDRes_Instance().GetColor(1316))), std::string::npos);
    // A value of 0 before or after: no line.
    EXPECT_TRUE(DlgRandomResult::ResultLine(3, before, after, *weapon).empty());
    // Index 3 had the zero before and index 4 has it after, so one zero is enough to drop the
    // line. Index 12 was set in neither record.
    EXPECT_TRUE(DlgRandomResult::ResultLine(4, before, after, *weapon).empty());
    EXPECT_TRUE(DlgRandomResult::ResultLine(12, before, after, *weapon).empty());
}

TEST_F(RandomResultTest, WeaponUpdateShowsTheFirstSixLinesOnce) {
    // All twelve values are non-zero and rise by 1, so six lines can only come from the dialog's
    // limit, not from lines left out as empty.
    const ItemInstanceRecord before = Weapon({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    const ItemInstanceRecord after = Weapon({2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    FillBag(before);
    // The old values must be handed over before the update arrives, since the lines compare them
    // with the new record. Handing them over does not open the dialog yet.
    dialog->SetBeforeCopy(g_pItemDAO->GetItem(2, 3));
    EXPECT_FALSE(dialog->IsVisible());
    Update(after);
    ASSERT_TRUE(dialog->IsVisible());
    const std::vector<std::wstring> shown = Shown();
    ASSERT_EQ(shown.size(), 6u);
    // The literal is split after the colon because a hex escape takes in every hex digit that
    // follows, and the 1 would become part of it. rfind from position 0 is a test for the start of
    // the string.
    EXPECT_EQ(shown[0].rfind(GetHUDString("IDS_DLGRANDOMRESULT_HPLEVEL") + L"\xFF1A" L"1", 0), 0u) << "name, colon, old value";
    EXPECT_EQ(shown[5].rfind(GetHUDString("IDS_DLGRANDOMRESULT_PHYDODGELEVEL"), 0), 0u) << "indexes 0 to 5";
    // A template id of 0 marks the copy as empty.
    EXPECT_EQ(dialog->GetBeforeCopy().templateId, 0) << "the copy is used once";

    // Enter puts it away; a second update of the same item shows nothing.
    Press(13);
    EXPECT_FALSE(dialog->IsVisible());
    // Guid, template and slot still match here, so it is the used-up copy that keeps the dialog
    // shut.
    Update(Weapon({5, 5, 5}));
    EXPECT_FALSE(dialog->IsVisible());
}

TEST_F(RandomResultTest, UpdatesOfOtherItemsOrKindsAreIgnored) {
    const ItemInstanceRecord before = Weapon({4, 8});
    // Same template and same slot as the awaited weapon; the guid alone tells them apart.
    ItemInstanceRecord other = Weapon({6, 9});
    other.guid = "11111111-2222-3333-4444-555555555555";
    struct Case {
        const char* what;
        ItemInstanceRecord record;
        int container, flag;
    };
    // Each case breaks one condition and keeps the others: the guid, the flag bit, or the
    // container.
    const Case cases[] = {{"another item in the slot", other, 2, 0},
                          {"the flag bit set", Weapon({6, 9}), 2, 1},
                          {"the storage", Weapon({6, 9}), 4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FillBag(before, c.container);
        // Set again in each round, so that no case depends on what the one before left behind.
        dialog->SetBeforeCopy(&before);
        Update(c.record, c.container, 3, c.flag);
        EXPECT_FALSE(dialog->IsVisible());
        // An ignored update must not use up the copy, or the real answer arriving later would show
        // nothing.
        EXPECT_EQ(dialog->GetBeforeCopy().templateId, kWeapon) << "still waiting";
    }
    // The same item turned into another template hides the dialog and shows nothing.
    FillBag(before);
    // Opened by hand, so that finding it hidden afterwards proves the update closed it.
    dialog->Show(1);
    ItemInstanceRecord changed = Weapon({6, 9});
    changed.templateId = 10101;
    Update(changed);
    EXPECT_FALSE(dialog->IsVisible());
    // Logout hides it.
    dialog->Show(1);
    Game(4);
    Frames(1);
    EXPECT_FALSE(dialog->IsVisible());
}

// Sends the client the rename notice and the answers to it, and reads the requests the dialog
// sends back out of the engine's record of sent messages.
class RenameTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        StartInWorld();
        dialog = g_pDlgRename;
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->GetEdit(), nullptr);
    }
    // The texts of the rename requests (society action 701) sent from the index on.
    std::vector<std::string> Renames(std::size_t from) const {
        std::vector<std::string> names;
        const auto& sent = engine_->Sent();
        for (std::size_t i = from; i < sent.size(); ++i) {
            if (sent[i].engineClass != 6 || sent[i].gameId != 210) continue;
            const auto& b = sent[i].bytes;
            // Two zero-terminated texts start at byte 8 and are stepped over, terminators
            // included. With both empty the position goes 8, 9, 10, so the action kind is at bytes
            // 10 to 13 and the name starts at 18.
            std::size_t at = 8;
            for (int text = 0; text < 2 && at < b.size(); ++text) at += std::strlen(reinterpret_cast<const char*>(&b[at])) + 1;
            // Too short to hold the eight bytes that stand before the name, so it cannot be a
            // rename.
            if (at + 8 > b.size()) continue;
            // Put together with the lowest byte first: BD 02 00 00 is 189 + 2 * 256 = 701.
            const std::int32_t kind = b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (b[at + 3] << 24);
            if (kind != DlgRename::kRenameAction) continue;
            names.emplace_back(reinterpret_cast<const char*>(&b[at + 8]));
        }
        return names;
    }
    DlgRename* dialog = nullptr;
};

TEST_F(RenameTest, NoticeOpensAnswerOneCloses) {
    Game(DlgRename::kMsgRenameNotify);
    Frames(1);
    ASSERT_TRUE(dialog->IsVisible());
    EXPECT_EQ(dialog->GetLabel()->GetCaption(), GetHUDString("IDS_CHANGE_NAME_MSG_TITLE_1"));
    EXPECT_EQ(dialog->GetEdit()->GetLengthLimit(), 12);

    // Marks the end of what was sent so far, so that Renames sees just the requests made from here
    // on.
    const std::size_t mark = SentSize();
    dialog->GetEdit()->SetText(L"新名字abc");
    dialog->GetOkButton()->Click();
    CHUDKeyMsg enter;
    enter.virtualKey = 13;
    dialog->OnKeyDown(enter);
    // The OK button and Enter each send the name once. The first request neither closes the dialog
    // nor blocks a second one, since the server has not answered yet.
    EXPECT_EQ(Renames(mark), (std::vector<std::string>{"新名字abc", "新名字abc"}));

    // Any answer but 1 leaves the typed name.
    Game(DlgRename::kMsgRenameResult, {"u32:2"});
    Frames(1);
    EXPECT_TRUE(dialog->IsVisible());
    EXPECT_EQ(dialog->GetEdit()->GetText(), L"新名字abc");
    Game(DlgRename::kMsgRenameResult, {"u32:1"});
    Frames(1);
    EXPECT_FALSE(dialog->IsVisible());
    // Accepting the name also empties the edit box and the title, so nothing of this round is left
    // when the next notice opens the dialog.
    EXPECT_TRUE(dialog->GetEdit()->GetText().empty());
    EXPECT_TRUE(dialog->GetLabel()->GetCaption().empty());

    // Cancel and logout close too.
    Game(DlgRename::kMsgRenameNotify);
    Frames(1);
    dialog->GetCancelButton()->Click();
    EXPECT_FALSE(dialog->IsVisible());
    // Notice and logout are sent without a frame between them; the logout must still win.
    Game(DlgRename::kMsgRenameNotify);
    Game(4);
    Frames(1);
    EXPECT_FALSE(dialog->IsVisible());
}

} // namespace
} // namespace shelltest
