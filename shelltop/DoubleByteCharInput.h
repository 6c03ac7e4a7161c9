// Typed characters of the main window on their way to the HUD. Bytes of the system code page
// arrive one message each: a byte above 126 is held as the lead byte of a double-byte character and
// joined with the next byte into one wide character. Control characters other than backspace, Enter
// and Escape are dropped. A value above 255 is already a whole character and passes as it is.
#pragma once

#include <cstdint>

class DoubleByteCharInput {
public:
    // One character message; always 1.
    int HandleChar(std::uint32_t character);
    bool IsLeadPending() const { return leadPending_; }

private:
    void PassOn(std::uint16_t character, bool modal);

    bool leadPending_ = false;
    std::uint8_t leadByte_ = 0;
};

DoubleByteCharInput& DoubleByteCharInput_Instance();
// The main window's character message.
int HandleCharInput(std::uint32_t character);
