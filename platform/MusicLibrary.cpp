/*
 * Stands in for a sound library by bookkeeping alone: streams, channels and settings are stored,
 * and no sound is produced. The global FSOUND functions forward to the current MusicLibrary, which
 * is either the built-in default or one installed by SetMusicLibrary. A stream is opened after
 * Init, given a channel by StreamPlay, and then controlled through that channel number. One mutex
 * guards the stream and channel tables, the call list and the last error, while EndStream
 * simulates a stream reaching its end.
 */
#include "platform/MusicLibrary.h"

#include <cstring>

namespace platform {

namespace {

// Not owned: nothing here deletes it, so an installed library must stay alive until it is replaced
// or reset with null.
MusicLibrary* g_library = nullptr;

MusicLibrary& DefaultLibrary() {
    // Built on first use, so calls made during static initialisation elsewhere find it ready.
    static MusicLibrary library;
    return library;
}

} // namespace

MusicLibrary& GetMusicLibrary() {
    return g_library ? *g_library : DefaultLibrary();
}

void SetMusicLibrary(MusicLibrary* library) {
    g_library = library;
}

// Takes no lock itself. Callers already hold mutex_, which is not recursive, so locking here again
// would deadlock.
void MusicLibrary::Record(const std::string& call) {
    calls.push_back(call);
}

float MusicLibrary::GetVersion() {
    return version;
}

bool MusicLibrary::Init(int rate, int channelCount, unsigned) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Recorded ahead of the failure check, so a refused Init shows up in calls as well, for
    // example as "Init 44100 32".
    Record("Init " + std::to_string(rate) + " " + std::to_string(channelCount));
    if (initFails) {
        // Like the other error codes here, this stays until a later failure overwrites it; success
        // does not reset it.
        error_ = kFSoundErrInit;
        return false;
    }
    initialised = true;
    mixRate = rate;
    maxChannels = channelCount;
    return true;
}

// Drops the streams without running their end callbacks. nextStream_ is left alone, so handles
// from before Close are not handed out again after a new Init.
void MusicLibrary::Close() {
    std::lock_guard<std::mutex> lock(mutex_);
    Record("Close");
    initialised = false;
    streams.clear();
    channels.clear();
}

int MusicLibrary::GetDriver() {
    return 0;
}

const char* MusicLibrary::GetDriverName(int) {
    return "Silent";
}

int MusicLibrary::GetOutput() {
    return 0;
}

void MusicLibrary::SetDistanceFactor(float f) {
    distanceFactor = f;
}

void MusicLibrary::SetDopplerFactor(float f) {
    dopplerFactor = f;
}

void MusicLibrary::SetRolloffFactor(float f) {
    rolloffFactor = f;
}

// The offset is ignored and the mode is only stored. Returns 0 on failure, which is never a fresh
// handle because numbering starts at 1.
FSoundStream MusicLibrary::StreamOpen(const void* data, unsigned mode, int, unsigned length) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!initialised) {
        error_ = kFSoundErrUninitialized;
        return 0;
    }
    if (!data || length == 0) {
        error_ = kFSoundErrInvalidParam;
        return 0;
    }
    const FSoundStream handle = nextStream_++;
    Stream& s = streams[handle];
    // The bytes are copied, so the caller may free its memory once the call returns.
    s.data.assign(static_cast<const unsigned char*>(data), static_cast<const unsigned char*>(data) + length);
    s.mode = mode;
    Record("Stream_Open " + std::to_string(handle) + " " + std::to_string(length));
    return handle;
}

// Replaces callback and user pointer together, under the lock, so EndStream cannot see a mixed
// pair. A null callback turns the notification off.
bool MusicLibrary::StreamSetEndCallback(FSoundStream stream, FSoundStreamEndCallback callback, void* user) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = streams.find(stream);
    if (it == streams.end()) {
        error_ = kFSoundErrInvalidParam;
        return false;
    }
    it->second.endCallback = callback;
    it->second.user = user;
    return true;
}

// The requested channel is ignored; the lowest free number is taken. With channels 0 and 2 in use
// the stream gets 1, and with maxChannels 2 and both 0 and 1 in use the call fails with -1.
int MusicLibrary::StreamPlay(int, FSoundStream stream) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = streams.find(stream);
    if (it == streams.end()) {
        error_ = kFSoundErrInvalidParam;
        return -1;
    }
    int channel = 0;
    while (channels.count(channel)) ++channel;
    if (channel >= maxChannels) {
        error_ = kFSoundErrChannelAlloc;
        return -1;
    }
    // Playback starts unpaused, at full volume and not muted, whatever the settings of the
    // channel's previous user.
    channels[channel] = Channel{stream, false, 255, false};
    it->second.channel = channel;
    Record("Stream_Play " + std::to_string(stream) + " " + std::to_string(channel));
    return channel;
}

