// The storage of the texel copies recorded draws keep (SoftwareFramebuffer::TexelsChanging), used again
// once the draws let go of them. A glyph page is copied each time a glyph is added to it while drawn text
// still reads it, several times in a frame of new text, and fresh storage for each copy costs more than
// the copy itself: new pages, each zeroed and mapped in by the system at its first write.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace host {

class TexelCopyPool : public std::enable_shared_from_this<TexelCopyPool> {
public:
    // The most storage kept for later copies; storage let go of beyond it is freed.
    static constexpr std::size_t kMaxKeptBytes = std::size_t(32) << 20;

    static std::shared_ptr<TexelCopyPool> Make() { return std::shared_ptr<TexelCopyPool>(new TexelCopyPool); }
    // The process's pool, which every framebuffer draws from: a framebuffer made anew (a new host in the
    // same process) finds the storage the last one let go of.
    static std::shared_ptr<TexelCopyPool> Shared();

    // A copy of `bytes` texels from `texels`. Its storage comes back to the pool when the last holder lets
    // go of it, or is freed if the pool is gone by then.
    std::shared_ptr<const std::vector<std::uint8_t>> Copy(const std::uint8_t* texels, std::size_t bytes);
    // The storage kept for later copies.
    std::size_t KeptBytes() const;

private:
    TexelCopyPool() = default;
    void Return(std::vector<std::uint8_t>* storage);

    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<std::vector<std::uint8_t>>> free_;
    std::size_t keptBytes_ = 0;
};

} // namespace host
