// The name of a sound attribute, the root of its "Parent" chain and its weighted list of sound files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class SoundAttributeFiles {
public:
    static constexpr std::size_t kNameSize = 64; // 63 bytes and the terminator

    SoundAttributeFiles();
    ~SoundAttributeFiles();
    SoundAttributeFiles(SoundAttributeFiles&&) = default;
    SoundAttributeFiles& operator=(SoundAttributeFiles&&) = default;

    void SetName(const char* text) { CopyName(name, text); }
    void SetRootName(const char* text) { CopyName(rootName, text); }
    // Appends a path with its weight (not yet cumulative).
    void AddPath(const char* path, float weight);
    // Turns the weights into the running total of weight / sum; weights adding up to 0 leave every
    // cumulative weight undefined (not a number).
    void MakeCumulative();
    void Clear();

    std::uint32_t count = 0;
    char name[kNameSize];
    char rootName[kNameSize];
    std::vector<std::string> paths;
    std::vector<float> weights;

private:
    static void CopyName(char (&field)[kNameSize], const char* text);
};
