// Links of falls; see fall_link.h.
#include "falls/fall_link.h"

#include <cstring>

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string Base64Url(const uint8_t* data, size_t size) {
    std::string text;
    text.reserve((size * 4 + 2) / 3);
    for (size_t i = 0; i < size; i += 3) {
        const size_t n = size - i < 3 ? size - i : 3;
        uint32_t group = static_cast<uint32_t>(data[i]) << 16;
        if (n > 1) group |= static_cast<uint32_t>(data[i + 1]) << 8;
        if (n > 2) group |= data[i + 2];
        for (size_t k = 0; k <= n; ++k) text += kAlphabet[(group >> (18 - 6 * k)) & 63];
    }
    return text;
}

namespace {

// Every whole byte the text holds; false on a character outside the
// alphabet. *complete says whether the text ends as an encoding ends.
bool DecodeBase64Url(const std::string& text, std::vector<uint8_t>* bytes, bool* complete) {
    std::vector<uint8_t> out;
    out.reserve(text.size() * 3 / 4);
    uint32_t group = 0;
    int bits = 0;
    for (char c : text) {
        const int value = Sextet(c);
        if (value < 0) return false;
        group = (group << 6) | static_cast<uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>(group >> bits));
        }
    }
    // The bits left over pad the last byte and must be zero.
    *complete = text.size() % 4 != 1 && (group & ((1u << bits) - 1)) == 0;
    *bytes = std::move(out);
    return true;
}

}  // namespace

bool FromBase64Url(const std::string& text, std::vector<uint8_t>* bytes) {
    std::vector<uint8_t> out;
    bool complete = false;
    if (!DecodeBase64Url(text, &out, &complete) || !complete) return false;
    *bytes = std::move(out);
    return true;
}

std::string FallLinkFragment(const std::vector<uint8_t>& fallBytes) {
    return std::string(kFallLinkKey) + Base64Url(fallBytes.data(), fallBytes.size());
}

bool LooksLikeFallLink(const std::string& text) {
    if (text.find(kFallLinkKey) != std::string::npos || text.find("://") != std::string::npos) return true;
    // Every fall's base64url begins with that of "KDF".
    size_t at = 0;
    while (at < text.size() && IsBlank(text[at])) ++at;
    if (text.compare(at, 4, "S0RG") != 0) return false;
    for (; at < text.size(); ++at)
        if (!IsBlank(text[at]) && Sextet(text[at]) < 0) return false;
    return true;
}

FallError FallBytesFromLink(const std::string& link, std::vector<uint8_t>* fallBytes) {
    size_t begin = 0, end = link.size();
    const size_t key = link.find(kFallLinkKey);
    if (key != std::string::npos) {
        begin = key + std::strlen(kFallLinkKey);
        const size_t amp = link.find('&', begin);
        if (amp != std::string::npos) end = amp;
    } else if (link.find('#') != std::string::npos || link.find("://") != std::string::npos) {
        return FallError::NotAFall;
    }
    while (begin < end && IsBlank(link[begin])) ++begin;
    while (end > begin && IsBlank(link[end - 1])) --end;
    if (begin == end) return FallError::Empty;
    if ((end - begin) > kMaxFallBytes / 3 * 4) return FallError::TooLarge;
    // A link cut short in a message still decodes as far as it goes: the
    // fall's reader then finds its end missing.
    std::vector<uint8_t> bytes;
    bool complete = false;
    if (!DecodeBase64Url(link.substr(begin, end - begin), &bytes, &complete)) return FallError::Damaged;
    *fallBytes = std::move(bytes);
    return FallError::None;
}
