#pragma once
// Hands a script to the driver one line at a time, so a script is carried out as it arrives and
// never held whole: a pipe that keeps writing costs no more memory than a short file, and an
// endless byte stream (/dev/zero) is refused at its first overlong line. While it waits for input
// it wakes every tenth of a second to look for a stop signal (SIGTERM, SIGINT, SIGHUP), so a pipe
// that never ends cannot keep the game from quitting.
#include <string>

namespace vl {

class ScriptReader {
public:
    // No script line the game understands comes near this; longer input is not a script.
    static constexpr size_t kMaxLineBytes = 64 * 1024;

    enum class Next {
        Line,     // `line` holds the next line, without its line break
        End,      // the script is over
        Stopped,  // a stop signal came while waiting for input
        Refused,  // the input is not a script (`why` says how); the line number is that line's
    };

    ScriptReader() = default;
    ~ScriptReader();
    ScriptReader(const ScriptReader&) = delete;
    ScriptReader& operator=(const ScriptReader&) = delete;

    // Opens a file, a pipe or a device for reading; false with `why` when it cannot be read.
    bool Open(const std::string& path, std::string& why);
    // Reads from a text in memory instead.
    void SetText(const std::string& text);

    Next ReadLine(std::string& line, std::string& why);

private:
    enum class Fill { Data, End, Stopped, Failed };
    Fill FillBuffer(std::string& why);

    int fd_ = -1;
    std::string buffer_;
    size_t start_ = 0;  // where the unread part of buffer_ begins
    bool ended_ = false;
};

}  // namespace vl
