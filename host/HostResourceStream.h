// A resource file of the client folder read whole into memory.
#pragma once

#include <cstring>
#include <string>

#include "engine/LTTypes.h"

namespace host {

// Must be created with new, since Release deletes the object and the private destructor rules out
// other ways of ending it.
class HostResourceStream : public engine::ILTStream {
public:
    explicit HostResourceStream(std::string data) : data_(std::move(data)) {}
    engine::LTRESULT Read(void* out, std::uint32_t bytes) override {
        if (!out && bytes) return engine::LT_INVALIDPARAMS;
        // Read and SeekTo both keep pos_ within the data, so this subtraction cannot wrap.
        if (bytes > data_.size() - pos_) {
            // A short read delivers nothing and leaves the position: with 2 bytes left, asking for
            // 4 gives four zeros.
            std::memset(out, 0, bytes);
            return engine::LT_ERROR;
        }
        std::memcpy(out, data_.data() + pos_, bytes);
        pos_ += bytes;
        return engine::LT_OK;
    }
    engine::LTRESULT GetLen(std::uint32_t* length) override {
        if (!length) return engine::LT_INVALIDPARAMS;
        *length = std::uint32_t(data_.size());
        return engine::LT_OK;
    }
    engine::LTRESULT GetPos(std::uint32_t* position) override {
        if (!position) return engine::LT_INVALIDPARAMS;
        *position = std::uint32_t(pos_);
        return engine::LT_OK;
    }
    engine::LTRESULT SeekTo(std::uint32_t position) override {
        // The length itself is a valid position, meaning the end.
        if (position > data_.size()) return engine::LT_ERROR;
        pos_ = position;
        return engine::LT_OK;
    }
    void Release() override { delete this; }

private:
    ~HostResourceStream() override = default;
    std::string data_;
    std::size_t pos_ = 0;
};

} // namespace host
