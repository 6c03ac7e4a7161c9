// The payload of a game message as the bus hands it to a handler: the message's own reader seen from the
// payload's first bit, so that bit 0 is the payload's start, without copying or allocating per delivery.
// Reads, seeks and the overrun mark go to the message's reader. The bus keeps one per delivery depth and
// binds it to each message, which its caller holds for the delivery; a handler that takes a reference of
// its own keeps the payload alive, and the bus then has it keep the message too (KeepMessage).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/LTMessage.h"

class DataLayerPayload : public engine::MessageReader {
public:
    DataLayerPayload() = default;

    // Shows `message` from bit `base` on; the message is borrowed until KeepMessage.
    void Bind(engine::MessageReader* message, std::size_t base);
    void Unbind();
    // Takes a reference on the bound message, held until Unbind or the end: for a payload a handler kept
    // beyond the delivery.
    void KeepMessage();
    // More than the bus's own reference: a handler kept it.
    bool IsShared() const { return refs_ > 1; }

    void AddRef() override { ++refs_; }
    void Release() override;

    std::uint32_t TakeBits(unsigned bits) override { return message_->TakeBits(bits); }
    std::uint64_t TakeBits64(unsigned bits = 64) override { return message_->TakeBits64(bits); }
    void TakeData(void* out, std::size_t bits) override { message_->TakeData(out, bits); }
    std::size_t TakeText(char* out, std::size_t maxBytes) override { return message_->TakeText(out, maxBytes); }
    std::string TakeString() override { return message_->TakeString(); }
    engine::HOBJECT TakeObject() override { return message_->TakeObject(); }
    engine::HSTRING TakeEngineString() override { return message_->TakeEngineString(); }

    void Seek(std::size_t bitPos) override;
    std::size_t Tell() const override;
    std::size_t BitSize() const override;
    bool AtEnd() const override { return message_->AtEnd(); }
    bool Overrun() const override { return message_->Overrun(); }
    engine::MessageReader* SubReader(std::size_t bitPos) override;

private:
    ~DataLayerPayload() override { Unbind(); }

    int refs_ = 1;
    engine::MessageReader* message_ = nullptr;
    bool ownsMessage_ = false;
    std::size_t base_ = 0;
};
