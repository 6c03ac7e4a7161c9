// Damaged data files: the sample data with truncations, flipped bytes, huge or odd numbers and missing
// attributes, loaded through a folder. A damaged file or row is refused with a log line; loading never
// crashes and every lookup keeps answering.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "common/TempFolder.h"
#include "Mutator.h"
#include "platform/Log.h"
#include "datalayer/FolderDataHost.h"
#include "datalayer/GameData.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CSpellSpec.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk, line ends included, so a mutation starts from
// the exact file. A file that can't be opened reads as an empty string.
std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The old content is dropped first, so a shorter damaged text leaves no tail of the longer one.
// The stream closes on return, before the caller loads the folder.
void WriteAll(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Every id-like number of the text, for lookups that hit the rows that were kept.
std::vector<std::int32_t> NumbersIn(const std::string& text) {
    std::vector<std::int32_t> out;
    for (std::size_t i = 0; i < text.size() && out.size() < 64;) {
        if (text[i] >= '0' && text[i] <= '9') {
            // A run gives at most 9 digits, so the value is at most 999999999 and fits an int32.
            // The character after the run is skipped: "12345678901" gives 123456789, then 1. A
            // minus sign is not read, so "-5" gives 5.
            std::size_t end = i;
            while (end < text.size() && end - i < 9 && text[end] >= '0' && text[end] <= '9') ++end;
            out.push_back(std::atoi(text.substr(i, end - i).c_str()));
            i = end + 1;
        } else {
            ++i;
        }
    }
    return out;
}

// The results are thrown away: the test is that each call returns, whatever the last load kept or
// refused. The template object itself must exist even after a damaged load; if it doesn't, the
// ASSERT leaves only this function and the caller goes on to free and reload.
void LookUpEverything(const std::vector<std::int32_t>& ids) {
    const CDataTemplate* t = g_pDataTemplate;
    ASSERT_NE(t, nullptr);
    std::vector<const SpellTemplate*> spells;
    for (std::int32_t id : ids) {
        (void)t->GetSpellTemplate(id);
        t->GetProfessionSpellList(spells, id);
        (void)t->GetSpellEffectTemplate(id);
        (void)t->GetMapTemplate(id);
        (void)t->GetNpcTemplate(id);
        (void)t->GetErrorRecord(id);
        (void)t->GetFormulaTemplate(id);
        (void)t->GetItemTemplate(id);
        (void)t->GetMissionTemplate(id);
        (void)t->GetMissionKindTemplate(id);
        (void)t->GetNobleLevelTemplate(id);
        (void)t->GetEquipSuiteTemplate(id);
        (void)t->GetItemUpgradeTemplate(id);
        (void)t->GetGuideTemplate(id);
        (void)t->GetGuideLabelTemplate(id);
        (void)t->GetModelTemplate(id);
        // Two-key lookups get each id paired with values at and beyond the ends of the int range;
        // the cursor lookup takes the pair both ways round.
        for (std::int32_t other : {INT_MIN, -1, 0, 1, 32, 33, INT_MAX}) {
            (void)t->GetActivityTemplate(id, other);
            (void)t->GetCursorFile(other, id);
            (void)t->GetCursorFile(id, other);
        }
    }
    for (const MapTemplate& map : t->GetMapTemplateList()) (void)map;
    (void)t->GetWebQueryNames().size();
    for (int pose : {-1, 0, 1, 1000})
        if (g_pSpellSpec) (void)g_pSpellSpec->GetPoseSpell(pose);
}

class DataFileFuzz : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder_ / "Data");
        for (const auto& entry : fs::directory_iterator(fs::path(ZOR_SOURCE_DIR) / "sample/client/Data"))
            originals_[entry.path().filename().string()] = ReadWhole(entry.path());
        // The sink holds a pointer to this fixture, so TearDown must take it away before the
        // fixture is destroyed.
        platform::SetLogSink([this](const std::string&) { ++logLines_; });
    }
    void TearDown() override {
        // Both tests free after each load, so this is usually a repeat call; it matters when a
        // test stops while data is loaded.
        FreeDataTemplate();
        platform::SetLogSink(nullptr);
    }

    void WriteOriginals() const {
        for (const auto& [name, text] : originals_) WriteAll(folder_ / "Data" / name, text);
    }

    void Load() const {
        InitDataTemplateWithHost(".xds", std::make_shared<datalayer::FolderDataHost>(folder_.string()));
    }

    // Must stay declared before folder_, which is initialised from it.
    TempFolder scratch_;
    const fs::path folder_ = scratch_.Path();
    // File name to undamaged bytes. The map's sorted order also fixes which seeds each file gets,
    // whatever order the directory is listed in.
    std::map<std::string, std::string> originals_;
    int logLines_ = 0;
};

TEST_F(DataFileFuzz, MutatedFilesLoadOrAreRefusedWithALogLine) {
    ASSERT_FALSE(originals_.empty());
    WriteOriginals();
    Load();
    const int cleanLines = logLines_;
    std::vector<std::int32_t> allIds;
    for (const auto& [name, text] : originals_) {
        const auto ids = NumbersIn(text);
        allIds.insert(allIds.end(), ids.begin(), ids.end());
    }
    LookUpEverything(allIds);
    FreeDataTemplate();

    // The seed runs on across files: the first gets 1 to 8, the second 9 to 16. Each round damages
    // the original text with a fresh mutator, so damage doesn't pile up and a round can be
    // repeated from its seed.
    std::uint32_t seed = 1;
    for (const auto& [name, text] : originals_) {
        for (int round = 0; round < 8; ++round, ++seed) {
            SCOPED_TRACE(name + " seed " + std::to_string(seed));
            robustness::Mutator m(seed);
            const std::string damaged = m.Mutate(text, 6);
            WriteAll(folder_ / "Data" / name, damaged);
            Load();
            std::vector<std::int32_t> ids = NumbersIn(damaged);
            // NumbersIn yields no negative number and nothing near INT_MAX, so these are added by
            // hand.
            ids.insert(ids.end(), {INT_MIN, -1, 0, INT_MAX});
            LookUpEverything(ids);
            FreeDataTemplate();
        }
        // Puts the file back, so only one file is damaged at a time.
        WriteAll(folder_ / "Data" / name, text);
    }
    // The count is a total over all rounds: a single round may load without a log line.
    EXPECT_GT(logLines_, cleanLines); // the damage was reported
}

TEST_F(DataFileFuzz, EveryAttributeValueMadeNastyInTurn) {
    // Each quoted value of each file in turn takes every nasty value: the row is refused or read, never
    // anything worse.
    WriteOriginals();
    robustness::Mutator m(7);
    for (const auto& [name, text] : originals_) {
        SCOPED_TRACE(name);
        std::size_t quote = text.find("=\"");
        int tried = 0;
        while (quote != std::string::npos && tried < 15) {
            const std::size_t close = text.find('"', quote + 2);
            if (close == std::string::npos) break;
            std::string damaged = text;
            // For id="25" the quote is at 2, the value starts at 4 and closes at 6, so 6 - 2 - 2 =
            // 2 characters are replaced. An empty value has length 0 and the new one is inserted.
            damaged.replace(quote + 2, close - quote - 2, m.NastyValue());
            WriteAll(folder_ / "Data" / name, damaged);
            Load();
            LookUpEverything(NumbersIn(damaged));
            FreeDataTemplate();
            // The search goes on in the original text, so positions hold whatever the length of
            // the replacement.
            quote = text.find("=\"", close);
            ++tried;
        }
        WriteAll(folder_ / "Data" / name, text);
    }
}

} // namespace
