/*
 * Builds quote-search addresses by plain concatenation: host, fixed page path, then the escaped
 * speaker between fixed query fields.
 */
#include "core/QuoteSearchPage.h"

#include "core/Text.h"

std::string QuoteSearchPage::Page(const std::string& host) { return host + "rvkpublicsearch/public_search.php"; }

std::string QuoteSearchPage::SearchFor(const std::string& host, std::string_view speakerUtf8) {
    return Page(host) + "?searchField=" + vl::EscapeUrl(speakerUtf8) + "&submit=&action=getsearchresults";
}
