// The character creation: the name's limits, the 60-byte record and what it is sent with, the origin
// lists, the failure answer, and the preview's turning speeds.
#include <cmath>

#include "LoginFixture.h"
#include "GuiInterfaces/login/DlgCharCreate.h"
#include "GuiInterfaces/login/DlgCharRotate.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDComboBox.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDListItem.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDStringTable.h"

namespace shelltest {
namespace {

// Exercises character creation through the two login dialogs and the messages it sends. Tests that
// touch the dialogs call OpenCreation first; Create then submits the current choices and collects
// the text of a refusal. Outgoing requests are checked by noting SentSize beforehand and reading
// only what was sent after that mark. The record layout is tested directly, without opening a
// dialog.
class CharacterCreationTest : public LoginFixture {
protected:
    void OpenCreation() {
        StartAtLogin();
        ASSERT_NE(g_pDlgCharCreate, nullptr);
        ASSERT_NE(g_pDlgCharRotate, nullptr);
        g_pDlgCharCreate->Show(1);
        g_pDlgCharRotate->Show(1);
        Frames(1);
    }
    // Runs CreateCharImpl; a modal refusal is answered and its text kept.
    int Create(std::wstring* refusal) {
        std::vector<std::wstring> texts;
        // Set up before the call, because a refusal box opens while CreateCharImpl is still
        // running.
        AnswerModals(&texts);
        const int answer = CreateCharImpl();
        Frames(1);
        if (refusal && !texts.empty()) *refusal = texts.front();
        return answer;
    }
};

TEST_F(CharacterCreationTest, RecordBytesAreLittleEndianWithTheNameCutAndTerminated) {
    CharacterCreateRecord record;
    // Four different bytes show the order: the lowest, 0x04, must land at offset 4 and the
    // highest, 0x01, at offset 7.
    record.city = 0x01020304;
    record.hairColor = 5;
    record.hairStyle = 6;
    record.face = 7;
    record.sex = 2;
    record.profession = 0x34;
    record.province = 0x12;
    // The name starts at offset 24 and the record has 60 bytes, so 35 of these 40 characters fit,
    // at 24 to 58, before the closing zero at 59.
    record.name = std::string(40, 'n');
    const auto b = record.ToBytes();
    EXPECT_EQ(b[0] | b[1] | b[2] | b[3], 0);
    EXPECT_EQ(b[4], 0x04);
    EXPECT_EQ(b[7], 0x01);
    EXPECT_EQ(b[8], 5);
    EXPECT_EQ(b[12], 6);
    EXPECT_EQ(b[16], 7);
    EXPECT_EQ(b[20], 2);
    EXPECT_EQ(b[21], 0x34);
    EXPECT_EQ(b[22], 0);
    EXPECT_EQ(b[23], 0x12);
    EXPECT_EQ(b[58], 'n');
    EXPECT_EQ(b[59], 0) << "byte 59 always ends the name";
}

TEST_F(CharacterCreationTest, NameLimitsAreCountedInUtf8Bytes) {
    OpenCreation();
    CHUDEditBox* name = g_pDlgCharRotate->GetNameEdit();
    ASSERT_NE(name, nullptr);
    struct Case {
        std::wstring name;
        const char* refusal;
    };
    // 中 takes three bytes in UTF-8: twelve make 36, one more than the 35 the record can hold,
    // while eleven make 33 and pass. Counting characters would accept both.
    const Case cases[] = {{L"", "IDS_DLG_CHARCREATE_INPUTCHARNAME"},
                          {std::wstring(12, L'中'), "IDS_DLG_CHARCREATE_INVALIDCHARNAME"},
                          {std::wstring(11, L'中'), nullptr}};
    for (const Case& c : cases) {
        name->SetText(c.name);
        std::wstring refusal;
        const std::size_t mark = SentSize();
        const int answer = Create(&refusal);
        EXPECT_EQ(answer, c.refusal ? 0 : 1) << c.name.size();
        EXPECT_EQ(refusal, c.refusal ? GetHUDString(c.refusal) : std::wstring()) << c.name.size();
        // A refused name must send nothing at all; an accepted one sends a single request.
        EXPECT_EQ(SentWith(124, mark).size(), c.refusal ? 0u : 1u);
    }
}

TEST_F(CharacterCreationTest, RequestCarriesTheChoicesAndTheLineThenTheFailureClosesTheWait) {
    OpenCreation();
    g_pDlgCharRotate->GetNameEdit()->SetText(std::wstring(L"青云客"));
    ResetProvinceAndCityImpl();
    ASSERT_GT(g_pDlgCharCreate->GetProvinceCombo()->GetItemCount(), 0);
    const std::int32_t province = g_pDlgCharCreate->GetProvinceCombo()->GetSelectedItem()->GetData();
    // May be null when the province offers no city; the record then carries city 1, as the check
    // on byte 4 allows.
    CHUDListItem* city = g_pDlgCharCreate->GetCityCombo()->GetSelectedItem();
    const std::size_t mark = SentSize();
    EXPECT_EQ(Create(nullptr), 1);
    const auto sent = SentWith(124, mark);
    ASSERT_EQ(sent.size(), 1u);
    PayloadReader r(sent[0]);
    const auto bytes = r.Raw(60);
    EXPECT_EQ(bytes[4], city ? city->GetData() : 1);
    EXPECT_EQ(bytes[20], 1) << "the male radio button starts checked";
    // Only the low byte of the province is compared, since the record byte at 23 holds no more.
    EXPECT_EQ(bytes[23], province & 0xFF);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[24])), "青云客");
    // The line id follows the 60 record bytes, and nothing may come after it.
    EXPECT_EQ(r.U32(), 0u) << "no line list yet";
    EXPECT_TRUE(r.AtEnd());
    ASSERT_NE(g_pDlgCharCreate->GetWaitingBox(), nullptr);
    EXPECT_EQ(TopBoxText(), GetHUDString("IDS_DLG_CHARCREATE_CREATEING"));
    // The choices, the name and the create button wait with the request.
    CHUDButton* create = g_pDlgCharRotate->GetCreateButton();
    CHUDEditBox* name = g_pDlgCharRotate->GetNameEdit();
    EXPECT_FALSE(g_pDlgCharCreate->IsEnable());
    EXPECT_FALSE(create->IsEnable());
    EXPECT_FALSE(name->IsEnable());

    std::vector<std::wstring> failure;
    AnswerModals(&failure);
    // Reason 1 is the answer that shows the "exist" text; it must also remove the waiting box and
    // enable the controls again.
    Game(126, {"u32:1"});
    Frames(3);
    EXPECT_EQ(failure, std::vector<std::wstring>{GetHUDString("IDS_DLG_CHARCREATE_FAILED_EXIST")});
    EXPECT_EQ(g_pDlgCharCreate->GetWaitingBox(), nullptr);
    EXPECT_TRUE(g_pDlgCharCreate->IsEnable());
    EXPECT_TRUE(create->IsEnable());
    EXPECT_TRUE(name->IsEnable());

    // A request that ends with the creation hidden (the new character entering the world) leaves the next
    // creation live.
    EXPECT_EQ(Create(nullptr), 1);
    EXPECT_FALSE(g_pDlgCharCreate->IsEnable());
    // Hiding the dialog has to end the wait by itself, as no failure answer arrives on this path.
    g_pDlgCharCreate->Show(0);
    EXPECT_EQ(g_pDlgCharCreate->GetWaitingBox(), nullptr);
    EXPECT_TRUE(g_pDlgCharCreate->IsEnable());
    EXPECT_TRUE(create->IsEnable());
    EXPECT_TRUE(name->IsEnable());
}

