#pragma once
// The program's download procedure (DownloadFile of Modulo corpo): the
// private file a download lands in until it is read, and what is shown when
// a download fails here rather than at the server.

#include <string>
#include <system_error>

namespace dvx {

class Downloader;
struct DownloadResult;
class Platform;

// A download file of this user and this process alone: created empty,
// exclusively and under an unguessable name in the user's own download
// folder (privateDownloadFolder), so another user's file, or another running
// copy, never stands in the way; removed with the value.
class TemporaryDownload final {
public:
    TemporaryDownload();
    ~TemporaryDownload();
    TemporaryDownload(const TemporaryDownload&) = delete;
    TemporaryDownload& operator=(const TemporaryDownload&) = delete;

    // Empty when the file could not be created; error() says why.
    const std::string& path() const { return path_; }
    // The folder it is made in (empty when even that failed).
    const std::string& folder() const { return folder_; }
    [[nodiscard]] std::error_code error() const { return error_; }

private:
    std::string folder_;
    std::string path_;
    std::error_code error_;
};

// Downloads url into localFile. A reply that cannot be written to localFile
// shows "Error n (description) in procedure DownloadFile of Modulo corpo".
// True when the file was downloaded.
bool DownloadFile(Downloader& downloader, const std::string& url, const std::string& localFile,
                  Platform& platform);
// What DownloadFile says about a download that has ended.
bool downloadSucceeded(const DownloadResult& result, Platform& platform);

} // namespace dvx
