// The updater's settings file "LiveUpdateConfig.sys" (read only; the updater writes it).
// Layout, little-endian, no header: seven enciphered texts, a u32 pair count, then that many pairs of
// enciphered texts. An enciphered text is a u32 length n (at most 512) and n bytes enciphered with RC4
// under the update key, the cipher keyed afresh for every text.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class LiveUpdateConfig {
public:
    static constexpr std::size_t kTextCount = 7;
    static constexpr std::size_t kMaxTextLength = 512;

    LiveUpdateConfig();

    // Reads "<folder>\\LiveUpdateConfig.sys" (the working folder's file for an empty folder). A file that
    // does not open shows a message box and gives false, the members keeping their values. A file that
    // ends early loads what it holds: the texts after the end are empty, the pairs those read whole
    // (logged). A text longer than 512 bytes refuses the file (false, logged, the members kept).
    bool Load(const std::string& folder);

    // Text 7: the parameters of the pop-up program.
    std::string GetPopUpParameters() const { return texts_[6]; }
    // Text 1: the installed version.
    const std::string& Version() const { return texts_[0]; }
    // Texts 1 to 7 by number; empty outside.
    const std::string& Text(std::size_t number) const;
    const std::vector<std::pair<std::string, std::string>>& Pairs() const { return pairs_; }

private:
    std::string texts_[kTextCount];
    std::vector<std::pair<std::string, std::string>> pairs_;
};
