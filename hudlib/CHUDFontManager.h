// Owns the FreeType library, the open font faces and the one glyph lock under which all glyph work of
// the HUD runs (every font shares the library and may share faces).
#pragma once

#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/CriticalSection.h"

class CHUDFontFace;

class CHUDFontManager {
public:
    CHUDFontManager();
    ~CHUDFontManager(); // Shutdown
    CHUDFontManager(const CHUDFontManager&) = delete;
    CHUDFontManager& operator=(const CHUDFontManager&) = delete;

    // The open face of this file name (compared exactly) with one more reference, or a newly opened one;
    // null when it cannot be opened.
    CHUDFontFace* AcquireFace(const std::string& file);
    void ReleaseFace(CHUDFontFace* face);
    platform::CriticalSection& GetLock() { return lock_; }
    void Shutdown();

    std::size_t OpenFaceCount() const { return faces_.size(); }

private:
    struct Entry {
        CHUDFontFace* face;
        int references;
    };
    FT_Library library_ = nullptr;
    std::vector<Entry> faces_;
    platform::CriticalSection lock_;
};

CHUDFontManager& CHUDFontManager_Instance();
