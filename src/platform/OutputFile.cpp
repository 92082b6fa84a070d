/*
 * Replaces a regular file by filling a temporary one beside it and renaming that over the target,
 * so a failed write leaves the old contents alone. Devices and pipes cannot be replaced this way
 * and are opened and written directly. Both paths end in the same write-and-close step, which
 * passes the first failure's reason up through `why`.
 */
#include "platform/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace vl {

namespace {

bool WriteAllTo(int fd, std::string_view bytes, std::string& why) {
    size_t done = 0;
    while (done < bytes.size()) {
        // write may take only part of the bytes, so the loop resumes at `done`; a call interrupted
        // by a signal is simply repeated.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why = n < 0 ? std::strerror(errno) : "nothing could be written";
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Writes the bytes to an opened file and closes it: a close can be the first to report a full
// disk, so its failure counts as the write's.
bool WriteAndClose(int fd, std::string_view bytes, std::string& why) {
    // Reads errno from the caller's open, so no other call may come between the two.
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    bool ok = WriteAllTo(fd, bytes, why);
    // The descriptor is closed even after a failed write, but the earlier reason is kept.
    if (::close(fd) != 0 && ok) {
        why = std::strerror(errno);
        ok = false;
    }
    return ok;
}

bool WriteInPlace(const std::string& path, std::string_view bytes, std::string& why) {
    return WriteAndClose(::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC), bytes, why);
}

}  // namespace

bool OutputFile::Write(const std::string& path, std::string_view bytes, std::string& why) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target = path;
    // A link is written through, so the link stays a link.
    if (fs::is_symlink(target, ec)) {
        const fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec) target = resolved;
    }
    struct stat st {};
    // A path that does not exist fails stat and goes on to the temporary file, which creates it.
    if (::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (S_ISDIR(st.st_mode)) {
            why = "it is a directory";
            return false;
        }
        return WriteInPlace(target.string(), bytes, why);
    }
    fs::path temp = target;
    // Staying in the target's directory keeps the rename within one file system; the process id
    // keeps two running processes off the same temporary name.
    temp += ".tmp-" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    bool ok = WriteAndClose(fd, bytes, why);
    if (ok && std::rename(temp.c_str(), target.c_str()) != 0) {
        why = std::strerror(errno);
        ok = false;
    }
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

}  // namespace vl
