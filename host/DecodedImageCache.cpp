/*
 * Keeps decoded images under the identity of their file, up to a total of texel bytes. Find and
 * Keep both stat the path, so a changed file gets a new key and misses its old entry, which stays
 * until eviction or Clear. The mutex guards the map, the use list and the byte total together.
 */
#include "host/DecodedImageCache.h"

#include <sys/stat.h>

namespace host {

DecodedImageCache& DecodedImageCache::Shared() {
    static DecodedImageCache cache;
    return cache;
}

bool DecodedImageCache::KeyOf(const std::string& path, Key& key) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    key = Key(std::uint64_t(st.st_dev), std::uint64_t(st.st_ino), std::uint64_t(st.st_size),
              std::int64_t(st.st_mtim.tv_sec), std::int64_t(st.st_mtim.tv_nsec));
    return true;
}

bool DecodedImageCache::Find(const std::string& path, Image& image) {
    Key key;
    if (!KeyOf(path, key)) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = entries_.find(key);
    if (it == entries_.end()) return false;
    // Splicing moves the node without invalidating the iterator the entry holds.
    uses_.splice(uses_.begin(), uses_, it->second.use);
    image = it->second.image;
    return true;
}

void DecodedImageCache::Keep(const std::string& path, const Image& image) {
    Key key;
    if (!image.texels || !KeyOf(path, key)) return;
    const std::size_t bytes = image.texels->size();
    // An image over the whole limit is refused, or it would push out all others and still not fit.
    if (bytes > kMaxBytes) return;
    std::lock_guard<std::mutex> lock(mutex_);
    if (entries_.count(key)) return;
    while (bytes_ + bytes > kMaxBytes && !uses_.empty()) {
        const auto oldest = entries_.find(uses_.back());
        // Subtract before erasing, while the entry still has its texels.
        bytes_ -= oldest->second.image.texels->size();
        entries_.erase(oldest);
        uses_.pop_back();
    }
    uses_.push_front(key);
    entries_.emplace(key, Entry{image, uses_.begin()});
    bytes_ += bytes;
}

std::size_t DecodedImageCache::KeptBytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return bytes_;
}

void DecodedImageCache::Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.clear();
    uses_.clear();
    bytes_ = 0;
}

} // namespace host
