// The music library: stream playback calls in the form the music manager uses. This build plays nothing:
// it keeps the state of every stream and channel (playing, paused, volume, mute, 3-D factors) and records
// each call. A test may replace the library (SetMusicLibrary) and end streams, from any thread.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

using FSoundStream = std::uint32_t; // 0: none
// Called by the library when a stream has played to its end; may come from a thread of the library.
using FSoundStreamEndCallback = bool (*)(FSoundStream stream, void* user);

constexpr unsigned kFSoundLoadMemory = 0x8000;

enum FSoundError {
    kFSoundErrNone = 0,
    kFSoundErrUninitialized = 2,
    kFSoundErrInit = 3,
    kFSoundErrPlay = 5,
    kFSoundErrFileFormat = 10,
    kFSoundErrInvalidParam = 14,
    kFSoundErrChannelAlloc = 16,
};

class MusicLibrary {
public:
    struct Channel {
        FSoundStream stream = 0;
        bool paused = false;
        int volume = 255;
        bool mute = false;
    };
    struct Stream {
        std::vector<unsigned char> data; // a copy of the memory it was opened from
        unsigned mode = 0;
        FSoundStreamEndCallback endCallback = nullptr;
        void* user = nullptr;
        int channel = -1;
    };

    virtual ~MusicLibrary() = default;

    virtual float GetVersion();
    virtual bool Init(int mixRate, int maxChannels, unsigned flags);
    virtual void Close();
    virtual int GetDriver();
    virtual const char* GetDriverName(int driver);
    virtual int GetOutput();
    virtual void SetDistanceFactor(float f);
    virtual void SetDopplerFactor(float f);
    virtual void SetRolloffFactor(float f);
    virtual FSoundStream StreamOpen(const void* data, unsigned mode, int offset, unsigned length);
    virtual bool StreamSetEndCallback(FSoundStream stream, FSoundStreamEndCallback callback, void* user);
    virtual int StreamPlay(int channel, FSoundStream stream);
    virtual bool StreamStop(FSoundStream stream);
    virtual bool StreamClose(FSoundStream stream);
    virtual bool SetPaused(int channel, bool paused);
    virtual bool SetVolume(int channel, int volume);
    virtual bool SetMute(int channel, bool mute);
    virtual int GetError();

    // Ends the stream as if it had played out: runs its end callback on the calling thread.
    void EndStream(FSoundStream stream);

    // State, read by tests and the host (lock Mutex() while another thread may end streams).
    std::mutex& Mutex() { return mutex_; }
    bool initialised = false;
    float version = 3.75f;
    bool initFails = false;
    int mixRate = 0;
    int maxChannels = 0;
    float distanceFactor = 0.0f, dopplerFactor = 0.0f, rolloffFactor = 0.0f;
    std::map<FSoundStream, Stream> streams;
    std::map<int, Channel> channels;
    std::vector<std::string> calls; // "Stream_Open 1", "SetVolume 0 255", ...

private:
    void Record(const std::string& call);

    std::mutex mutex_;
    FSoundStream nextStream_ = 1;
    int error_ = kFSoundErrNone;
};

// The library the FSOUND calls go to (a default one unless replaced; null restores the default).
MusicLibrary& GetMusicLibrary();
void SetMusicLibrary(MusicLibrary* library);

} // namespace platform

float FSOUND_GetVersion();
bool FSOUND_Init(int mixRate, int maxChannels, unsigned flags);
void FSOUND_Close();
int FSOUND_GetDriver();
const char* FSOUND_GetDriverName(int driver);
int FSOUND_GetOutput();
void FSOUND_3D_SetDistanceFactor(float f);
void FSOUND_3D_SetDopplerFactor(float f);
void FSOUND_3D_SetRolloffFactor(float f);
platform::FSoundStream FSOUND_Stream_Open(const void* data, unsigned mode, int offset, unsigned length);
bool FSOUND_Stream_SetEndCallback(platform::FSoundStream stream, platform::FSoundStreamEndCallback callback,
                                  void* user);
int FSOUND_Stream_Play(int channel, platform::FSoundStream stream);
bool FSOUND_Stream_Stop(platform::FSoundStream stream);
bool FSOUND_Stream_Close(platform::FSoundStream stream);
bool FSOUND_SetPaused(int channel, bool paused);
bool FSOUND_SetVolume(int channel, int volume);
bool FSOUND_SetMute(int channel, bool mute);
int FSOUND_GetError();
