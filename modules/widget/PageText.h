// The readable text of a web page for the browser content module: its headings, paragraphs, list items
// and line breaks, tags stripped, the common character references decoded, the contents of scripts,
// styles and the title left out. Nothing on the page runs. The page is read as UTF-8 (a byte that is no
// part of a valid sequence reads as U+FFFD); at most kMaxBytes of it are read, and at most kMaxBlocks
// blocks of at most kMaxBlockChars characters each are kept.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class PageText {
public:
    static constexpr std::size_t kMaxBytes = 512 * 1024;
    static constexpr std::size_t kMaxBlocks = 2000;
    static constexpr std::size_t kMaxBlockChars = 4000;

    // One block of the page, drawn from a line of its own. Its text holds no control character but the
    // line feeds of its line breaks, and neither begins nor ends with a space or a line feed.
    struct Block {
        enum Kind { kParagraph, kHeading, kListItem };
        Kind kind = kParagraph;
        std::wstring text;
    };

    static std::vector<Block> Read(std::string_view html);

    // Read as above, asking `dropped` before it starts and then every kAskEvery characters whether the page
    // is still wanted: once it answers true, nothing more is read and `stopped` is set, the blocks holding
    // what was read until then.
    struct Reading {
        std::vector<Block> blocks;
        bool stopped = false;
    };
    static constexpr std::size_t kAskEvery = 16 * 1024;
    static Reading Read(std::string_view html, const std::function<bool()>& dropped);
};
