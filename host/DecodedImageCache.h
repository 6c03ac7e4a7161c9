// Image files decoded once per process: a file read again (by a later host, or the same file reached
// through another hard link) gives the texels decoded before, shared, while its size and modification
// time stay the same. The hosts the tests make one after another each load the client's images, and
// decoding them again, into fresh storage, was a good part of every case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "host/ZeroedTexelAllocator.h"

namespace host {

class DecodedImageCache {
public:
    using TexelArray = std::vector<std::uint8_t, ZeroedTexelAllocator<std::uint8_t>>;
    // 32-bit texels, 0xAARRGGBB words, top row first, `width` * 4 bytes a row.
    struct Image {
        std::uint32_t width = 0, height = 0;
        std::shared_ptr<const TexelArray> texels;
    };
    // The most texel bytes kept; the images used longest ago go first.
    static constexpr std::size_t kMaxBytes = std::size_t(32) << 20;

    static DecodedImageCache& Shared();

    // What the file at `path` decoded to when it was last kept; false when it was not, or the file has
    // changed since (or cannot be read).
    bool Find(const std::string& path, Image& image);
    // Keeps what the file at `path` decoded to.
    void Keep(const std::string& path, const Image& image);
    std::size_t KeptBytes() const;
    void Clear();

private:
    // The file itself, whatever its name: device, inode, size and modification time.
    using Key = std::tuple<std::uint64_t, std::uint64_t, std::uint64_t, std::int64_t, std::int64_t>;
    static bool KeyOf(const std::string& path, Key& key);

    struct Entry {
        Image image;
        std::list<Key>::iterator use;
    };
    mutable std::mutex mutex_;
    std::map<Key, Entry> entries_;
    std::list<Key> uses_; // the latest use first
    std::size_t bytes_ = 0;
};

} // namespace host
