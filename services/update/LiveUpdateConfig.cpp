#include "services/update/LiveUpdateConfig.h"

#include <cstdint>
#include <fstream>

#include "platform/Encoding.h"
#include "platform/Log.h"
#include "platform/PathResolver.h"
#include "platform/SystemSinks.h"
#include "services/crypto/Rc4.h"
#include "services/crypto/CipherKeys.h"

namespace {

bool ReadU32(std::istream& in, std::uint32_t& value) {
    unsigned char b[4];
    if (!in.read(reinterpret_cast<char*>(b), sizeof(b))) {
        return false;
    }
    value =
        std::uint32_t{b[0]} | (std::uint32_t{b[1]} << 8) | (std::uint32_t{b[2]} << 16) | (std::uint32_t{b[3]} << 24);
    return true;
}

enum class TextRead { Ok, Truncated, TooLong };

TextRead ReadText(std::istream& in, std::string& text) {
    std::uint32_t length = 0;
    if (!ReadU32(in, length)) {
        return TextRead::Truncated;
    }
    if (length > LiveUpdateConfig::kMaxTextLength) {
        return TextRead::TooLong;
    }
    std::string bytes(length, '\0');
    if (length > 0 && !in.read(&bytes[0], length)) {
        return TextRead::Truncated;
    }
    Rc4CryptWithKeyText(CipherKeys::UpdateConfigKeyText(), &bytes[0], bytes.size());
    // The text ends at its first zero byte, as a terminated text would.
    const std::size_t end = bytes.find('\0');
    text = end == std::string::npos ? bytes : bytes.substr(0, end);
    return TextRead::Ok;
}

} // namespace

LiveUpdateConfig::LiveUpdateConfig() {
    texts_[0] = "0.00.00";
    texts_[2] = "1";
}

const std::string& LiveUpdateConfig::Text(std::size_t number) const {
    static const std::string kEmpty;
    return number >= 1 && number <= kTextCount ? texts_[number - 1] : kEmpty;
}

bool LiveUpdateConfig::Load(const std::string& folder) {
    const std::string name = folder.empty() ? std::string("LiveUpdateConfig.sys") : folder + "\\LiveUpdateConfig.sys";
    std::ifstream in(platform::PathResolver::Instance().Resolve(name), std::ios::binary);
    if (!in.is_open()) {
        platform::ShowMessageBox(platform::Utf8ToGbk("无法打开配置文件"), platform::Utf8ToGbk("错误"), 0);
        return false;
    }
    std::string texts[kTextCount];
    std::vector<std::pair<std::string, std::string>> pairs;
    TextRead status = TextRead::Ok;
    for (std::size_t i = 0; i < kTextCount && status == TextRead::Ok; ++i) {
        status = ReadText(in, texts[i]);
    }
    std::uint32_t count = 0;
    if (status == TextRead::Ok && !ReadU32(in, count)) {
        status = TextRead::Truncated;
    }
    for (std::uint32_t i = 0; i < count && status == TextRead::Ok; ++i) {
        std::pair<std::string, std::string> pair;
        status = ReadText(in, pair.first);
        if (status == TextRead::Ok) {
            status = ReadText(in, pair.second);
        }
        if (status == TextRead::Ok) {
            pairs.push_back(std::move(pair));
        }
    }
    if (status != TextRead::Ok) {
        platform::LogLine(
            std::string("LiveUpdateConfig: refused ") + name +
            (status == TextRead::TooLong ? " (a text is longer than 512 bytes)" : " (the file ends early)"));
        return false;
    }
    for (std::size_t i = 0; i < kTextCount; ++i) {
        texts_[i] = std::move(texts[i]);
    }
    pairs_ = std::move(pairs);
    return true;
}
