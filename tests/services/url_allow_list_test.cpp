// The URL allow-list and the refusal log line, checked through the null backend
// that tests and headless runs use.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/app_services.h"
#include "engine/log.h"

namespace {

// The URL is a std::string so that a case can carry an embedded NUL byte.
struct UrlCase {
    const char* name;
    std::string url;
    bool allowed;
};

// Prints the name in place of the URL, whose raw control bytes would garble the test output.
void PrintTo(const UrlCase& c, std::ostream* os) {
    *os << c.name;
}

// Pads the 12-byte prefix with 'x': 2048 gives 2036 of them. The length must be at least 12, or
// the unsigned subtraction wraps round.
std::string HttpsOfLength(size_t length) {
    std::string url = "https://a.b/";
    url.append(length - url.size(), 'x');
    return url;
}

// Pairs of cases mark the limits: 2048 bytes pass and 2049 do not, and port 65536 is one above the
// highest valid port. The embedded NUL case needs its explicit length of 15 (12 for the prefix, 3
// for x, NUL and y), because a plain literal would stop at the NUL. Names must be unique and free
// of punctuation other than underscores, since they become test names.
const UrlCase kUrlCases[] = {
    {"privacy_page_with_query", "https://example.com/privacy?x=1&y=2", true},
    {"play_store_details", "market://details?id=com.kids.app", true},
    {"app_store_page", "itms-apps://apps.apple.com/app/id123", true},
    {"scheme_in_upper_case", "HTTPS://Example.COM/a", true},
    {"mixed_case_store_scheme", "Market://details?id=a.b", true},
    {"host_only", "https://a.b", true},
    {"host_with_port", "https://a.b:8443/x", true},
    {"fragment_and_percent_escapes", "https://a.b/p%20q#top", true},
    {"exactly_the_longest_allowed", HttpsOfLength(2048), true},
    {"one_byte_too_long", HttpsOfLength(2049), false},
    {"empty", "", false},
    {"file_scheme", "file:///etc/passwd", false},
    {"javascript_scheme", "javascript:alert(1)", false},
    {"plain_http", "http://a.b", false},
    {"data_scheme", "data:text/html,<b>x</b>", false},
    {"no_scheme", "example.com/privacy", false},
    {"looks_like_an_option", "-oProxyCommand=x", false},
    {"leading_space", " https://a.b", false},
    {"leading_tab", "\thttps://a.b", false},
    {"https_without_slashes", "https:a.b", false},
    {"empty_host", "https:///x", false},
    {"empty_store_target", "market://", false},
    {"host_with_underscore", "https://a_b.c/", false},
    {"user_info_in_authority", "https://evil@a.b/", false},
    {"empty_label_in_host", "https://a..b/", false},
    {"host_label_starts_with_dash", "https://-a.b/", false},
    {"port_not_a_number", "https://a.b:x/", false},
    {"port_empty", "https://a.b:/", false},
    {"port_out_of_range", "https://a.b:65536/", false},
    {"semicolon_command", "https://a.b/;rm -rf ~", false},
    {"command_substitution", "https://a.b/$(id)", false},
    {"backtick", "https://a.b/`id`", false},
    {"pipe", "https://a.b/|sh", false},
    {"redirect", "https://a.b/>out", false},
    {"backslash", "https://a.b\\@evil.c/", false},
    {"double_quote", "https://a.b/\"x", false},
    {"single_quote", "https://a.b/'x", false},
    {"space_in_path", "https://a.b/x y", false},
    {"newline", "https://a.b/\nx", false},
    {"carriage_return", "https://a.b/\rx", false},
    {"tab_in_path", "https://a.b/\tx", false},
    {"embedded_nul", std::string("https://a.b/x\0y", 15), false},
    {"delete_character", "https://a.b/\x7fx", false},
    {"non_ascii_byte", "https://a.b/\xc3\xa9", false},
};

// The log is shared by the whole process, so it is emptied before each case to make the counts
// below exact.
class UrlAllowListTest : public testing::TestWithParam<UrlCase> {
  protected:
    void SetUp() override { engine::Log::Clear(); }
};

TEST_P(UrlAllowListTest, DecidesAsExpected) {
    EXPECT_EQ(engine::IsAllowedUrl(GetParam().url), GetParam().allowed);
}

// Checks that OpenUrl follows the same verdict as IsAllowedUrl. An allowed URL must be stored
// unchanged, while a refused one must leave lastOpenedUrl empty and add one log line.
TEST_P(UrlAllowListTest, NullServicesOpenOnlyAllowedAndLogEachRefusalOnce) {
    const UrlCase& c = GetParam();
    engine::NullAppServices services;
    EXPECT_EQ(services.OpenUrl(c.url), c.allowed);
    if (c.allowed) {
        EXPECT_EQ(services.lastOpenedUrl, c.url);
        // Searches for the shorter "refused", so a refusal in any other wording would be noticed
        // too.
        EXPECT_EQ(engine::Log::Count("refused"), 0);
    } else {
        EXPECT_TRUE(services.lastOpenedUrl.empty());
        EXPECT_EQ(engine::Log::Count("refused to open URL"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Urls, UrlAllowListTest, testing::ValuesIn(kUrlCases),
                         [](const testing::TestParamInfo<UrlCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(UrlForLogTest, EscapesControlAndNonAsciiBytesSoTheLineStaysOneLine) {
    // The literal is 19 bytes long: 12 for the prefix and 7 special characters. The NUL is
    // appended separately as the twentieth byte, to show that escaping does not stop there.
    const std::string url =
        std::string("https://a.b/\n\r\t\x01\"\\\xff", 19) + std::string(1, '\0');
    // Quotes and backslashes are escaped as well, so an escaped byte cannot be confused with the
    // same characters typed in the URL.
    EXPECT_EQ(engine::UrlForLog(url), "https://a.b/\\n\\r\\t\\x01\\\"\\\\\\xff\\x00");
}

TEST(UrlForLogTest, CutsLongUrlsAndNotesTheirLength) {
    const std::string url = "https://a.b/" + std::string(5000, 'z');
    const std::string logged = engine::UrlForLog(url);
    EXPECT_LT(logged.size(), 200u);
    EXPECT_EQ(logged.compare(0, 12, "https://a.b/"), 0);
    // The length noted is that of the whole URL, 12 + 5000 = 5012, not of the part that was kept.
    EXPECT_NE(logged.find("(5012 bytes)"), std::string::npos);
}

TEST(UrlForLogTest, RefusalLineNamesTheUrl) {
    engine::Log::Clear();
    engine::NullAppServices services;
    services.OpenUrl("javascript:alert(1)");
    // Fatal on failure, because the next line indexes the first log entry.
    ASSERT_EQ(engine::Log::Lines().size(), 1u);
    EXPECT_NE(engine::Log::Lines()[0].find("\"javascript:alert(1)\""), std::string::npos);
}

}  // namespace
