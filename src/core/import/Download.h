#pragma once
// The one downloader of F1DB releases, for the command-line program and the window:
// fetches a URL over HTTP(S) into memory (nothing is written to disk, so a failed or
// cancelled download leaves nothing behind), following redirects, with progress and
// cancelling through a callback, and a clear message naming what went wrong.

#include <cstdint>
#include <functional>
#include <string>

namespace velmora::import {

inline constexpr const char* kDefaultSource = "https://github.com/f1db/f1db/releases/latest/download/f1db-sqlite.zip";
// The setting [IMPORT] Source= of Velmora.INI overrides it (Settings::importSource).

// Called as bytes arrive: done so far and the total (0 while unknown); returning false
// cancels the download.
using DownloadProgress = std::function<bool(std::uint64_t done, std::uint64_t total)>;

struct DownloadResult {
    bool ok = false;
    bool cancelled = false;
    std::string bytes;
    std::string error; // what went wrong, for the user
};

// The largest download accepted (F1DB's release is about 15 MB).
inline constexpr std::uint64_t kMaxDownloadBytes = std::uint64_t{512} << 20;

DownloadResult download(const std::string& url, const DownloadProgress& progress = {});

// The file name a URL ends with ("f1db-sqlite.zip"), for messages and the preview.
std::string urlFileName(const std::string& url);

} // namespace velmora::import
