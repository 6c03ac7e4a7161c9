/*
 * Keeps the opened faces in a counted list, so fonts naming the same file share one face.
 * AcquireFace and ReleaseFace must be paired; the last release closes the face.
 */
#include "hudlib/CHUDFontManager.h"

#include "hudlib/CHUDFontFace.h"

CHUDFontManager& CHUDFontManager_Instance() {
    static CHUDFontManager manager;
    return manager;
}

CHUDFontManager::CHUDFontManager() {
    FT_Init_FreeType(&library_);
}

CHUDFontManager::~CHUDFontManager() {
    Shutdown();
}

CHUDFontFace* CHUDFontManager::AcquireFace(const std::string& file) {
    for (Entry& e : faces_) {
        if (e.face->Key() == file) {
            ++e.references;
            return e.face;
        }
    }
    if (!library_) return nullptr;
    auto* face = new CHUDFontFace(library_, file);
    if (!face->IsOpen()) {
        face->Close();
        delete face;
        return nullptr;
    }
    faces_.push_back({face, 1});
    return face;
}

void CHUDFontManager::ReleaseFace(CHUDFontFace* face) {
    for (auto it = faces_.begin(); it != faces_.end(); ++it) {
        if (it->face != face) continue;
        if (--it->references <= 0) {
            face->Close();
            delete face;
            faces_.erase(it);
        }
        // Returning at once matters: after the erase the iterator is no longer valid.
        return;
    }
}

void CHUDFontManager::Shutdown() {
    // Faces belong to the library, so they must be closed before it is. Reference counts are
    // ignored here.
    for (Entry& e : faces_) {
        e.face->Close();
        delete e.face;
    }
    faces_.clear();
    if (library_) {
        FT_Done_FreeType(library_);
        library_ = nullptr;
    }
}
