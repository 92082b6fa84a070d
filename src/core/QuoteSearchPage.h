#pragma once
// Builds the addresses of the quote-search page on the game's web service. The host is a base
// address ending in "/" (the launch options make sure of that); a speaker's name is escaped byte by
// byte, so nothing in it can end the query or change the page.
#include <string>
#include <string_view>

class QuoteSearchPage {
public:
    // The search page itself, with no query.
    static std::string Page(const std::string& host);
    // The search page listing the quotations of one speaker (name in UTF-8).
    static std::string SearchFor(const std::string& host, std::string_view speakerUtf8);
};
