/*
 * TemporaryDownload creates an empty download file with mkostemp in the user's private download
 * folder, and unlinks it when the value is destroyed. DownloadFile runs a download, and
 * downloadSucceeded turns the result into a shown message and a yes or no.
 */
#include "DownloadFile.h"

#include "Downloader.h"
#include "ErrorCodes.h"
#include "Platform.h"
#include "TemporaryFolder.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace dvx {

TemporaryDownload::TemporaryDownload() {
    if ((error_ = privateDownloadFolder(folder_))) {
        return;
    }
    std::string name = downloadFileTemplate(folder_);
    // mkostemp fills in the template's name in place and creates the file exclusively; O_CLOEXEC
    // keeps the descriptor out of child processes.
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        error_ = {errno, std::generic_category()};
        return;
    }
    ::close(fd);
    path_ = std::move(name);
}

TemporaryDownload::~TemporaryDownload() {
    if (!path_.empty()) {
        ::unlink(path_.c_str());
    }
}

bool DownloadFile(Downloader& downloader, const std::string& url, const std::string& localFile,
                  Platform& platform) {
    return downloadSucceeded(downloader.download(url, localFile), platform);
}

bool downloadSucceeded(const DownloadResult& result, Platform& platform) {
    // Only a local write error is shown here; every other failure just returns false.
    if (result.status == DownloadResult::Status::LocalError) {
        platform.message(
            errorMessage(writeErrorOf(result.localError), "DownloadFile of Modulo corpo"));
    }
    return result.done();
}

} // namespace dvx
