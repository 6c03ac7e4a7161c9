// The dialog read from "DlgGangAppoint.xml" on the world screen. For now it names the gang posts, keeps
// the elite post count and takes the appointments the gang page's post menus ask for.
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDDialog.h"

class CHUDMenu;

class DlgGangAppoint : public CHUDDialog {
public:
    static constexpr int kEliteCount = 4;

    // Becomes the module-wide instance.
    DlgGangAppoint();
    ~DlgGangAppoint() override;
    DlgGangAppoint(const DlgGangAppoint&) = delete;
    DlgGangAppoint& operator=(const DlgGangAppoint&) = delete;

    // The name of a gang post: the data's post name (empty when it has none).
    std::wstring GetPostName(int post) const;
    // The same name as the gang page shows it.
    std::wstring GetPostTitle(int post) const { return GetPostName(post); }
    // Posts 0, 15, 16 and 17 are plain member posts, which need no vacating first.
    static bool IsMemberPost(int post) { return post == 0 || post == 15 || post == 16 || post == 17; }

    // An appointment of the member to the post from a post menu; kept until the appointment itself is done.
    void Appoint(CHUDMenu* menu, void* unused, int post, std::uint32_t memberId);
    int GetLastAppointedPost() const { return lastPost_; }
    std::uint32_t GetLastAppointedMember() const { return lastMember_; }

    int GetEliteCount() const { return eliteCount_; }
    void ResetEliteCount() { eliteCount_ = kEliteCount; }

private:
    int eliteCount_ = kEliteCount;
    int lastPost_ = -1;
    std::uint32_t lastMember_ = 0;
};

// Null until the dialog is created.
extern DlgGangAppoint* g_pDlgGangAppoint;
