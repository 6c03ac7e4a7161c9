/*
 * Runs one GET to its end on the calling thread. Perform sets up a libcurl easy handle, drives it
 * through a multi handle so that it can look at the cancel flag between steps, and gathers the
 * body in a Transfer on its own stack, which the callbacks reach by pointer. On success the
 * storage passes to the caller; on failure the Transfer frees it and lastError_ tells why. Get
 * wraps this and copies the body into a string.
 */
#include "services/web/HttpGetRequest.h"

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>

#include <curl/curl.h>

#include "services/web/HttpResponseBuffer.h"
#include "services/web/WebQuerySettings.h"

namespace {

// Requests may run on several worker threads; call_once lets the first do the global set-up while
// the others wait for it to finish.
void EnsureCurlReady() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What libcurl's callbacks of one transfer see.
struct Transfer {
    HttpResponseBuffer buffer;
    const std::atomic<bool>* cancel = nullptr;
    bool cancelled = false;

    explicit Transfer(std::size_t limit) : buffer(limit) {}

    // Once seen, a cancel sticks in cancelled, so Perform can tell it from a transfer error
    // afterwards. Relaxed order is enough because no other data is read on the strength of the
    // flag.
    bool CancelAsked() {
        if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) cancelled = true;
        return cancelled;
    }
};

size_t AppendToBuffer(char* bytes, size_t size, size_t count, void* userData) {
    auto* transfer = static_cast<Transfer*>(userData);
    const size_t n = size * count;
    // A short count makes libcurl end the transfer with a write error.
    if (transfer->CancelAsked()) return 0;
    return transfer->buffer.Append(bytes, n) ? n : 0;
}

// Called by libcurl while a transfer runs (also while it waits for data); non-zero aborts it.
int TransferProgress(void* userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(userData)->CancelAsked() ? 1 : 0;
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

bool IsFileUrl(const std::string& url) {
    return url.size() >= 7 && (url.compare(0, 7, "file://") == 0 || url.compare(0, 7, "FILE://") == 0);
}

} // namespace

HttpGetRequest::HttpGetRequest(const std::string& url) : url_(url) {}

void HttpGetRequest::SetUrl(const std::string& url) {
    url_.clear();
    responseCode_ = 0;
    url_ = url;
}

char* HttpGetRequest::Perform(std::size_t& length, long timeoutSeconds) {
    length = 0;
    responseCode_ = 0;
    lastError_.clear();
    EnsureCurlReady();
    const WebQuerySettings settings = WebQuerySettings::Current();

    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!easy || !multi) {
        lastError_ = "libcurl could not start a request";
        return nullptr;
    }
    // A setting of 0 means no cap. The buffer counts the bytes as they arrive, so the cap also
    // holds for an answer that does not state its length.
    Transfer transfer(settings.maxAnswerBytes > 0 ? settings.maxAnswerBytes : HttpResponseBuffer::kNoLimit);
    transfer.cancel = cancel_;
    CURL* e = easy.get();
    curl_easy_setopt(e, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, AppendToBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, TransferProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &transfer);
    // libcurl calls the progress function only with this option off; otherwise TransferProgress
    // would never run.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    if (settings.maxAnswerBytes > 0) {
        // Refused before the body comes when the answer states its length.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.maxAnswerBytes));
    }
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.caFile.empty()) {
        curl_easy_setopt(e, CURLOPT_CAINFO, settings.caFile.c_str());
    }
    const bool localFile = allowLocalFile_ && IsFileUrl(url_);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, localFile ? "file" : "http,https");
    // Redirects have a list of their own, so a web answer cannot lead on to a file address.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, localFile ? 0L : 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, settings.maxRedirects);
    curl_easy_setopt(e, CURLOPT_UNRESTRICTED_AUTH, 0L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, settings.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, settings.lowSpeedLimit);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, settings.lowSpeedTimeSeconds);
    // A 0 passed on here also means no overall limit, as libcurl takes it as never timing out.
    if (timeoutSeconds != kNoTimeout && timeoutSeconds >= 0) {
        curl_easy_setopt(e, CURLOPT_TIMEOUT, timeoutSeconds);
    }

    CURLcode result = CURLE_OK;
    curl_multi_add_handle(multi.get(), e);
    for (;;) {
        int running = 0;
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        if (running == 0) {
            int pending = 0;
            // No running transfer means it ended, well or badly; the outcome comes only in the
            // DONE message. Starting from an error keeps a missing message from passing as
            // success.
            result = CURLE_RECV_ERROR;
            while (CURLMsg* message = curl_multi_info_read(multi.get(), &pending)) {
                if (message->msg == CURLMSG_DONE) {
                    result = message->data.result;
                }
            }
            break;
        }
        if (transfer.CancelAsked()) {
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        // Sleeps until a socket needs attention or cancelPollMs has passed, which bounds how long
        // an idle transfer takes to notice a cancel.
        curl_multi_poll(multi.get(), nullptr, 0, static_cast<int>(settings.cancelPollMs), nullptr);
    }
    long code = 0;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &code);
    responseCode_ = static_cast<int>(code);
    curl_multi_remove_handle(multi.get(), e);

    if (result != CURLE_OK) {
        // Checked first, because a cancel also surfaces as a write or callback error whose text
        // would hide the cause.
        if (transfer.cancelled) {
            lastError_ = "cancelled";
        } else if (transfer.buffer.OverLimit() || result == CURLE_FILESIZE_EXCEEDED) {
            lastError_ = "the answer is larger than " + std::to_string(settings.maxAnswerBytes) + " bytes";
        } else {
            lastError_ = curl_easy_strerror(result);
        }
        return nullptr;
    }
    // With an empty body the buffer never got storage, so null comes back with lastError_ empty,
    // and Get gives false even for status 204.
    length = transfer.buffer.Used();
    return transfer.buffer.Release();
}

bool HttpGetRequest::Get(std::string& out, long timeoutSeconds) {
    std::size_t length = 0;
    char* body = Perform(length, timeoutSeconds);
    if (body == nullptr) {
        return false;
    }
    out.append(body, length);
    std::free(body);
    return true;
}
