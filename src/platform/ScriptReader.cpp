#include "platform/ScriptReader.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/GameLoop.h"

namespace vl {

namespace {
constexpr int kWakeMillis = 100;
constexpr size_t kChunk = 16 * 1024;
}  // namespace

ScriptReader::~ScriptReader() {
    if (fd_ >= 0) ::close(fd_);
}

bool ScriptReader::Open(const std::string& path, std::string& why) {
    // Non-blocking, so neither opening a pipe nobody writes to yet nor reading from it can hold
    // the game past a stop signal; poll does the waiting.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        why = S_ISDIR(st.st_mode) ? "it is a directory" : std::strerror(errno);
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void ScriptReader::SetText(const std::string& text) {
    buffer_ = text;
    start_ = 0;
    ended_ = true;
}

ScriptReader::Fill ScriptReader::FillBuffer(std::string& why) {
    if (fd_ < 0) ended_ = true;
    if (ended_) return Fill::End;
    for (;;) {
        if (StopRequested()) return Fill::Stopped;
        pollfd p{fd_, POLLIN, 0};
        const int ready = ::poll(&p, 1, kWakeMillis);
        if (ready < 0 && errno != EINTR) {
            why = std::string("cannot read the script: ") + std::strerror(errno);
            return Fill::Failed;
        }
        // A pipe nobody has opened for writing yet reports nothing; one whose writers are gone
        // reports a hang-up, and the read below then finds what is left and the end.
        if (ready <= 0 || (p.revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
        char chunk[kChunk];
        const ssize_t n = ::read(fd_, chunk, sizeof chunk);
        if (n > 0) {
            buffer_.erase(0, start_);
            start_ = 0;
            buffer_.append(chunk, static_cast<size_t>(n));
            return Fill::Data;
        }
        if (n == 0) {
            ended_ = true;
            return Fill::End;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
        why = std::string("cannot read the script: ") + std::strerror(errno);
        return Fill::Failed;
    }
}

ScriptReader::Next ScriptReader::ReadLine(std::string& line, std::string& why) {
    size_t scanned = 0;  // bytes after start_ already known to hold no line break
    for (;;) {
        const size_t eol = buffer_.find('\n', start_ + scanned);
        scanned = (eol == std::string::npos ? buffer_.size() : eol) - start_;
        if (scanned > kMaxLineBytes) {
            why = "the line is longer than " + std::to_string(kMaxLineBytes) + " bytes; this is not a script";
            return Next::Refused;
        }
        if (eol == std::string::npos && !ended_) {
            switch (FillBuffer(why)) {
                case Fill::Data:
                case Fill::End: continue;
                case Fill::Stopped: return Next::Stopped;
                case Fill::Failed: return Next::Refused;
            }
        }
        if (eol == std::string::npos && scanned == 0) return Next::End;
        line.assign(buffer_, start_, scanned);
        start_ += scanned + (eol == std::string::npos ? 0 : 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find('\0') != std::string::npos) {
            why = "the line holds a NUL byte; this is not a script";
            return Next::Refused;
        }
        return Next::Line;
    }
}

}  // namespace vl
