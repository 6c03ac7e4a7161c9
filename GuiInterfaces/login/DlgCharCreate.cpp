/*
 * Fills the province and city lists, packs the chosen looks into a byte record and exchanges the
 * creation and preview messages with the server. The free functions at the end reach the current
 * dialog through g_pDlgCharCreate and do nothing without one. A creation takes its name from
 * g_pDlgCharRotate and its line from g_pIntroAndThreadDlg, then waits behind a box with the inputs
 * disabled. A failure answer or hiding the dialog ends that wait, through CloseWaitingBox and
 * EnableChoices.
 */
#include "GuiInterfaces/login/DlgCharCreate.h"

#include <algorithm>
#include <cstring>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/login/DlgCharRotate.h"
#include "GuiInterfaces/login/IntroAndThreadDlg.h"
#include "GuiInterfaces/login/LoginTexts.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "hudlib/HUDInput.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CGameStatusManage.h"
#include "datalayer/GameData.h"
#include "engine/LTMessage.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDComboBox.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListItem.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDStringTable.h"
#include "services/text/TextConversion.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

DlgCharCreate* g_pDlgCharCreate = nullptr;

namespace {
constexpr std::uint32_t kMsgCreateRequest = 124; // INLMSG_CHARCREATE_REQUEST
constexpr std::uint32_t kMsgCreateFailed = 126;  // INLMSG_CHARCREATE_FAILED
constexpr std::uint32_t kMsgPreview = 134;       // INLMSG_CHARCREATE_PREVIEW
constexpr std::uint32_t kMsgPreviewReflash = 135; // INLMSG_CHARCREATE_PREVIEW_REFLASH
constexpr int kStatusSelection = 8;
constexpr int kStatusCreation = 9;

// Writes the lowest byte first whatever the host's byte order: 0x01020304 becomes 04 03 02 01.
void PutU32(std::uint8_t* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

CHUDString FromUtf8(const std::string& text) {
    std::wstring wide;
    StringToWide(text, wide, true);
    return wide;
}
} // namespace

// The array starts zeroed, so bytes 0 to 3 and byte 22, which get no field, go out as 0. The
// offsets are the message's layout and must not follow a reordering of the struct's members. A
// name over 35 bytes is cut here at a byte boundary, possibly inside a character; CreateChar
// refuses such names beforehand.
std::array<std::uint8_t, CharacterCreateRecord::kSize> CharacterCreateRecord::ToBytes() const {
    std::array<std::uint8_t, kSize> b{};
    PutU32(&b[4], city);
    PutU32(&b[8], hairColor);
    PutU32(&b[12], hairStyle);
    PutU32(&b[16], face);
    b[20] = sex;
    b[21] = profession;
    b[23] = province;
    std::memcpy(&b[24], name.data(), std::min(name.size(), kNameBytes - 1)); // byte 59 stays 0
    return b;
}

DlgCharCreate::DlgCharCreate() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgCharCreate = this;
    DataLayer_Instance().Subscribe(kMsgCreateFailed, NewDataLayerMessageHandler(this, &DlgCharCreate::OnCreateFailed));
}

DlgCharCreate::~DlgCharCreate() {
    DataLayer_Instance().Unsubscribe(kMsgCreateFailed, this);
    // The check keeps the pointer of another dialog that was constructed in the meantime.
    if (g_pDlgCharCreate == this) g_pDlgCharCreate = nullptr;
}

int DlgCharCreate::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_ui.m_pRadMale, "DlgChar_Create_Male", __FILE__);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblRace, "DlgCreate_NewChar_LabelProfession", __FILE__);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblFace, "DlgCreate_NewChar_LabelFaceStyle", __FILE__);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblHair, "DlgCreate_NewChar_LabelHairStyle", __FILE__);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblHairColor, "DlgCreate_NewChar_LabelHairColor", __FILE__);
    ZOR_BIND_DIALOG_CONTROL(CHUDComboBox, m_ui.m_pCmbProvince, "DlgChar_Create_Province", __FILE__);
    m_ui.m_pCmbProvince->BindNativeEvent(this, HUDEvent::SelectedItem, &DlgCharCreate::OnProvinceSelected);
    ZOR_BIND_DIALOG_CONTROL(CHUDComboBox, m_ui.m_pCmbCity, "DlgChar_Create_City", __FILE__);
    return 1;
}

void DlgCharCreate::OnShow() {
    CHUDDialog::OnShow();
    // Moves from selection to creation only; in another status, showing the dialog leaves the
    // status alone. OnHide makes the opposite step under the same kind of check.
    if (g_pGameStatusSpec && g_pGameStatusSpec->GetGameStatus() == kStatusSelection)
        g_pGameStatusSpec->SetGameStatus(kStatusCreation);
}

