// The one-line text entry of the HUD: caret, mouse and keyboard selection, clipboard, input-method
// switching on focus, a weighted length limit, a read-only mode, a character filter event and a password
// mode in which the typed password is held only enciphered. Positions, the selection and the caret are
// character indices into the box's wide text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "hudlib/HUDCaret.h"
#include "hudlib/HUDSplitRender.h"
#include "hudlib/HUDString.h"
#include "hudlib/HUDWindow.h"

class CHUDTextBlock;

class CHUDEditBox : public CHUDWindow {
public:
    static constexpr int kTypeId = 10;
    static constexpr std::size_t kCipherSize = 36;    // a 4-byte length and two AES blocks
    static constexpr std::size_t kPasswordBytes = 32; // the plaintext of the frame
    // Text format bits ("TextAlign").
    static constexpr std::uint32_t kAlignCenter = 0x100;
    static constexpr std::uint32_t kAlignRight = 0x200;
    static constexpr std::uint32_t kAlignMiddle = 0x800;
    static constexpr std::uint32_t kAlignBottom = 0x1000;

    // One end of the selection: a character index and its pixel point relative to the text origin.
    struct SelectionEnd {
        int index = 0;
        HUD_POSITION point;
    };

    CHUDEditBox(CHUDWindow* parent, int id, const HUD_RECT& rect);
    CHUDEditBox(int typeId, CHUDWindow* parent, int id, const HUD_RECT& rect);
    ~CHUDEditBox() override;

    void SetColorStyle(const CHUDColorStyle* style) override;
    void SetFontStyle(const CHUDFontStyle* style) override;
    void SetFocus(int flag) override;
    void OnLeftButtonDown(CHUDMouseMsg& msg) override;
    void OnLeftButtonUp(CHUDMouseMsg& msg) override;
    void OnLeftButtonDblClk(CHUDMouseMsg& msg) override;
    void OnMouseMove(CHUDMouseMsg& msg) override;
    void OnKeyDown(CHUDKeyMsg& msg) override;
    void OnChar(CHUDKeyMsg& msg) override;
    void Draw(const CHUDDrawContext& context) override;

    // Replaces the text, shows it and puts the caret at the end; 0 without a text block.
    virtual int SetText(const CHUDString& text);
    // The UTF-8 form.
    virtual int SetText(const char* utf8);
    // Pushes the text to the text block.
    virtual void ShowText(const wchar_t* text, int length);
    // Clipboard: 1 when something was copied, cut or pasted.
    virtual int Copy();
    virtual int Cut();
    virtual int Paste();

    const CHUDString& GetText() const { return text_; }
    int SelectAll();
    // 1 and the characters between the two selection ends when the selection is not empty.
    int GetSelectedText(CHUDString& out) const;
    // The plain password (bytes up to the first blank); empty unless in password mode with a text.
    std::string GetPassword() const;
    // The 36 bytes of the password frame as they are held.
    void GetPasswordCipher(std::uint8_t out[kCipherSize]) const;
    // In password mode with an empty text, the frame goes back to 36 blanks.
    void ClearPasswordIfEmpty();

    void SetLengthLimit(int limit) { Change(lengthLimit_, limit); }
    int GetLengthLimit() const { return lengthLimit_; }
    void SetReadOnly(int flag) { Change(readOnly_, flag ? 1 : 0); }
    bool IsReadOnly() const { return readOnly_ != 0; }
    void SetTextFormat(std::uint32_t flags);
    std::uint32_t GetTextFormat() const { return textFormat_; }

    int GetCaretIndex() const { return caretIndex_; }
    const SelectionEnd& GetSelAnchor() const { return selAnchor_; }
    const SelectionEnd& GetSelActive() const { return selActive_; }
    const HUD_POSITION& GetScroll() const { return scroll_; }
    const CHUDCaret& GetCaret() const { return caret_; }
    CHUDTextBlock* GetTextBlock() const { return textBlock_; }
    // The text area: the background's centre piece at the window's size, relative to the window.
    HUD_RECT GetTextArea();

    // Characters with codes above 256 count 2, all others 1.
    static int WeightedLength(const CHUDString& text);

    // Set by the owning dialog right after creating the box.
    std::int32_t passwordMode = 0;

protected:
    // The full character handler: Backspace, Enter, Escape, or an insertion.
    void HandleChar(std::uint16_t code);
    // Deletes a non-empty selection; true when something was deleted.
    bool DeleteSelection();

private:
    // Inserts one character (filter event, selection, limits, password); true when it was inserted.
    bool InsertChar(std::uint16_t code);
    // Removes `count` characters at `index` from the text (and the password); shows the text.
    void EraseText(int index, int count);
    int XOfIndex(int index);
    // The index of the character boundary nearest to x.
    int IndexOfX(int x);
    void PlaceCaret(int index);
    void Collapse();
    void UpdateScroll();
    void FireTextChanged();
    bool PasswordInsert(int position, std::uint16_t code);
    void PasswordErase(int position, int count);
    std::string DecipherPassword() const; // the 32 plaintext bytes (blanks when unreadable)
    void EncipherPassword(const std::string& plain);
    void ResetCipher();

    CHUDTextBlock* textBlock_ = nullptr;
    std::int32_t lengthLimit_ = -1;
    CHUDString text_;
    SelectionEnd selAnchor_;
    SelectionEnd selActive_;
    std::int32_t caretIndex_ = 0;
    HUD_POSITION scroll_;
    CHUDSplitRender background_;
    std::uint32_t textFormat_ = 0;
    CHUDCaret caret_;
    std::int32_t readOnly_ = 0;
    std::uint8_t passwordCipher_[kCipherSize];
};
