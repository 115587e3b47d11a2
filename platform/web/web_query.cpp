// Web backend, the query string: percent-decoding only. A '%' not followed by
// two hex digits stays a '%', so a malformed escape reaches the game's own
// check instead of failing somewhere on the way.
#include "platform/web/web_query.h"

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string ParameterStringOfQuery(const std::string& search) {
    size_t i = !search.empty() && search[0] == '?' ? 1 : 0;
    std::string decoded;
    while (i < search.size()) {
        if (search[i] == '%' && i + 2 < search.size() && HexValue(search[i + 1]) >= 0 && HexValue(search[i + 2]) >= 0) {
            decoded += static_cast<char>(HexValue(search[i + 1]) * 16 + HexValue(search[i + 2]));
            i += 3;
        } else {
            decoded += search[i++];
        }
    }
    return decoded;
}