void DlgCharCreate::OnHide() {
    CHUDDialog::OnHide();
    if (g_pGameStatusSpec && g_pGameStatusSpec->GetGameStatus() == kStatusCreation)
        g_pGameStatusSpec->SetGameStatus(kStatusSelection);
    // Hidden, the creation's request is over: the next creation starts with its choices live.
    CloseWaitingBox();
    EnableChoices(1);
}

// A box that is no longer among the screen's dialogs counts as gone, so callers get null rather
// than a box already closed.
TZorMessageBox* DlgCharCreate::GetWaitingBox() const {
    return waiting_ && CHUDInput_Instance().IsScreenDialog(waiting_) ? waiting_ : nullptr;
}

void DlgCharCreate::CloseWaitingBox() {
    if (TZorMessageBox* box = GetWaitingBox()) {
        box->Close();
        box->SetDeleteLater(1);
    }
    // Cleared even when GetWaitingBox found nothing, which drops a stale reference and lets this
    // be called repeatedly.
    waiting_ = nullptr;
}

void DlgCharCreate::OnProvinceSelected(CHUDItemEventArgs* args) {
    auto* item = args ? static_cast<CHUDListItem*>(args->item) : nullptr;
    if (item) FillCities(item->GetData());
}

// Rebuilds the list and selects its first entry. The returned item carries the province id that
// ResetProvinceAndCityImpl needs to fill the cities.
CHUDListItem* DlgCharCreate::FillProvinces() {
    CHUDComboBox* combo = m_ui.m_pCmbProvince;
    if (!combo) return nullptr;
    combo->DeleteAllItems();
    if (g_pDataTemplate)
        for (const Province& p : g_pDataTemplate->GetCharacterCreateList())
            combo->InsertItem(FromUtf8(p.name), p.id);
    return combo->SelectItem(0);
}

// Keeps the cities whose provinceId matches. When none does, the list stays empty, and MakeRecord
// then falls back to city 1.
void DlgCharCreate::FillCities(std::int32_t provinceId) {
    CHUDComboBox* combo = m_ui.m_pCmbCity;
    if (!combo) return;
    combo->DeleteAllItems();
    if (g_pDataTemplate)
        for (const City& c : g_pDataTemplate->GetCharacterCreateDefaults())
            if (c.provinceId == provinceId) combo->InsertItem(FromUtf8(c.name), c.id);
    combo->SelectItem(0);
}

// Gives 1 for male and 2 otherwise, also when the radio button is not bound.
std::uint32_t DlgCharCreate::Sex() const {
    return m_ui.m_pRadMale && m_ui.m_pRadMale->GetCheck() ? 1u : 2u;
}

// The chosen value is the number stored as the label's window data, not its displayed text; a
// missing label gives 0.
std::int32_t DlgCharCreate::ValueOf(CHUDLabel* label) const {
    return label ? label->GetWindowData() : 0;
}

// City and province fall back to 1 when nothing is selected. Profession and province have one byte
// each in the record, so only the low byte survives: an id of 257 would go out as 1.
CharacterCreateRecord DlgCharCreate::MakeRecord(const std::string& nameUtf8) const {
    CharacterCreateRecord record;
    CHUDListItem* city = m_ui.m_pCmbCity ? m_ui.m_pCmbCity->GetSelectedItem() : nullptr;
    CHUDListItem* province = m_ui.m_pCmbProvince ? m_ui.m_pCmbProvince->GetSelectedItem() : nullptr;
    record.city = city ? static_cast<std::uint32_t>(city->GetData()) : 1u;
    record.hairColor = static_cast<std::uint32_t>(ValueOf(m_ui.m_pLblHairColor));
    record.hairStyle = static_cast<std::uint32_t>(ValueOf(m_ui.m_pLblHair));
    record.face = static_cast<std::uint32_t>(ValueOf(m_ui.m_pLblFace));
    record.sex = static_cast<std::uint8_t>(Sex());
    record.profession = static_cast<std::uint8_t>(ValueOf(m_ui.m_pLblRace) & 0xFF);
    record.province = province ? static_cast<std::uint8_t>(province->GetData() & 0xFF) : 1u;
    record.name = nameUtf8;
    return record;
}

