/*
 * Runs page requests through libcurl on one worker thread that lives as long as the object. Start
 * stores an address under a new serial and wakes Work, which passes both to Fetch and publishes
 * the result only if that serial is still the latest. Busy and Take compare serials under the same
 * mutex, so the caller polls and never waits for the network. The transfer callbacks, the transfer
 * loop and the text reader all ask Transfer::Dropped, which is how a newer serial or the
 * destructor cuts work short.
 */
#include "modules/widget/PageFetch.h"

#include <curl/curl.h>

#include <memory>
#include <utility>

namespace {

void EnsureCurlReady() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    std::string body;
    bool cut = false;
    const std::atomic<std::uint64_t>* wanted = nullptr;
    std::uint64_t serial = 0;
    const bool* stopping = nullptr;
    std::mutex* mutex = nullptr;

    // Locks the mutex itself, so no caller may hold it. The atomic serial is compared first and
    // needs no lock.
    bool Dropped() const {
        if (wanted->load() != serial) return true;
        std::lock_guard<std::mutex> lock(*mutex);
        return *stopping;
    }
};

size_t Append(char* bytes, size_t size, size_t count, void* data) {
    auto* transfer = static_cast<Transfer*>(data);
    const size_t n = size * count;
    if (transfer->Dropped()) return 0;
    // The body never grows past kMaxBytes, so this cannot wrap. With 524000 bytes held and 16384
    // arriving, room is 288: those are kept and the transfer ends.
    const size_t room = PageText::kMaxBytes - transfer->body.size();
    if (n > room) {
        transfer->body.append(bytes, room);
        transfer->cut = true;
        return 0; // ends the transfer: the page is read as far as it came
    }
    transfer->body.append(bytes, n);
    return n;
}

int Progress(void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(data)->Dropped() ? 1 : 0;
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

} // namespace

PageFetch::~PageFetch() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex, so Work cannot miss it between testing its condition and going to
        // sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void PageFetch::Start(const std::string& address) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        address_ = address;
        // Changes together with address_ under the lock, so Work always reads a matching pair.
        ++wanted_;
        if (!thread_.joinable()) {
            EnsureCurlReady();
            thread_ = std::thread([this] { Work(); });
        }
    }
    wake_.notify_all();
}

bool PageFetch::Busy() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return answered_ != wanted_.load();
}

bool PageFetch::Take(Result& result) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Before the first Start all three serials are 0, and the second test then returns false.
    if (answered_ != wanted_.load() || taken_ == answered_) return false;
    taken_ = answered_;
    result = std::move(result_);
    result_ = Result();
    return true;
}

void PageFetch::Work() {
    std::uint64_t done = 0;
    for (;;) {
        std::string address;
        std::uint64_t serial = 0;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // Comparing with done catches a Start made during a fetch. If several came, only the
            // last address is fetched.
            wake_.wait(lock, [&] { return stopping_ || wanted_.load() != done; });
            if (stopping_) return;
            serial = wanted_.load();
            address = address_;
        }
        Result result = Fetch(address, serial);
        done = serial;
        std::lock_guard<std::mutex> lock(mutex_);
        // A Start during the fetch has raised wanted_, so this result is discarded and the loop
        // goes round for the new address.
        if (wanted_.load() == serial) {
            result_ = std::move(result);
            answered_ = serial;
        }
    }
}

PageFetch::Result PageFetch::Fetch(const std::string& address, std::uint64_t serial) {
    Result out;
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!easy || !multi) {
        out.error = "libcurl could not start a request";
        return out;
    }
    Transfer transfer;
    transfer.wanted = &wanted_;
    transfer.serial = serial;
    transfer.stopping = &stopping_;
    transfer.mutex = &mutex_;
    CURL* e = easy.get();
    curl_easy_setopt(e, CURLOPT_URL, address.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, kPageTimeoutMs);
    // Keeps libcurl from using signals for time-outs, which would affect the whole process from
    // this thread.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, Append);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &transfer);
    // libcurl calls the progress function only when this is 0.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);

    CURLcode code = CURLE_OK;
    curl_multi_add_handle(multi.get(), e);
    for (;;) {
        int running = 0;
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
        if (running == 0) {
            int pending = 0;
            // Stands if no finished message is found, so a missing outcome counts as a failure.
            code = CURLE_RECV_ERROR;
            while (CURLMsg* message = curl_multi_info_read(multi.get(), &pending))
                if (message->msg == CURLMSG_DONE) code = message->data.result;
            break;
        }
        if (transfer.Dropped()) {
            code = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        // A short wait, so that a page dropped meanwhile ends soon.
        curl_multi_poll(multi.get(), nullptr, 0, 50, nullptr);
    }
    long status = 0;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    curl_multi_remove_handle(multi.get(), e);
    // Append returning 0 gives a write error both for a full body and for a dropped page; only the
    // full body counts as success.
    if (code == CURLE_WRITE_ERROR && transfer.cut) code = CURLE_OK;
    if (code != CURLE_OK) {
        out.error = curl_easy_strerror(code);
        return out;
    }
    if (status >= 400) {
        out.error = "HTTP status " + std::to_string(status);
        return out;
    }
    // A page dropped while it is read (a new address, the browser released) is read no further.
    PageText::Reading reading = PageText::Read(transfer.body, [&transfer] { return transfer.Dropped(); });
    if (reading.stopped) {
        out.error = "dropped";
        return out;
    }
    out.ok = true;
    out.blocks = std::move(reading.blocks);
    return out;
}
