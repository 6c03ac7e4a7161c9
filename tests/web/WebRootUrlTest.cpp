/*
 * Checks how a web address is built from a root that arrives by message, and how query values are
 * percent-encoded. The root travels from the stub reader through the intake into the spec, where
 * WebRootUrl finds it.
 */
#include <gtest/gtest.h>

#include <string>

#include "datalayer/CSaleAgentSpec.h"
#include "datalayer/DataIntake.h"
#include "datalayer/GameMessageIds.h"
#include "engine/LTMessage.h"
#include "services/web/WebRootUrl.h"

namespace {

// A reader whose only content is one text.
class TextReader : public engine::MessageReader {
public:
    explicit TextReader(std::string text) : text_(std::move(text)) {}
    ~TextReader() override = default;
    void AddRef() override {}
    void Release() override {}
    std::uint32_t TakeBits(unsigned) override { return 0; }
    std::uint64_t TakeBits64(unsigned) override { return 0; }
    void TakeData(void*, std::size_t) override {}
    std::size_t TakeText(char*, std::size_t) override { return 0; }
    // Returns the whole text on each call and moves no position, so repeated reads see the same
    // root.
    std::string TakeString() override { return text_; }
    engine::HOBJECT TakeObject() override { return engine::HOBJECT{}; }
    engine::HSTRING TakeEngineString() override { return engine::HSTRING{}; }
    void Seek(std::size_t) override {}
    std::size_t Tell() const override { return 0; }
    std::size_t BitSize() const override { return 0; }
    bool AtEnd() const override { return true; }
    bool Overrun() const override { return false; }
    engine::MessageReader* SubReader(std::size_t) override { return nullptr; }

private:
    std::string text_;
};

TEST(WebRootUrl, AppendsThePathToTheAnnouncedRoot) {
    EXPECT_EQ(WebRootUrl(nullptr, "/rows.php"), "");
    CSaleAgentSpec spec;
    EXPECT_EQ(WebRootUrl(&spec, "/rows.php"), "") << "no root yet: no fetch";

    datalayer::DataIntake intake;
    // Must precede Apply, which gets only the id and the reader, not the spec.
    spec.RegisterIntake(intake);
    TextReader announce("http://web.example/game");
    intake.Apply(datalayer::msg::kNotifyUrl, announce);
    // The root has no trailing slash and the path brings its own; the query's ?, = and & stay
    // unescaped.
    EXPECT_EQ(WebRootUrl(&spec, "/guilddataquery.php?p=1&s=2"), "http://web.example/game/guilddataquery.php?p=1&s=2");
}

TEST(WebRootUrl, EncodesQueryValues) {
    // Encoding works per byte with uppercase hex: a space (0x20) becomes %20, and bytes above 0x7F
    // must not be sign-extended, so 0xC4 gives %C4.
    const std::pair<std::string, std::string> cases[] = {
        {"abc-XYZ_0.9~", "abc-XYZ_0.9~"},
        {"a b&c=d/e?f#", "a%20b%26c%3Dd%2Fe%3Ff%23"},
        {"\xC4\xE3", "%C4%E3"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(EncodeQueryValue(c.first), c.second);
}

} // namespace