bool MusicLibrary::StreamStop(FSoundStream stream) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = streams.find(stream);
    if (it == streams.end()) return false;
    // -1 marks a stream that holds no channel. Stopping such a stream still succeeds and is
    // recorded.
    if (it->second.channel >= 0) channels.erase(it->second.channel);
    it->second.channel = -1;
    Record("Stream_Stop " + std::to_string(stream));
    return true;
}

bool MusicLibrary::StreamClose(FSoundStream stream) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = streams.find(stream);
    if (it == streams.end()) return false;
    // The channel is released before the stream entry goes, as the entry holds the only link to
    // its number.
    if (it->second.channel >= 0) channels.erase(it->second.channel);
    streams.erase(it);
    Record("Stream_Close " + std::to_string(stream));
    return true;
}

bool MusicLibrary::SetPaused(int channel, bool paused) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = channels.find(channel);
    // A channel exists only while a stream occupies it, so its number stops being valid once the
    // stream is stopped or closed.
    if (it == channels.end()) {
        error_ = kFSoundErrInvalidParam;
        return false;
    }
    it->second.paused = paused;
    return true;
}

bool MusicLibrary::SetVolume(int channel, int volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = channels.find(channel);
    // Volumes outside 0 to 255 are refused, not clamped, and the old volume stays.
    if (it == channels.end() || volume < 0 || volume > 255) {
        error_ = kFSoundErrInvalidParam;
        return false;
    }
    it->second.volume = volume;
    return true;
}

bool MusicLibrary::SetMute(int channel, bool mute) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = channels.find(channel);
    if (it == channels.end()) {
        error_ = kFSoundErrInvalidParam;
        return false;
    }
    // Kept apart from the volume, so unmuting brings back the level set before.
    it->second.mute = mute;
    return true;
}

int MusicLibrary::GetError() {
    std::lock_guard<std::mutex> lock(mutex_);
    return error_;
}

// Leaves the stream and its channel in place; releasing them is up to the callback or the owner.
// An unknown handle is ignored, and so is the callback's result.
void MusicLibrary::EndStream(FSoundStream stream) {
    FSoundStreamEndCallback callback = nullptr;
    void* user = nullptr;
    {
        // Callback and user pointer are copied under the lock, and the call is made after its
        // release. A callback may therefore call StreamStop or StreamClose, which would deadlock
        // on mutex_ if it were still held.
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = streams.find(stream);
        if (it == streams.end()) return;
        callback = it->second.endCallback;
        user = it->second.user;
    }
    if (callback) callback(stream, user);
}

} // namespace platform

using platform::GetMusicLibrary;

// The library is looked up at each call, so a replacement takes effect with the next one. Stream
// handles do not carry over, because each library keeps its own table.
float FSOUND_GetVersion() {
    return GetMusicLibrary().GetVersion();
}
bool FSOUND_Init(int mixRate, int maxChannels, unsigned flags) {
    return GetMusicLibrary().Init(mixRate, maxChannels, flags);
}
void FSOUND_Close() {
    GetMusicLibrary().Close();
}
int FSOUND_GetDriver() {
    return GetMusicLibrary().GetDriver();
}
const char* FSOUND_GetDriverName(int driver) {
    return GetMusicLibrary().GetDriverName(driver);
}
int FSOUND_GetOutput() {
    return GetMusicLibrary().GetOutput();
}
void FSOUND_3D_SetDistanceFactor(float f) {
    GetMusicLibrary().SetDistanceFactor(f);
}
void FSOUND_3D_SetDopplerFactor(float f) {
    GetMusicLibrary().SetDopplerFactor(f);
}
void FSOUND_3D_SetRolloffFactor(float f) {
    GetMusicLibrary().SetRolloffFactor(f);
}
// The offset is passed on although the default ignores it, because an overriding library may use
// it. The same holds for the channel in FSOUND_Stream_Play.
platform::FSoundStream FSOUND_Stream_Open(const void* data, unsigned mode, int offset, unsigned length) {
    return GetMusicLibrary().StreamOpen(data, mode, offset, length);
}
bool FSOUND_Stream_SetEndCallback(platform::FSoundStream stream, platform::FSoundStreamEndCallback callback,
                                  void* user) {
    return GetMusicLibrary().StreamSetEndCallback(stream, callback, user);
}
int FSOUND_Stream_Play(int channel, platform::FSoundStream stream) {
    return GetMusicLibrary().StreamPlay(channel, stream);
}
bool FSOUND_Stream_Stop(platform::FSoundStream stream) {
    return GetMusicLibrary().StreamStop(stream);
}
bool FSOUND_Stream_Close(platform::FSoundStream stream) {
    return GetMusicLibrary().StreamClose(stream);
}
bool FSOUND_SetPaused(int channel, bool paused) {
    return GetMusicLibrary().SetPaused(channel, paused);
}
bool FSOUND_SetVolume(int channel, int volume) {
    return GetMusicLibrary().SetVolume(channel, volume);
}
bool FSOUND_SetMute(int channel, bool mute) {
    return GetMusicLibrary().SetMute(channel, mute);
}
int FSOUND_GetError() {
    return GetMusicLibrary().GetError();
}
