// One blocking HTTP GET on libcurl. Certificates and host names are verified, at most a few redirects are
// followed (http and https only), credentials never go on to another host, connecting and stalled
// transfers time out, an answer longer than the settings' cap ends the request with an error, and a running
// request stops soon after its cancel flag is set (libcurl's progress callback looks at it during transfers).
#pragma once

#include <atomic>
#include <cstddef>
#include <string>

class HttpGetRequest {
public:
    static constexpr long kNoTimeout = -1;

    HttpGetRequest() = default;
    explicit HttpGetRequest(const std::string& url);

    // Clears the address and the response code, then stores the address.
    void SetUrl(const std::string& url);
    const std::string& Url() const { return url_; }
    // HTTP status of the last request; 0 after SetUrl or when no answer came.
    int ResponseCode() const { return responseCode_; }
    // libcurl's description of the last failure; empty after a success.
    const std::string& LastError() const { return lastError_; }

    // The flag a running request polls; set it from any thread to abort the request.
    void SetCancelFlag(const std::atomic<bool>* cancel) { cancel_ = cancel; }
    // Allows a file:// address for this request (never on a redirect). Only the local test pages use it.
    void AllowLocalFile(bool allow) { allowLocalFile_ = allow; }

    // One GET. timeoutSeconds limits the whole transfer (kNoTimeout: none beyond the settings' connect
    // time-out and stall abort). Gives the body (free it with free()) and its length, or null with
    // length 0 on any failure and when the server sent no bytes. An error status with a body still
    // gives the body; ResponseCode() tells the status.
    char* Perform(std::size_t& length, long timeoutSeconds);
    // Perform, then appends the body's bytes to out: true when a body came.
    bool Get(std::string& out, long timeoutSeconds);

private:
    std::string url_;
    int responseCode_ = 0;
    std::string lastError_;
    const std::atomic<bool>* cancel_ = nullptr;
    bool allowLocalFile_ = false;
};
