// One element of a rich paragraph: a position inside the paragraph, a size, a type id 1 to 11 and an input
// result. A composite element (a link, a format string, an item link) shows its text through parts, one
// character element each, which the paragraph places, draws and hit-tests one by one.
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDGeometry.h"
#include "hudlib/HUDMouseMsg.h"

class RichParagraph;
class RichDocument;

class RichElement {
public:
    enum Type : std::int32_t {
        kChar = 1,
        kLink = 2,
        kImage = 3,
        kIcon = 4,
        kSprite = 5,
        kItem = 6,
        kTimer = 7,
        kChatFace = 8,
        kFormatString = 9,
        kCheckBox = 10,
        kRadioButton = 11,
    };

    RichElement() = default;
    RichElement(const RichElement&) = delete;
    RichElement& operator=(const RichElement&) = delete;
    virtual ~RichElement() = default;

    virtual int GetPartCount() const { return 0; }
    virtual RichElement* GetPart(int index) const { return nullptr; }
    virtual std::wstring GetText() const = 0;
    // In half-width units: a unit above 256 counts 2.
    virtual int GetLength() const = 0;
    virtual std::string GetMarkup() const = 0;
    virtual void Draw(const HUD_POSITION& origin, const HUD_RECT& clip) = 0;
    virtual void OnLeftButtonDown(CHUDMouseMsg& msg) { inputResult_ = 0; }
    virtual void OnLeftButtonUp(CHUDMouseMsg& msg) { inputResult_ = 0; }
    virtual void OnMButtonDown(CHUDMouseMsg& msg) { inputResult_ = 0; }
    virtual void OnMButtonUp(CHUDMouseMsg& msg) { inputResult_ = 0; }
    virtual void OnRightButtonDown(CHUDMouseMsg& msg) { inputResult_ = 0; }
    virtual void OnRightButtonUp(CHUDMouseMsg& msg) { inputResult_ = 0; }
    virtual void OnLeftButtonDblClk(CHUDMouseMsg& msg) { inputResult_ = 0; }
    virtual void OnRightButtonDblClk(CHUDMouseMsg& msg) { inputResult_ = 0; }
    virtual void OnMouseMove(CHUDMouseMsg& msg) { inputResult_ = 0; }
    virtual void OnMouseEnter(CHUDMouseMsg& msg) {}
    virtual void OnMouseLeave() {}
    virtual int GetInputResult() const { return inputResult_; }
    virtual void SetAlpha(int alpha) {}

    std::int32_t GetTypeId() const { return typeId_; }
    const HUD_POSITION& GetPos() const { return pos_; }
    void SetPos(const HUD_POSITION& pos) { pos_ = pos; }
    const HUD_SIZE& GetSize() const { return size_; }
    void SetSize(const HUD_SIZE& size) { size_ = size; }
    RichParagraph* GetParagraph() const { return paragraph_; }
    std::int32_t GetUserValue() const { return userValue_; }
    void SetUserValue(std::int32_t value) { userValue_ = value; }

    // The length of a text in half-width units.
    static int TextLength(const std::wstring& text);

protected:
    // The document that holds the element's paragraph, or null.
    RichDocument* GetDocument() const;

    std::int32_t userValue_ = 0;
    HUD_POSITION pos_;
    HUD_SIZE size_;
    std::int32_t typeId_ = 0;
    RichParagraph* paragraph_ = nullptr;
    std::int32_t inputResult_ = 0;
};
