/*
 * Decides which URLs may be opened and words the log line for those that may not. IsAllowedUrl
 * tests the length, then each character, then the scheme, and last the host and optional port;
 * path and query get the character test only. NullAppServices::OpenUrl shows the order a backend
 * follows: check, then log and return false, or go ahead.
 */
#include "engine/app_services.h"

#include <cstddef>

#include "engine/log.h"

namespace engine {
namespace {

constexpr size_t kMaxUrlLength = 2048;
// Enough to recognise the URL in the log without letting one call flood it.
constexpr size_t kMaxLoggedBytes = 120;

// Entries must be lower case, because StartsWithNoCase lowers the URL's letters but not the
// prefix.
constexpr const char* kAllowedSchemes[] = {"https://", "market://", "itms-apps://"};

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    size_t i = 0;
    for (; prefix[i] != '\0'; ++i) {
        if (i >= text.size() || LowerAscii(text[i]) != prefix[i]) return false;
    }
    return true;
}

bool IsAsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Printable ASCII only, and none of the characters a shell or a quoted command
// line would treat specially; none of them is needed unencoded in our URLs.
bool IsAllowedUrlChar(char c) {
    // Where char is signed, bytes from 0x80 up are negative; the cast makes them large so that the
    // upper bound catches them. Space (0x20) and DEL (0x7F) are refused too.
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7F) return false;
    switch (c) {
        case ';':
        case '`':
        case '$':
        case '|':
        case '<':
        case '>':
        case '\\':
        case '"':
        case '\'':
        case '{':
        case '}':
        case '^':
            return false;
        default:
            return true;
    }
}

// Host names: dot-separated labels of letters, digits and inner dashes.
bool IsAllowedHost(const std::string& host) {
    if (host.empty()) return false;
    size_t labelStart = 0;
    // Runs one step past the end so that the last label is checked like those closed by a dot.
    // "a..b" and "a." are refused because each has an empty label.
    for (size_t i = 0; i <= host.size(); ++i) {
        if (i == host.size() || host[i] == '.') {
            const size_t len = i - labelStart;
            // The length test must come first: for a leading dot, i is 0 and host[i - 1] would
            // read before the string.
            if (len == 0 || host[labelStart] == '-' || host[i - 1] == '-') return false;
            labelStart = i + 1;
        } else if (!IsAsciiLetterOrDigit(host[i]) && host[i] != '-') {
            return false;
        }
    }
    return true;
}

bool IsAllowedPort(const std::string& port) {
    // Five digits at most keeps value no higher than 99999, so it cannot overflow. "080" passes as
    // 80, while "0" and "65536" fail the range test below.
    if (port.empty() || port.size() > 5) return false;
    long value = 0;
    for (char c : port) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= 65535;
}

// The part between "scheme://" and the first '/', '?' or '#': host[:port].
// Anything else there (user info, brackets) is refused.
bool IsAllowedAuthority(const std::string& authority) {
    // Splits at the first colon; a second one ends up in the port and fails its digit test. A
    // colon with nothing after it is refused as an empty port.
    const size_t colon = authority.find(':');
    if (colon == std::string::npos) return IsAllowedHost(authority);
    return IsAllowedHost(authority.substr(0, colon)) && IsAllowedPort(authority.substr(colon + 1));
}

const char kHex[] = "0123456789abcdef";

}  // namespace

bool IsAllowedUrl(const std::string& url) {
    if (url.empty() || url.size() > kMaxUrlLength) return false;
    for (char c : url) {
        if (!IsAllowedUrlChar(c)) return false;
    }
    for (const char* scheme : kAllowedSchemes) {
        if (!StartsWithNoCase(url, scheme)) continue;
        const size_t start = std::char_traits<char>::length(scheme);
        size_t end = url.find_first_of("/?#", start);
        if (end == std::string::npos) end = url.size();
        return IsAllowedAuthority(url.substr(start, end - start));
    }
    return false;
}

std::string UrlForLog(const std::string& url) {
    // The limit counts bytes of the URL, not of the output. An escape takes up to four characters,
    // so 120 bytes can become 480.
    const size_t shown = url.size() < kMaxLoggedBytes ? url.size() : kMaxLoggedBytes;
    std::string out;
    out.reserve(shown + 16);
    for (size_t i = 0; i < shown; ++i) {
        const auto u = static_cast<unsigned char>(url[i]);
        switch (url[i]) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\\':
                out += "\\\\";
                break;
            // LogRefusedUrl puts the text between quotes, so a quote inside it is escaped to keep
            // the end of the URL clear.
            case '"':
                out += "\\\"";
                break;
            default:
                if (u < 0x20 || u >= 0x7F) {
                    out += "\\x";
                    // High half first, then low: byte 0xC3 is written as \xc3.
                    out += kHex[u >> 4];
                    out += kHex[u & 0xF];
                } else {
                    out += url[i];
                }
        }
    }
    // A 300-byte URL shows its first 120 bytes followed by "... (300 bytes)".
    if (shown < url.size()) out += "... (" + std::to_string(url.size()) + " bytes)";
    return out;
}

void LogRefusedUrl(const std::string& url) {
    Log::Error("app services: refused to open URL \"" + UrlForLog(url) + "\"");
}

bool NullAppServices::OpenUrl(const std::string& url) {
    if (!IsAllowedUrl(url)) {
        LogRefusedUrl(url);
        return false;
    }
    // Set only for accepted URLs; a refusal leaves the previous one in place.
    lastOpenedUrl = url;
    return true;
}

}  // namespace engine
