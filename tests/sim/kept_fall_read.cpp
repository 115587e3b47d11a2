// Reading a kept fall through zlib, natively and on Windows; see kept_falls.h.
#include <fstream>
#include <iterator>

#include "falls/fall_messages.h"
#include "falls/fall_pack.h"
#include "kept_falls.h"

bool ReadKeptFall(const std::string& path, FallRecord* fall, std::string* problem) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *problem = "cannot read " + path;
        return false;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const FallError error = UnpackFall(bytes.data(), bytes.size(), fall);
    if (error != FallError::None) *problem = FallProblemMessage(error, path, Language::English);
    return error == FallError::None;
}
