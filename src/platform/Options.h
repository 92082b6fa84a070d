#pragma once
// The command line, shared by both backends. Parse reports a bad option or value as a one-line
// message; the caller prints it and exits with status 2.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/Calendar.h"

namespace vl {

struct Options;

// One command-line option: the parser, the --help text and the README's table all read this.
struct OptionRow {
    const char* name;      // "--size"
    const char* argument;  // what the value looks like ("WxH"); empty for an option without one
    // Takes the value (empty for an option without one) into the options; an error message, or
    // empty when the value is good.
    std::string (*action)(Options& options, const std::string& value);
    const char* help;  // one line, or lines joined by '\n'
};

struct Options {
    bool headless = false;
    std::string script;      // --script FILE
    std::string saveDir;     // --save-dir DIR (resolved default filled in by Parse)
    std::string dataDir;     // --data-dir DIR (resolved default filled in by Parse)
    std::optional<Date> today;
    int width = 1280, height = 720;  // --size WxH, in logical pixels
    bool sizeGiven = false;          // --size was given: it wins over the remembered window
    float density = 1;               // --density D: screen pixels per logical pixel
    std::string logFile;
    bool logFps = false;     // --fps: "fps N" in the log every second
    bool showVersion = false, showHelp = false;
    // Game-level options (the engine only carries them).
    std::optional<int> puzzle;      // --puzzle N
    std::string openLink;           // --open LINK: a puzzle link (an address or its "#..." part)
    std::string webAddress;         // --web-address: the web build's address, for shared links
    bool checkCatalogue = false;    // --check-catalogue
    std::string quoteSearchHost;    // --quote-search-host, ending in "/" (default from VERSILO_QUOTE_SEARCH_HOST or built in)
    std::string feedbackAddress;    // --feedback-address (default from VERSILO_FEEDBACK_ADDRESS or built in)

    // Returns an error message, or empty on success. A value quoted in it is shown escaped
    // (Printable), since the message goes to a terminal.
    std::string Parse(const std::vector<std::string>& args);
    // Every option, in the order --help lists them.
    static std::span<const OptionRow> Table();
    static std::string HelpText();
    // Creates the save directory (and its parents) if missing. Returns an error message or empty.
    std::string PrepareSaveDir() const;

    static constexpr const char* kDefaultQuoteSearchHost = "https://quotes.versilo.example/";
    static constexpr const char* kDefaultFeedbackAddress = "feedback@versilo.example";
    static constexpr const char* kDefaultWebAddress = "https://play.versilo.example/";

private:
    std::string ParseArgs(const std::vector<std::string>& args);
};

}  // namespace vl
