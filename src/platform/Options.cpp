#include "platform/Options.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/Resources.h"
#include "core/Printable.h"

namespace vl {

namespace fs = std::filesystem;

namespace {

// Accepts a string only if the whole of it is a decimal int: "12a" stops at the a and fails, as do
// a leading space, a plus sign or a number too large for int. On failure out may already hold the
// digits read, so callers must not use it then.
bool ParseInt(const std::string& s, int& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// An empty HOME counts as unset. The user database is asked next, and the current directory is the
// last resort, so the result is never missing.
std::string HomeDir() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    if (passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

std::string DefaultSaveDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The base directory rules ignore a relative XDG_DATA_HOME.
    if (xdg && *xdg == '/') return (fs::path(xdg) / "versilo").string();
    return (fs::path(HomeDir()) / ".local" / "share" / "versilo").string();
}

// The service's base address: the page path is appended to it, so a query or a fragment in it
// would swallow the path.
// Characters a shell gives a meaning to. The link goes to xdg-open as one argument and no shell of
// ours reads it, but xdg-open is itself a shell script handing it on to others: such characters
// have no business in a service's base address or a mail address, so they are refused.
constexpr const char* kShellSpecial = "'\"`$;()<>|\\";

// Returns the first refused character as a one-character string, so that the error message can
// show it; empty means none was found.
std::string ShellSpecialIn(const std::string& s) {
    const size_t at = s.find_first_of(kShellSpecial);
    return at == std::string::npos ? std::string() : s.substr(at, 1);
}

bool IsWebHost(const std::string& u) {
    size_t scheme = u.rfind("https://", 0) == 0 ? 8 : u.rfind("http://", 0) == 0 ? 7 : 0;
    if (scheme == 0 || u.size() == scheme || u[scheme] == '/') return false;
    // Reading bytes as unsigned keeps non-ASCII ones above the space; as negative chars they would
    // be refused along with the control characters.
    for (unsigned char c : u)
        if (c <= ' ' || c == 0x7F || c == '?' || c == '#') return false;
    return true;
}

// The address becomes "mailto:ADDR?subject=...": anything that could add a header or a
// second recipient has no place in it.
bool IsMailAddress(const std::string& a) {
    // Exactly one @ is required, with at least one character on each side of it.
    size_t at = a.find('@');
    if (at == std::string::npos || at == 0 || at + 1 == a.size() || a.find('@', at + 1) != std::string::npos) return false;
    // The percent sign is refused too, because an escape such as %2C could bring a refused
    // character back once the link is decoded.
    for (unsigned char c : a)
        if (c <= ' ' || c == 0x7F || c == '?' || c == '&' || c == '#' || c == ',' || c == ';' || c == '<' || c == '>' ||
            c == '%' || c == '"' || c == '\\')
            return false;
    return true;
}

// The actions of the options that take their value as it is given.
template <std::string Options::*field>
std::string Assign(Options& o, const std::string& value) {
    o.*field = value;
    return {};
}

template <bool Options::*field>
std::string Raise(Options& o, const std::string&) {
    o.*field = true;
    return {};
}

std::string SetDataDir(Options& o, const std::string& value) {
    std::error_code ec;
    if (!fs::is_directory(value, ec)) return "--data-dir: no such directory: " + value;
    o.dataDir = value;
    return {};
}

std::string SetToday(Options& o, const std::string& value) {
    auto d = Date::Parse(value);
    if (!d) return "--today: not a date (YYYY-MM-DD): " + value;
    o.today = d;
    return {};
}

std::string SetSize(Options& o, const std::string& value) {
    size_t x = value.find('x');
    int w = 0, h = 0;
    if (x == std::string::npos || !ParseInt(value.substr(0, x), w) || !ParseInt(value.substr(x + 1), h) || w < 16 || h < 16 ||
        w > 16384 || h > 16384)
        return "--size: expected WxH with each between 16 and 16384: " + value;
    o.width = w;
    o.height = h;
    o.sizeGiven = true;
    return {};
}

std::string SetDensity(Options& o, const std::string& value) {
    char* end = nullptr;
    const double d = std::strtod(value.c_str(), &end);
    if (end != value.c_str() + value.size() || !(d >= 0.5 && d <= 4)) return "--density: expected a number from 0.5 to 4: " + value;
    o.density = static_cast<float>(d);
    return {};
}

std::string SetPuzzle(Options& o, const std::string& value) {
    int n = 0;
    if (!ParseInt(value, n) || n < 0) return "--puzzle: not a puzzle number: " + value;
    o.puzzle = n;
    return {};
}

std::string SetWebAddress(Options& o, const std::string& value) {
    if (!IsWebHost(value) || !ShellSpecialIn(value).empty()) return "--web-address: not an http(s) address: " + value;
    o.webAddress = value;
    return {};
}

constexpr OptionRow kOptions[] = {
    {"--headless", "", Raise<&Options::headless>, "no window and no sound; 1/60 s of game time per frame"},
    {"--script", "FILE", Assign<&Options::script>, "drive the game from a script, then quit"},
    {"--save-dir", "DIR", Assign<&Options::saveDir>,
     "where saves live (default $XDG_DATA_HOME/versilo,\nelse ~/.local/share/versilo)"},
    {"--data-dir", "DIR", SetDataDir, "the game's data directory (default: found from the binary)"},
    {"--today", "YYYY-MM-DD", SetToday, "the calendar's today instead of the system clock's"},
    {"--size", "WxH", SetSize, "screen size in logical pixels (default 1280x720)"},
    {"--density", "D", SetDensity, "screen pixels per logical pixel, 0.5 to 4 (default 1)"},
    {"--log", "FILE", Assign<&Options::logFile>, "also write the diagnostic log to FILE"},
    {"--fps", "", Raise<&Options::logFps>, "write the frames drawn each second to the log (fps N)"},
    {"--puzzle", "N", SetPuzzle, "open puzzle number N at start"},
    // Judged by the game, which tells the player what is wrong with it.
    {"--open", "LINK", Assign<&Options::openLink>, "open the puzzle of a shared link at start"},
    {"--web-address", "URL", SetWebAddress, "the web build's address in shared links\n(env VERSILO_WEB_ADDRESS)"},
    {"--check-catalogue", "", Raise<&Options::checkCatalogue>, "check the puzzle catalogue and exit"},
    // Checked once every option is read: the environment stands in for a missing one.
    {"--quote-search-host", "URL", Assign<&Options::quoteSearchHost>,
     "quote search service's base address\n(env VERSILO_QUOTE_SEARCH_HOST)"},
    {"--feedback-address", "ADDR", Assign<&Options::feedbackAddress>,
     "feedback mail address (env VERSILO_FEEDBACK_ADDRESS)"},
    {"--version", "", Raise<&Options::showVersion>, "print the version and exit"},
    {"--help", "", Raise<&Options::showHelp>, "print this help and exit"},
};

const OptionRow* FindOption(const std::string& name) {
    for (const OptionRow& row : kOptions)
        if (name == row.name) return &row;
    return nullptr;
}

// A service's base address or a mail address: the option's value, else the environment's, else
// the built-in one; refused with the name of where it came from.
std::string CheckAddress(std::string& value, const char* option, const char* env, const char* fallback,
                         bool (*valid)(const std::string&), const char* what) {
    const bool given = !value.empty();
    if (!given) {
        const char* fromEnv = std::getenv(env);
        value = fromEnv && *fromEnv ? fromEnv : fallback;
    }
    const std::string name = given ? option : env;
    if (const std::string c = ShellSpecialIn(value); !c.empty())
        return name + ": " + c + " has no place in the address (no quotes, $, ;, parentheses, <, >, | or \\): " + value;
    if (!valid(value)) return name + ": " + what + value;
    return {};
}

}  // namespace

std::span<const OptionRow> Options::Table() { return kOptions; }

std::string Options::Parse(const std::vector<std::string>& args) { return Printable(ParseArgs(args)); }

std::string Options::ParseArgs(const std::vector<std::string>& args) {
    // Given options only: the environment's addresses are filled in after the loop.
    quoteSearchHost.clear();
    feedbackAddress.clear();
    for (size_t i = 0; i < args.size(); ++i) {
        std::string opt = args[i], value;
        bool inlineValue = false;
        if (opt.rfind("--", 0) == 0) {
            if (size_t eq = opt.find('='); eq != std::string::npos) {
                value = opt.substr(eq + 1);
                opt = opt.substr(0, eq);
                inlineValue = true;
            }
        }
        const OptionRow* row = FindOption(opt);
        if (!row) return args[i].rfind("-", 0) == 0 ? "unknown option " + args[i] : "unexpected argument " + args[i];
        if (!*row->argument) {
            if (inlineValue) return opt + " takes no value";
        } else {
            if (!inlineValue) {
                if (i + 1 >= args.size()) return opt + " needs a value";
                value = args[++i];
            }
            if (value.empty()) return opt + " needs a non-empty value";
        }
        if (std::string e = row->action(*this, value); !e.empty()) return e;
    }
    if (auto e = CheckAddress(quoteSearchHost, "--quote-search-host", "VERSILO_QUOTE_SEARCH_HOST", kDefaultQuoteSearchHost,
                              IsWebHost, "not an http(s) base address: ");
        !e.empty())
        return e;
    if (quoteSearchHost.back() != '/') quoteSearchHost += '/';
    if (auto e = CheckAddress(feedbackAddress, "--feedback-address", "VERSILO_FEEDBACK_ADDRESS", kDefaultFeedbackAddress,
                              IsMailAddress, "not a plain mail address: ");
        !e.empty())
        return e;
    if (width * density > 16384 || height * density > 16384 || width * density < 16 || height * density < 16)
        return "--size and --density: the screen would be outside 16 to 16384 pixels each way";
    if (webAddress.empty()) {
        const char* env = std::getenv("VERSILO_WEB_ADDRESS");
        webAddress = env && *env && IsWebHost(env) && ShellSpecialIn(env).empty() ? env : kDefaultWebAddress;
    }
    if (webAddress.empty()) {
        const char* env = std::getenv("VERSILO_WEB_ADDRESS");
        webAddress = env && *env && IsWebHost(env) && ShellSpecialIn(env).empty() ? env : kDefaultWebAddress;
    }
    if (saveDir.empty()) saveDir = DefaultSaveDir();
    if (dataDir.empty()) dataDir = Resources::DefaultDataDir();
    return {};
}

std::string Options::PrepareSaveDir() const {
    std::error_code ec;
    if (fs::is_directory(saveDir, ec)) return {};
    fs::create_directories(saveDir, ec);
    if (ec || !fs::is_directory(saveDir, ec)) return "cannot create save directory " + Printable(saveDir) + ": " + ec.message();
    return {};
}

std::string Options::HelpText() {
    // Names and arguments in a column of their own; a help line that goes on is indented to it.
    constexpr size_t kColumn = 27;
    std::string out = "Usage: versilo [options]\n";
    for (const OptionRow& row : kOptions) {
        std::string head = row.name;
        if (*row.argument) head += std::string(" ") + row.argument;
        head.resize(std::max(kColumn, head.size() + 1), ' ');
        std::string help = row.help;
        const std::string indent(2 + kColumn, ' ');
        for (size_t nl = help.find('\n'); nl != std::string::npos; nl = help.find('\n', nl + 1 + indent.size()))
            help.insert(nl + 1, indent);
        out += "  " + head + help + "\n";
    }
    return out;
}

}  // namespace vl
