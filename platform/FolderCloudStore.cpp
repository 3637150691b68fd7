/*
 * Stores files under a root folder and reports each outcome as a ServiceStatus. WriteAtomic fills
 * a temporary file beside the target and renames it over the target, so Read meets either the old
 * content or the new. Temporary names share a prefix, by which List leaves them out.
 */
#include "platform/FolderCloudStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {

namespace {

// Shared by all stores in the process. Together with the process id it keeps two writers on one
// machine from using the same temporary file, even for the same target.
std::atomic<unsigned> g_tempCounter{0};

std::string TempName(const fs::path& target) {
    return std::string(kCloudTempPrefix) + target.filename().string() + "-" + std::to_string(getpid()) + "-" +
           std::to_string(g_tempCounter.fetch_add(1));
}

bool WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        // A write may take fewer bytes than asked, so the loop goes on from where it stopped; a
        // signal that interrupts it only means trying again.
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

FolderCloudStore::FolderCloudStore(fs::path root) : root_(std::move(root)) {}

bool FolderCloudStore::CheckWritable(std::string* error) {
    std::error_code ec;
    fs::create_directories(root_, ec);
    if (ec || !fs::is_directory(root_, ec)) {
        if (error) *error = "cannot reach " + root_.string() + (ec ? ": " + ec.message() : "");
        return false;
    }
    // Actually creating a file shows what a look at the folder cannot, such as a read-only mount.
    // The prefix keeps a leftover probe out of List.
    const fs::path probe = root_ / (std::string(kCloudTempPrefix) + "probe-" + std::to_string(getpid()));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error) *error = "cannot write in " + root_.string() + ": " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    fs::remove(probe, ec);
    return true;
}

ServiceStatus FolderCloudStore::Read(const std::string& path, std::vector<uint8_t>* out) {
    const fs::path file = root_ / path;
    std::error_code ec;
    // An error while looking is kept apart from a plain absence, so a caller does not take an
    // unreachable folder for a missing file.
    if (!fs::exists(file, ec)) return ec ? ServiceStatus::Unreachable : ServiceStatus::NotFound;
    std::ifstream in(file, std::ios::binary);
    if (!in) return ServiceStatus::Failed;
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return ServiceStatus::Failed;
    return ServiceStatus::Success;
}

ServiceStatus FolderCloudStore::WriteAtomic(const std::string& path, const std::vector<uint8_t>& bytes) {
    const fs::path target = root_ / path;
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    // The temporary file sits in the target's own folder because a rename cannot cross file
    // systems.
    const fs::path temp = target.parent_path() / TempName(target);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return ServiceStatus::Failed;
    // The data reaches the disk before the rename, so a crash leaves the old file or the new one,
    // never an empty one. The folder itself is not synced: a rename lost in a crash keeps the old
    // whole file, which is what a reader may see anyway.
    const bool written = WriteAll(fd, bytes.data(), bytes.size()) && ::fdatasync(fd) == 0;
    // Closes even after a failed write, so the descriptor is not leaked, and counts its result
    // because some file systems report a write error only here.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        fs::remove(temp, ec);
        return ServiceStatus::Failed;
    }
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        return ServiceStatus::Failed;
    }
    return ServiceStatus::Success;
}

ServiceStatus FolderCloudStore::List(const std::string& folder, std::vector<std::string>* names) {
    names->clear();
    const fs::path dir = root_ / folder;
    std::error_code ec;
    // A folder that does not exist yet is an empty list, not a failure.
    if (!fs::exists(dir, ec)) return ec ? ServiceStatus::Unreachable : ServiceStatus::Success;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(kCloudTempPrefix, 0) == 0 || !it->is_regular_file()) continue;
        names->push_back(name);
    }
    // An error part way ends the loop, and names may then hold only some of the entries.
    return ec ? ServiceStatus::Failed : ServiceStatus::Success;
}

ServiceStatus FolderCloudStore::MakeFolder(const std::string& folder) {
    std::error_code ec;
    fs::create_directories(root_ / folder, ec);
    // A folder that already exists sets no error and counts as success.
    return ec ? ServiceStatus::Failed : ServiceStatus::Success;
}

}  // namespace platform
