/*
 * Loads the updater's settings in one pass over bytes held in memory: a reader walks them with a
 * single position, deciphers each text as it meets it and remembers when the bytes ran out. Load
 * gathers everything in locals and moves it into the members only at the end, so a refused file
 * leaves the earlier values whole. The accessors then serve those members without going back to
 * the file.
 */
#include "services/update/LiveUpdateConfig.h"

#include <cstdint>

#include "platform/Encoding.h"
#include "platform/Log.h"
#include "platform/PathResolver.h"
#include "platform/SystemSinks.h"
#include "services/crypto/Rc4.h"
#include "services/crypto/CipherKeys.h"

namespace {

// Reads the file's fields in order; a read past the end delivers nothing and marks the reader cut.
class FieldReader {
public:
    explicit FieldReader(const std::string& bytes) : bytes_(bytes) {}

    bool ReadU32(std::uint32_t& value) {
        value = 0;
        // pos_ never passes the size, so this unsigned subtraction cannot wrap; the length check
        // in ReadText relies on the same rule.
        if (bytes_.size() - pos_ < 4) return Cut();
        // Lowest byte first: 10 02 00 00 in hex gives 0x210, that is 528. The cast to unsigned
        // char keeps bytes above 0x7F from being sign-extended.
        for (int i = 0; i < 4; ++i) value |= std::uint32_t{static_cast<unsigned char>(bytes_[pos_ + i])} << (8 * i);
        pos_ += 4;
        return true;
    }

    enum class Text { Ok, Cut, TooLong };

    // An enciphered text: u32 length, then that many bytes. A text cut by the end of the file is empty.
    Text ReadText(std::string& text) {
        text.clear();
        std::uint32_t length = 0;
        if (!ReadU32(length)) return Text::Cut;
        // This leaves the reader just after the length and not marked as cut, so the caller must
        // stop reading here.
        if (length > LiveUpdateConfig::kMaxTextLength) return Text::TooLong;
        if (bytes_.size() - pos_ < length) {
            Cut();
            return Text::Cut;
        }
        std::string plain = bytes_.substr(pos_, length);
        pos_ += length;
        Rc4CryptWithKeyText(CipherKeys::UpdateConfigKeyText(), &plain[0], plain.size());
        // The text ends at its first zero byte, as a terminated text would.
        text = plain.substr(0, plain.find('\0'));
        return Text::Ok;
    }

    bool IsCut() const { return cut_; }

private:
    // Jumping to the end leaves no bytes for a later ReadU32, so after one cut the following texts
    // come out empty too.
    bool Cut() {
        cut_ = true;
        pos_ = bytes_.size();
        return false;
    }

    const std::string& bytes_;
    std::size_t pos_ = 0;
    bool cut_ = false;
};

} // namespace

LiveUpdateConfig::LiveUpdateConfig() {
    // These defaults last only until a Load succeeds: it replaces all seven texts, so one missing
    // from a short file becomes empty instead.
    texts_[0] = "0.00.00";
    texts_[2] = "1";
}

const std::string& LiveUpdateConfig::Text(std::size_t number) const {
    static const std::string kEmpty;
    return number >= 1 && number <= kTextCount ? texts_[number - 1] : kEmpty;
}

bool LiveUpdateConfig::Load(const std::string& folder) {
    const std::string name = folder.empty() ? std::string("LiveUpdateConfig.sys") : folder + "\\LiveUpdateConfig.sys";
    std::string bytes;
    if (!platform::ReadWholeFile(name, bytes)) {
        platform::ShowMessageBox(platform::Utf8ToGbk("无法打开配置文件"), platform::Utf8ToGbk("错误"), 0);
        return false;
    }
    FieldReader reader(bytes);
    std::string texts[kTextCount];
    std::vector<std::pair<std::string, std::string>> pairs;
    bool tooLong = false;
    for (std::size_t i = 0; i < kTextCount && !tooLong; ++i) {
        tooLong = reader.ReadText(texts[i]) == FieldReader::Text::TooLong;
    }
    std::uint32_t count = 0;
    if (!tooLong) reader.ReadU32(count);
    // The count is taken from the file as it stands. A pair needs at least 8 bytes for its two
    // lengths, so a huge count ends at the cut.
    for (std::uint32_t i = 0; i < count && !tooLong && !reader.IsCut(); ++i) {
        std::pair<std::string, std::string> pair;
        tooLong = reader.ReadText(pair.first) == FieldReader::Text::TooLong ||
                  reader.ReadText(pair.second) == FieldReader::Text::TooLong;
        if (!tooLong && !reader.IsCut()) pairs.push_back(std::move(pair));
    }
    if (tooLong) {
        platform::LogLine("LiveUpdateConfig: refused " + name + " (a text is longer than 512 bytes)");
        return false;
    }
    if (reader.IsCut())
        platform::LogLine("LiveUpdateConfig: " + name + " ends early; the texts after the end are empty");
    for (std::size_t i = 0; i < kTextCount; ++i) {
        texts_[i] = std::move(texts[i]);
    }
    pairs_ = std::move(pairs);
    return true;
}
