// The controls shared by the character selection and creation screens ("DlgChar_Rotate.xml"): two
// buttons that turn the 3-D preview while held, the new character's name, the create button and the
// enter-world button.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEditBox;

class DlgCharRotate : public CHUDDialog {
public:
    static constexpr float kStartSpeed = 1.0f;
    static constexpr float kAcceleration = 8.0f;
    static constexpr float kMaxSpeed = 6.0f;

    DlgCharRotate();
    ~DlgCharRotate() override;
    DlgCharRotate(const DlgCharRotate&) = delete;
    DlgCharRotate& operator=(const DlgCharRotate&) = delete;

    int OnInitDialog() override;
    void Update() override;

    // One turning step at the engine time `now` (seconds); nothing while neither button is held.
    void RotationStep(float now);
    void StartRotation();
    // The same at the engine time `now` (seconds).
    void StartRotation(float now);
    void ResetRotation();
    void EnterWorld();
    void FocusNameEdit();
    // Shown under the selection: the enter-world button instead of the name and the create button.
    void ShowForSelection();

    float GetYaw() const { return yaw_; }
    float GetSpeed() const { return speed_; }
    CHUDButton* GetRotateLeftButton() const { return m_ui.m_pBtnRotateLeft; }
    CHUDButton* GetRotateRightButton() const { return m_ui.m_pBtnRotateRight; }
    CHUDButton* GetCreateButton() const { return m_ui.m_pBtnCreateChar; }
    CHUDButton* GetEnterWorldButton() const { return m_ui.m_pBtnEnterWorld; }
    CHUDEditBox* GetNameEdit() const { return m_ui.m_pEdtCharName; }

    // Tests hold the buttons without a mouse.
    void SetHeldForTest(bool left, bool right) {
        heldLeftForTest_ = left;
        heldRightForTest_ = right;
    }

private:
    void OnRotatePressed(CHUDEventArgs*);
    void OnEnterWorldClick(CHUDEventArgs*);
    void OnLineFullOk(class TZorMessageBox*);
    bool LeftHeld() const;
    bool RightHeld() const;
    void ApplyRotation();

    struct UI {
        CHUDButton* m_pBtnRotateLeft = nullptr;
        CHUDButton* m_pBtnRotateRight = nullptr;
        CHUDButton* m_pBtnCreateChar = nullptr;
        CHUDButton* m_pBtnEnterWorld = nullptr;
        CHUDEditBox* m_pEdtCharName = nullptr;
    } m_ui;
    float pitch_ = 0;
    float yaw_ = 0;
    float roll_ = 0;
    float lastTime_ = 0;
    float speed_ = kStartSpeed;
    bool heldLeftForTest_ = false;
    bool heldRightForTest_ = false;
};

// Null while the dialog does not exist.
extern DlgCharRotate* g_pDlgCharRotate;

// The script function "ResetPlayerRotation": the preview back to the identity rotation.
void ResetPlayerRotationImpl();
