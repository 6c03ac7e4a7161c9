// Fetches the pages of one browser content, one at a time, on a thread of its own: http, https and file
// addresses only (redirects to http and https only, at most three), a connect time-out of 3 s and 8 s
// for the whole page; a page larger than PageText::kMaxBytes is cut there. The page is read into text
// (PageText) on that thread as well, so a frame never waits for a page. A new address drops the one before:
// its transfer, or its reading into text, ends at once and its answer is never given; so does the
// destruction, which therefore does not wait for a page to be read to its end.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "modules/widget/PageText.h"

class PageFetch {
public:
    struct Result {
        bool ok = false;
        std::vector<PageText::Block> blocks; // the page's text when ok
        std::string error;                   // why not, when not ok
    };

    PageFetch() = default;
    ~PageFetch();
    PageFetch(const PageFetch&) = delete;
    PageFetch& operator=(const PageFetch&) = delete;

    // Starts fetching the address (an address as the fetch sends it: UTF-8, any character outside ASCII
    // escaped).
    void Start(const std::string& address);
    // True from Start until the answer of that address has come.
    bool Busy() const;
    // The answer of the last address started, once, after it came.
    bool Take(Result& result);

    static constexpr long kConnectTimeoutMs = 3000;
    static constexpr long kPageTimeoutMs = 8000;

private:
    void Work();
    Result Fetch(const std::string& address, std::uint64_t serial);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::thread thread_;
    std::string address_;                // the address of serial wanted_
    std::atomic<std::uint64_t> wanted_{0}; // the serial of the address last started
    std::uint64_t answered_ = 0;         // the serial whose answer is in result_
    std::uint64_t taken_ = 0;            // the serial whose answer was taken
    Result result_;
    bool stopping_ = false;
};