// Checks the name, sends the request, then locks the inputs. Each early return gives 0 before
// anything is sent or disabled, so the player can correct the name and try again.
int DlgCharCreate::CreateChar() {
    CHUDEditBox* nameEdit = g_pDlgCharRotate ? g_pDlgCharRotate->GetNameEdit() : nullptr;
    if (!nameEdit) return 0;
    if (nameEdit->GetText().empty()) {
        HUDMessageBox(GetHUDString("IDS_DLG_CHARCREATE_INPUTCHARNAME"), CHUDString(), CHUDMessageBox::kOK);
        g_pDlgCharRotate->FocusNameEdit();
        return 0;
    }
    std::string name;
    WideToString(nameEdit->GetText(), name, true);
    // The limit counts UTF-8 bytes, not characters: eleven three-byte characters make 33 bytes and
    // pass, twelve make 36 and are refused.
    if (name.size() > kMaxNameBytes) {
        HUDMessageBox(GetHUDString("IDS_DLG_CHARCREATE_INVALIDCHARNAME"), CHUDString(), CHUDMessageBox::kOK);
        g_pDlgCharRotate->FocusNameEdit();
        return 0;
    }
    const auto bytes = MakeRecord(name).ToBytes();
    MessageWriterHolder message = NewGameMessage(kToServer, kMsgCreateRequest);
    if (!message) return 0;
    // The length is given in bits: 60 bytes make 480.
    message->PutData(bytes.data(), bytes.size() * 8);
    // The selected line's id follows the record as a separate 32-bit value, 0 when that dialog
    // does not exist.
    message->PutBits(static_cast<std::uint32_t>(g_pIntroAndThreadDlg ? g_pIntroAndThreadDlg->GetSelectedLineId() : 0),
                     32);
    SendToServer(message, 0);
    // A box without buttons that stays until the answer (or hiding the dialog) closes it; the choices, the
    // name and the create button wait with it.
    CloseWaitingBox();
    waiting_ = TZorMessageBox_Show(this, CHUDString(), GetHUDString("IDS_DLG_CHARCREATE_CREATEING"), nullptr);
    EnableChoices(0);
    return 1;
}

// Reaches into the rotate dialog for its create button and name box alone, so its other controls
// keep their state during the wait. Each pointer is checked because that dialog may be absent or
// its controls not yet bound.
void DlgCharCreate::EnableChoices(int flag) {
    if (DlgCharRotate* rotate = g_pDlgCharRotate) {
        if (rotate->GetCreateButton()) rotate->GetCreateButton()->Enable(flag);
        if (rotate->GetNameEdit()) rotate->GetNameEdit()->Enable(flag);
    }
    Enable(flag);
}

int DlgCharCreate::OnCreateFailed(std::uint32_t messageId, engine::MessageReader* reader) {
    if (!reader) return 1;
    // The code has to be read before the cut-message check, which looks at the state the reader is
    // in after the read.
    const auto code = static_cast<std::int32_t>(reader->TakeBits(32));
    // The waiting box stays until a whole answer comes.
    if (RefuseCutMessage(*reader, messageId, "DlgCharCreate")) return 1;
    CloseWaitingBox();
    // A code without a text key shows no message, but the inputs are still enabled again and the
    // name gets the focus for another try.
    if (const char* key = LoginTexts::CreateFailure(code))
        HUDMessageBox(GetHUDString(key), CHUDString(), CHUDMessageBox::kOK);
    EnableChoices(1);
    if (g_pDlgCharRotate) g_pDlgCharRotate->FocusNameEdit();
    return 1;
}

// Sends five 32-bit values, 20 bytes in all: profession, sex, face, hair style, hair colour. This
// order differs from the creation record's, and the name, province and city are left out because
// the preview does not carry them. The two preview requests differ in their message id alone.
void DlgCharCreate::SendPreview(std::uint32_t messageId) {
    MessageWriterHolder message = NewGameMessage(kToServer, messageId);
    if (!message) return;
    message->PutBits(static_cast<std::uint32_t>(ValueOf(m_ui.m_pLblRace)), 32);
    message->PutBits(Sex(), 32);
    message->PutBits(static_cast<std::uint32_t>(ValueOf(m_ui.m_pLblFace)), 32);
    message->PutBits(static_cast<std::uint32_t>(ValueOf(m_ui.m_pLblHair)), 32);
    message->PutBits(static_cast<std::uint32_t>(ValueOf(m_ui.m_pLblHairColor)), 32);
    SendToServer(message, 0);
}

int CreateCharImpl() {
    return g_pDlgCharCreate ? g_pDlgCharCreate->CreateChar() : 0;
}

// Provinces come first, since the selected one decides which cities are listed. With no province
// to select, the city list is left as it was.
void ResetProvinceAndCityImpl() {
    if (!g_pDlgCharCreate) return;
    if (CHUDListItem* province = g_pDlgCharCreate->FillProvinces()) g_pDlgCharCreate->FillCities(province->GetData());
}

void ResetPlayerStyleImpl() {
    if (g_pDlgCharCreate) g_pDlgCharCreate->SendPreview(kMsgPreview);
}

void ReflashPlayerImpl() {
    if (g_pDlgCharCreate) g_pDlgCharCreate->SendPreview(kMsgPreviewReflash);
}
