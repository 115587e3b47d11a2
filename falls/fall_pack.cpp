// Files and links of falls over zlib; see fall_pack.h.
#include "falls/fall_pack.h"

#include <zlib.h>

namespace {


// Raw deflate (no wrapper), at the best compression: a link should be short.
std::vector<uint8_t> Deflate(const std::vector<uint8_t>& body) {
    z_stream z{};
    std::vector<uint8_t> out;
    // The negative window size asks zlib for raw deflate with a 32 KiB window, and Inflate must
    // pass the same -15. If the setup fails, the caller gets an empty vector.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) return out;
    // deflateBound needs the initialised stream and gives the largest size the output can take, so
    // one deflate call with Z_FINISH is enough and no loop is needed.
    out.resize(deflateBound(&z, static_cast<uLong>(body.size())));
    z.next_in = const_cast<Bytef*>(body.data());
    z.avail_in = static_cast<uInt>(body.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&z, Z_FINISH);
    // Cuts the buffer from the bound to the bytes really written. total_out is read before
    // deflateEnd releases the stream.
    out.resize(result == Z_STREAM_END ? z.total_out : 0);
    deflateEnd(&z);
    return out;
}

// Inflates at most kMaxFallBytes; the stream must end exactly at the end of the input.
FallError Inflate(const uint8_t* data, size_t size, std::vector<uint8_t>* body) {
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) return FallError::Damaged;
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(size);
    std::vector<uint8_t> out;
    uint8_t chunk[65536];
    int result = Z_OK;
    FallError error = FallError::None;
    while (result == Z_OK) {
        z.next_out = chunk;
        z.avail_out = sizeof chunk;
        result = inflate(&z, Z_NO_FLUSH);
        // Z_BUF_ERROR means inflate could make no progress, as with empty input, or input that ran
        // out just as the last chunk was filled.
        if (result != Z_OK && result != Z_STREAM_END) {
            error = result == Z_BUF_ERROR ? FallError::Truncated : FallError::Damaged;
            break;
        }
        out.insert(out.end(), chunk, chunk + (sizeof chunk - z.avail_out));
        // Checked after each chunk, so a small input that expands hugely stops at most 64 KiB past
        // the limit.
        if (out.size() > kMaxFallBytes) {
            error = FallError::TooLarge;
            break;
        }
        // No progress and no end: the input ran out mid-stream.
        if (result == Z_OK && z.avail_in == 0 && z.avail_out != 0) {
            error = FallError::Truncated;
            break;
        }
    }
    // Input left over here means that the stream ended before the data did.
    if (error == FallError::None && z.avail_in != 0) error = FallError::TrailingBytes;
    inflateEnd(&z);
    // The caller's body is replaced only on success.
    if (error == FallError::None) *body = std::move(out);
    return error;
}

}  // namespace

std::vector<uint8_t> PackFall(const FallHeader& header, const float* dt, const uint8_t* arrows,
                              size_t steps) {
    std::vector<uint8_t> bytes = Deflate(FallBody(header, dt, arrows, steps));
    // The prefix goes on after deflating, so it stays uncompressed and UnpackFall can check it
    // before it inflates anything.
    PutFallPrefix(&bytes);
    return bytes;
}

std::vector<uint8_t> PackFall(const FallRecord& record) {
    return PackFall(record.header, record.dt.data(), record.arrows.data(), record.dt.size());
}

FallError UnpackFall(const uint8_t* data, size_t size, FallRecord* record) {
    if (size > kMaxFallBytes) return FallError::TooLarge;
    // Must pass before the subtraction below: success means that size is at least kFallPrefixSize,
    // so the remaining length cannot wrap.
    const FallError prefix = CheckFallPrefix(data, size);
    if (prefix != FallError::None) return prefix;
    std::vector<uint8_t> body;
    const FallError inflated = Inflate(data + kFallPrefixSize, size - kFallPrefixSize, &body);
    if (inflated != FallError::None) return inflated;
    return ReadFallBody(body.data(), body.size(), record);
}