TEST_F(CharacterCreationTest, CitiesFollowTheProvince) {
    OpenCreation();
    ResetProvinceAndCityImpl();
    // No province has the id -5, so the city list must end up empty instead of keeping the
    // previous province's cities.
    g_pDlgCharCreate->FillCities(-5);
    EXPECT_EQ(g_pDlgCharCreate->GetCityCombo()->GetItemCount(), 0);
    EXPECT_EQ(g_pDlgCharCreate->MakeRecord("x").city, 1u) << "no city selected carries city 1";
}

TEST_F(CharacterCreationTest, HeldRotateButtonAcceleratesToItsLimit) {
    OpenCreation();
    DlgCharRotate* rotate = g_pDlgCharRotate;
    rotate->SetHeldForTest(true, false);
    rotate->StartRotation(10.0f);
    // Speed starts at 1 and gains 8 per second, so 0.1 s adds 0.8: 1.8, 2.6 and so on. After 5.8
    // the next step would give 6.6 and is held at 6.
    const float expected[] = {1.8f, 2.6f, 3.4f, 4.2f, 5.0f, 5.8f, 6.0f, 6.0f};
    float yaw = 0.0f;
    for (int frame = 0; frame < 8; ++frame) {
        rotate->RotationStep(10.0f + 0.1f * float(frame + 1));
        EXPECT_NEAR(rotate->GetSpeed(), expected[frame], 1e-3) << frame;
        // The angle advances by the speed after its increase: the first step adds 0.1 * 1.8 =
        // 0.18, not 0.1.
        yaw += 0.1f * expected[frame];
        EXPECT_NEAR(rotate->GetYaw(), yaw, 1e-3) << frame;
    }
    // Released and pressed again: from speed 1 on, the angle kept.
    rotate->SetHeldForTest(false, false);
    // With no button held, even a long gap since the last step must not move the angle.
    rotate->RotationStep(20.0f);
    EXPECT_NEAR(rotate->GetYaw(), yaw, 1e-3);
    rotate->SetHeldForTest(false, true);
    // Starting again resets both speed and time base, so the step to 30.1 counts 0.1 s and not the
    // ten seconds since the last step.
    rotate->StartRotation(30.0f);
    rotate->RotationStep(30.1f);
    EXPECT_NEAR(rotate->GetSpeed(), 1.8f, 1e-3);
    EXPECT_NEAR(rotate->GetYaw(), yaw - 0.18f, 1e-3) << "the right button turns back";
    ResetPlayerRotationImpl();
    EXPECT_EQ(rotate->GetYaw(), 0.0f);
}

} // namespace
} // namespace shelltest
