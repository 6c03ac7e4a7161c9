// One subscription to the game message bus: a target object and the member callback the bus calls
// with the message id and a reader standing at the first bit of the payload. Allocated by the
// subscriber and owned by the bus from the moment it is handed to DataLayer::Subscribe.
#pragma once

#include <cstdint>

namespace engine {
class MessageReader;
}

class DataLayerMessageHandler {
public:
    explicit DataLayerMessageHandler(void* target) : target_(target) {}
    virtual ~DataLayerMessageHandler() = default;
    DataLayerMessageHandler(const DataLayerMessageHandler&) = delete;
    DataLayerMessageHandler& operator=(const DataLayerMessageHandler&) = delete;

    // The callback's answer; 0 when the target or the callback is null.
    int Invoke(std::uint32_t messageId, engine::MessageReader* reader) {
        if (!target_) return 0;
        return Call(messageId, reader);
    }
    void* GetTarget() const { return target_; }
    void Detach() { target_ = nullptr; }
    // Set by the bus for a handler that runs after every other handler of its id.
    void SetComesLast() { comesLast_ = true; }
    bool ComesLast() const { return comesLast_; }

    // Not used by the bus; kept for subscribers that build the record themselves.
    std::int32_t reserved = -1;

protected:
    virtual int Call(std::uint32_t messageId, engine::MessageReader* reader) = 0;

private:
    void* target_;
    bool comesLast_ = false;
};

// A handler calling a member function of T.
template <class T>
class DataLayerMemberHandler : public DataLayerMessageHandler {
public:
    using Callback = int (T::*)(std::uint32_t messageId, engine::MessageReader* reader);
    DataLayerMemberHandler(T* target, Callback callback) : DataLayerMessageHandler(target), callback_(callback) {}

protected:
    int Call(std::uint32_t messageId, engine::MessageReader* reader) override {
        if (!callback_) return 0;
        return (static_cast<T*>(GetTarget())->*callback_)(messageId, reader);
    }

private:
    Callback callback_;
};

template <class T>
DataLayerMessageHandler* NewDataLayerMessageHandler(T* target,
                                                    int (T::*callback)(std::uint32_t, engine::MessageReader*)) {
    return new DataLayerMemberHandler<T>(target, callback);
}
