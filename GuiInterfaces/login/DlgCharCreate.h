// The character creation ("DlgChar_Create.xml"): sex, profession, face, hair style and colour (stepped by
// the layout's scripts), province and city of origin; asks the server for preview models and sends the
// creation request with the name typed in the rotate dialog.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "hudlib/HUDDialog.h"
#include "hudlib/HUDWindowRef.h"

class CHUDComboBox;
class CHUDLabel;
class CHUDListItem;
class CHUDRadioButton;
class TZorMessageBox;

namespace engine {
class MessageReader;
}

// The 60-byte record of INLMSG_CHARCREATE_REQUEST, little-endian.
struct CharacterCreateRecord {
    static constexpr std::size_t kSize = 60;
    static constexpr std::size_t kNameBytes = 36;
    std::uint32_t city = 1;
    std::uint32_t hairColor = 0;
    std::uint32_t hairStyle = 0;
    std::uint32_t face = 0;
    std::uint8_t sex = 1;
    std::uint8_t profession = 0;
    std::uint8_t province = 1;
    std::string name; // UTF-8, at most 35 bytes

    std::array<std::uint8_t, kSize> ToBytes() const;
};

class DlgCharCreate : public CHUDDialog {
public:
    static constexpr std::size_t kMaxNameBytes = 35;

    DlgCharCreate();
    ~DlgCharCreate() override;
    DlgCharCreate(const DlgCharCreate&) = delete;
    DlgCharCreate& operator=(const DlgCharCreate&) = delete;

    int OnInitDialog() override;
    void OnShow() override;
    void OnHide() override;

    // 1 when the creation request was sent.
    int CreateChar();
    // The province combo filled; the selected province item (null when there is none).
    CHUDListItem* FillProvinces();
    void FillCities(std::int32_t provinceId);
    void SendPreview(std::uint32_t messageId);
    int OnCreateFailed(std::uint32_t messageId, engine::MessageReader* reader);
    // The record of the current choices with that name.
    CharacterCreateRecord MakeRecord(const std::string& nameUtf8) const;

    CHUDComboBox* GetProvinceCombo() const { return m_ui.m_pCmbProvince; }
    CHUDComboBox* GetCityCombo() const { return m_ui.m_pCmbCity; }
    CHUDRadioButton* GetMaleRadio() const { return m_ui.m_pRadMale; }
    TZorMessageBox* GetWaitingBox() const;

private:
    void OnProvinceSelected(CHUDItemEventArgs* args);
    std::uint32_t Sex() const;
    std::int32_t ValueOf(CHUDLabel* label) const;
    void CloseWaitingBox();
    // The choices and the rotate dialog's name and create button, off while a creation request is open.
    void EnableChoices(int flag);

    struct UI {
        CHUDRadioButton* m_pRadMale = nullptr;
        CHUDLabel* m_pLblRace = nullptr;
        CHUDLabel* m_pLblFace = nullptr;
        CHUDLabel* m_pLblHair = nullptr;
        CHUDLabel* m_pLblHairColor = nullptr;
        CHUDComboBox* m_pCmbProvince = nullptr;
        CHUDComboBox* m_pCmbCity = nullptr;
    } m_ui;
    HUDWindowRef<TZorMessageBox> waiting_;
};

// Null while the dialog does not exist.
extern DlgCharCreate* g_pDlgCharCreate;

// The script functions of the creation screen.
int CreateCharImpl();
void ResetProvinceAndCityImpl();
void ResetPlayerStyleImpl();
void ReflashPlayerImpl();
