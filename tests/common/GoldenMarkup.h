// Golden files for tooltip markup: each case's markup is compared with <area>/golden/<name>.txt, one
// paragraph a line so that a changed line shows as one line of the diff, and laid out as a rich document
// 200 wide without losing a paragraph. ZOR_UPDATE_GOLDENS=1 rewrites the files instead of comparing.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game/richtext/RichDocument.h"
#include "game/richtext/RichMarkup.h"

namespace goldentest {

struct GoldenCase {
    const char* name;
    std::function<std::string()> build;
};

// One paragraph a line.
inline std::string Readable(const std::string& markup) {
    std::string out = markup;
    for (std::size_t at = 0; (at = out.find("</Paragraph>", at)) != std::string::npos;) {
        at += 12;
        out.insert(at, "\n");
    }
    return out;
}

inline std::size_t CountOf(const std::string& text, const std::string& piece) {
    std::size_t n = 0;
    for (std::size_t at = 0; (at = text.find(piece, at)) != std::string::npos; at += piece.size()) ++n;
    return n;
}

enum class Layout { kChecked, kSkipped };

// Checks every case against tests/<area>/golden/<name>.txt; with Layout::kChecked each markup must also
// lay out whole as a rich document 200 wide.
inline void CheckGoldens(const std::string& area, const std::vector<GoldenCase>& cases,
                         Layout layout = Layout::kChecked) {
    const bool update = std::getenv("ZOR_UPDATE_GOLDENS") != nullptr;
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string markup = c.build();
        ASSERT_FALSE(markup.empty());
        const std::string path = std::string(ZOR_SOURCE_DIR) + "/tests/" + area + "/golden/" + c.name + ".txt";
        const std::string text = Readable(markup);
        if (update) {
            std::ofstream(path, std::ios::binary) << text;
        } else {
            std::ifstream in(path, std::ios::binary);
            ASSERT_TRUE(in) << "no golden file";
            std::stringstream golden;
            golden << in.rdbuf();
            EXPECT_EQ(text, golden.str());
        }
        if (layout == Layout::kSkipped) continue;
        RichDocument doc(nullptr, 1, HUD_RECT(0, 0, 200, 0));
        ASSERT_EQ(doc.AppendMarkup(RichMarkup_Open(1) + markup + RichMarkup_Close(1)), 1);
        EXPECT_EQ(doc.GetParagraphs().size(), CountOf(markup, "<Paragraph>")) << "a paragraph was rejected";
    }
}

// The markup of a hint object's text.
template <class Hint>
std::string TextOf(Hint& hint) {
    std::string out;
    return *hint.GetText(&out);
}

} // namespace goldentest
