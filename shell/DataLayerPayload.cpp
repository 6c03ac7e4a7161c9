/*
 * Shifts positions between a message and the view of it that starts at base_, and balances the
 * reference taken on a kept message; Bind must come before positions are used.
 */
#include "shell/DataLayerPayload.h"

#include <limits>

void DataLayerPayload::Bind(engine::MessageReader* message, std::size_t base) {
    Unbind();
    message_ = message;
    base_ = base;
}

void DataLayerPayload::Unbind() {
    if (message_ && ownsMessage_) message_->Release();
    message_ = nullptr;
    ownsMessage_ = false;
    base_ = 0;
}

void DataLayerPayload::KeepMessage() {
    // A second call takes no further reference, because Unbind gives back just one.
    if (!message_ || ownsMessage_) return;
    message_->AddRef();
    ownsMessage_ = true;
}

void DataLayerPayload::Release() {
    if (--refs_ == 0) delete this;
}

void DataLayerPayload::Seek(std::size_t bitPos) {
    // A position past any message reads zeros, as on the message itself.
    const std::size_t limit = std::numeric_limits<std::size_t>::max() - base_;
    message_->Seek(base_ + (bitPos < limit ? bitPos : limit));
}

std::size_t DataLayerPayload::Tell() const {
    const std::size_t at = message_->Tell();
    return at > base_ ? at - base_ : 0;
}

std::size_t DataLayerPayload::BitSize() const {
    const std::size_t size = message_->BitSize();
    return size > base_ ? size - base_ : 0;
}

engine::MessageReader* DataLayerPayload::SubReader(std::size_t bitPos) {
    const std::size_t limit = std::numeric_limits<std::size_t>::max() - base_;
    return message_->SubReader(base_ + (bitPos < limit ? bitPos : limit));
}
