/*
 * Fetches a URL over HTTP or HTTPS into memory with libcurl's easy interface. A Transfer record is
 * shared between download() and the two callbacks through CURLOPT_WRITEDATA and
 * CURLOPT_XFERINFODATA. receive() appends bytes up to kMaxDownloadBytes. onProgress() checks the
 * announced size against the same limit and passes progress to the caller, who may cancel. After
 * the transfer, its outcome is turned into one user-facing message, chosen in a fixed order of
 * precedence.
 */
#include "core/import/Download.h"

#include <memory>

#include <curl/curl.h>

namespace velmora::import {

namespace {

struct Transfer {
    std::string bytes;
    const DownloadProgress* progress = nullptr;
    bool cancelled = false;
    bool tooLarge = false;
};

// Returning fewer bytes than were offered makes libcurl end the transfer with a write error. The
// check is made before appending, so the buffer never grows past kMaxDownloadBytes (512 MiB).
size_t receive(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (transfer->bytes.size() + n > kMaxDownloadBytes) {
        transfer->tooLarge = true;
        return 0; // ends the transfer
    }
    transfer->bytes.append(data, n);
    return n;
}

// The total is 0 while the server has not announced a size, so only an announced size over the
// limit stops the transfer here. Any non-zero return makes libcurl abort the transfer. The
// caller's callback is called only when it is set.
int onProgress(void* user, curl_off_t total, curl_off_t done, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    if (total > 0 && static_cast<std::uint64_t>(total) > kMaxDownloadBytes) {
        transfer->tooLarge = true;
        return 1;
    }
    if (transfer->progress && *transfer->progress &&
        !(*transfer->progress)(static_cast<std::uint64_t>(done), static_cast<std::uint64_t>(total))) {
        transfer->cancelled = true;
        return 1; // aborts the transfer
    }
    return 0;
}

struct CurlCleanup {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

std::string statusText(long status) {
    switch (status) {
    case 401:
    case 403: return std::to_string(status) + " (access refused)";
    case 404: return "404 (no such file)";
    case 407: return "407 (the proxy refused the connection)";
    default: return std::to_string(status);
    }
}

} // namespace

std::string urlFileName(const std::string& url) {
    std::string path = url.substr(0, url.find_first_of("?#"));
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.empty() ? std::string("the download") : name;
}

DownloadResult download(const std::string& url, const DownloadProgress& progress) {
    // A function-local static, so global initialisation runs once; if it failed, every later call
    // reports that the download could not be started.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    DownloadResult result;
    std::unique_ptr<CURL, CurlCleanup> curl(initialised ? curl_easy_init() : nullptr);
    if (!curl) {
        result.error = "The download could not be started (the network library did not start).";
        return result;
    }
    Transfer transfer;
    transfer.progress = &progress;
    // libcurl writes a detailed message here on failure; an empty first character means it wrote
    // none, and curl_easy_strerror is used instead.
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
    // The first request may use http or https, but a redirect may lead only to https.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    // The progress callback is called only when the built-in progress meter is switched on.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
    // A stalled connection (under 1 byte a second for a minute) ends the download.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
    // HTTP error answers are received like any other, and their status is judged after the
    // transfer.
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 0L);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Velmora");
    // Stops libcurl from using signals, which it would otherwise use for timeouts during name
    // resolution.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);

    const CURLcode code = curl_easy_perform(c);
    long status = 0;
    // The status stays 0 when no response arrived.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    const std::string name = urlFileName(url);
    // Cancelling and the size limit are checked before the curl code, because both end the
    // transfer with an error code that would otherwise be reported as a plain failure.
    if (transfer.cancelled) {
        result.cancelled = true;
        result.error = "The download was cancelled; nothing was imported.";
    } else if (transfer.tooLarge) {
        result.error = "The download of " + name + " is far larger than any F1DB release and was stopped.";
    } else if (code == CURLE_PARTIAL_FILE) {
        result.error = "The download of " + name + " broke off before the end (" +
                       std::to_string(transfer.bytes.size()) + " bytes arrived); try again.";
    } else if (code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_COULDNT_RESOLVE_PROXY ||
               code == CURLE_COULDNT_CONNECT) {
        result.error = std::string("The server could not be reached: are you online? (") +
                       (errorText[0] ? errorText : curl_easy_strerror(code)) + ")";
    } else if (code != CURLE_OK) {
        result.error = std::string("The download of ") + name +
                       " failed: " + (errorText[0] ? errorText : curl_easy_strerror(code)) + ".";
    } else if (status >= 400) {
        result.error = "The server answered " + statusText(status) + " for " + url + "; nothing was imported.";
    } else {
        result.ok = true;
        result.bytes = std::move(transfer.bytes);
    }
    return result;
}

} // namespace velmora::import
