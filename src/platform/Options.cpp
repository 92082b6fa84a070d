#include "platform/Options.h"

#include <pwd.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/Resources.h"
#include "core/Printable.h"

namespace vl {

namespace fs = std::filesystem;

namespace {

bool ParseInt(const std::string& s, int& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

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

std::string ShellSpecialIn(const std::string& s) {
    const size_t at = s.find_first_of(kShellSpecial);
    return at == std::string::npos ? std::string() : s.substr(at, 1);
}

bool IsWebHost(const std::string& u) {
    size_t scheme = u.rfind("https://", 0) == 0 ? 8 : u.rfind("http://", 0) == 0 ? 7 : 0;
    if (scheme == 0 || u.size() == scheme || u[scheme] == '/') return false;
    for (unsigned char c : u)
        if (c <= ' ' || c == 0x7F || c == '?' || c == '#') return false;
    return true;
}

// The address becomes "mailto:ADDR?subject=...": anything that could add a header or a
// second recipient has no place in it.
bool IsMailAddress(const std::string& a) {
    size_t at = a.find('@');
    if (at == std::string::npos || at == 0 || at + 1 == a.size() || a.find('@', at + 1) != std::string::npos) return false;
    for (unsigned char c : a)
        if (c <= ' ' || c == 0x7F || c == '?' || c == '&' || c == '#' || c == ',' || c == ';' || c == '<' || c == '>' ||
            c == '%' || c == '"' || c == '\\')
            return false;
    return true;
}

}  // namespace

std::string Options::Parse(const std::vector<std::string>& args) { return Printable(ParseArgs(args)); }

std::string Options::ParseArgs(const std::vector<std::string>& args) {
    std::string quoteHost, feedback;
    bool quoteGiven = false, feedbackGiven = false;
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
        auto flag = [&]() -> std::string {
            return inlineValue ? opt + " takes no value" : std::string();
        };
        auto need = [&]() -> bool {
            if (inlineValue) return true;
            if (i + 1 >= args.size()) return false;
            value = args[++i];
            return true;
        };
        if (opt == "--headless" || opt == "--version" || opt == "--help" || opt == "--check-catalogue" || opt == "--fps") {
            if (auto e = flag(); !e.empty()) return e;
            if (opt == "--headless") headless = true;
            else if (opt == "--fps") logFps = true;
            else if (opt == "--version") showVersion = true;
            else if (opt == "--help") showHelp = true;
            else checkCatalogue = true;
            continue;
        }
        bool known = opt == "--script" || opt == "--save-dir" || opt == "--data-dir" || opt == "--today" ||
                     opt == "--size" || opt == "--density" || opt == "--log" || opt == "--puzzle" || opt == "--quote-search-host" ||
                     opt == "--feedback-address" || opt == "--open" || opt == "--web-address";
        if (!known) return args[i].rfind("-", 0) == 0 ? "unknown option " + args[i] : "unexpected argument " + args[i];
        if (!need()) return opt + " needs a value";
        if (value.empty()) return opt + " needs a non-empty value";
        if (opt == "--script") {
            script = value;
        } else if (opt == "--save-dir") {
            saveDir = value;
        } else if (opt == "--data-dir") {
            std::error_code ec;
            if (!fs::is_directory(value, ec)) return "--data-dir: no such directory: " + value;
            dataDir = value;
        } else if (opt == "--today") {
            auto d = Date::Parse(value);
            if (!d) return "--today: not a date (YYYY-MM-DD): " + value;
            today = d;
        } else if (opt == "--size") {
            size_t x = value.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !ParseInt(value.substr(0, x), w) || !ParseInt(value.substr(x + 1), h) || w < 16 ||
                h < 16 || w > 16384 || h > 16384)
                return "--size: expected WxH with each between 16 and 16384: " + value;
            width = w;
            height = h;
        } else if (opt == "--density") {
            char* end = nullptr;
            const double d = std::strtod(value.c_str(), &end);
            if (end != value.c_str() + value.size() || !(d >= 0.5 && d <= 4)) return "--density: expected a number from 0.5 to 4: " + value;
            density = static_cast<float>(d);
        } else if (opt == "--log") {
            logFile = value;
        } else if (opt == "--puzzle") {
            int n = 0;
            if (!ParseInt(value, n) || n < 0) return "--puzzle: not a puzzle number: " + value;
            puzzle = n;
        } else if (opt == "--open") {
            openLink = value;  // judged by the game, which tells the player what is wrong with it
        } else if (opt == "--web-address") {
            if (!IsWebHost(value) || !ShellSpecialIn(value).empty()) return "--web-address: not an http(s) address: " + value;
            webAddress = value;
        } else if (opt == "--quote-search-host") {
            quoteHost = value;
            quoteGiven = true;
        } else if (opt == "--feedback-address") {
            feedback = value;
            feedbackGiven = true;
        }
    }
    if (!quoteGiven) {
        const char* env = std::getenv("VERSILO_QUOTE_SEARCH_HOST");
        quoteHost = env && *env ? env : kDefaultQuoteSearchHost;
    }
    const std::string quoteName = quoteGiven ? "--quote-search-host" : "VERSILO_QUOTE_SEARCH_HOST";
    if (const std::string c = ShellSpecialIn(quoteHost); !c.empty())
        return quoteName + ": " + c + " has no place in the address (no quotes, $, ;, parentheses, <, >, | or \\): " +
               quoteHost;
    if (!IsWebHost(quoteHost)) return quoteName + ": not an http(s) base address: " + quoteHost;
    if (quoteHost.back() != '/') quoteHost += '/';
    quoteSearchHost = quoteHost;
    if (!feedbackGiven) {
        const char* env = std::getenv("VERSILO_FEEDBACK_ADDRESS");
        feedback = env && *env ? env : kDefaultFeedbackAddress;
    }
    const std::string feedbackName = feedbackGiven ? "--feedback-address" : "VERSILO_FEEDBACK_ADDRESS";
    if (const std::string c = ShellSpecialIn(feedback); !c.empty())
        return feedbackName + ": " + c + " has no place in the address (no quotes, $, ;, parentheses, <, >, | or \\): " +
               feedback;
    if (!IsMailAddress(feedback)) return feedbackName + ": not a plain mail address: " + feedback;
    feedbackAddress = feedback;
    if (width * density > 16384 || height * density > 16384 || width * density < 16 || height * density < 16)
        return "--size and --density: the screen would be outside 16 to 16384 pixels each way";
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
    return "Usage: versilo [options]\n"
           "  --headless                 no window and no sound; 1/60 s of game time per frame\n"
           "  --script FILE              drive the game from a script, then quit\n"
           "  --save-dir DIR             where saves live (default $XDG_DATA_HOME/versilo,\n"
           "                             else ~/.local/share/versilo)\n"
           "  --data-dir DIR             the game's data directory (default: found from the binary)\n"
           "  --today YYYY-MM-DD         the calendar's today instead of the system clock's\n"
           "  --size WxH                 screen size in logical pixels (default 1280x720)\n"
           "  --density D                screen pixels per logical pixel, 0.5 to 4 (default 1)\n"
           "  --log FILE                 also write the diagnostic log to FILE\n"
           "  --fps                      write the frames drawn each second to the log (fps N)\n"
           "  --puzzle N                 open puzzle number N at start\n"
           "  --open LINK                open the puzzle of a shared link at start\n"
           "  --web-address URL          the web build's address in shared links\n"
           "                             (env VERSILO_WEB_ADDRESS)\n"
           "  --check-catalogue          check the puzzle catalogue and exit\n"
           "  --quote-search-host URL    quote search service's base address\n"
           "                             (env VERSILO_QUOTE_SEARCH_HOST)\n"
           "  --feedback-address ADDR    feedback mail address (env VERSILO_FEEDBACK_ADDRESS)\n"
           "  --version                  print the version and exit\n"
           "  --help                     print this help and exit\n";
}

}  // namespace vl
