// Reading a kept fall under node, whose zlib inflates the body, as the
// browser's own deflate does on the site; see kept_falls.h.
#include <emscripten.h>

#include <cstdlib>

#include "falls/fall_messages.h"
#include "kept_falls.h"

namespace {

// The body of the fall file at path, in memory the caller frees; its length
// in *size, or -1 when the file cannot be read or inflated.
EM_JS(uint8_t*, kd_inflate_kept_fall, (const char* path, int* size), {
    try {
        var bytes = require('fs').readFileSync(UTF8ToString(path));
        if (bytes.length < 4 || bytes[0] != 75 || bytes[1] != 68 || bytes[2] != 70) throw new Error('no fall');
        var body = require('zlib').inflateRawSync(bytes.subarray(4));
        var at = _malloc(body.length || 1);
        HEAPU8.set(body, at);
        HEAP32[size >> 2] = body.length;
        return at;
    } catch (e) {
        HEAP32[size >> 2] = -1;
        return 0;
    }
});

}  // namespace

bool ReadKeptFall(const std::string& path, FallRecord* fall, std::string* problem) {
    int size = -1;
    uint8_t* body = kd_inflate_kept_fall(path.c_str(), &size);
    if (size < 0) {
        *problem = "cannot read or inflate " + path;
        return false;
    }
    const FallError error = ReadFallBody(body, static_cast<size_t>(size), fall);
    std::free(body);
    if (error != FallError::None) *problem = FallProblemMessage(error, path, Language::English);
    return error == FallError::None;
}
