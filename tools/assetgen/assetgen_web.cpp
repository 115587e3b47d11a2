// The asset generator in the browser: the game page's worker
// (site/asset_worker.js) instantiates this program and asks it for the
// files the game reads, one at a time by name, as the native generator
// writes them (MakeAssetFile): the same bytes. No file system, no clock,
// nothing imported but what the C++ runtime itself asks for.
//
// The worker writes the name (at most 63 bytes and its NUL) at
// kd_asset_name(), calls kd_asset_make(), which returns the file's size (-1
// for a name that is no asset), and copies that many bytes from
// kd_asset_bytes(); they stay there until the next kd_asset_make().
#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/assetgen.h"

namespace {

char name[64];
std::vector<uint8_t> made;

}  // namespace

extern "C" {

__attribute__((used)) char* kd_asset_name() { return name; }

__attribute__((used)) int kd_asset_make() {
    name[sizeof name - 1] = 0;
    std::vector<uint8_t>().swap(made);
    if (!MakeAssetFile(name, made)) return -1;
    return static_cast<int>(made.size());
}

__attribute__((used)) const uint8_t* kd_asset_bytes() { return made.data(); }

}  // extern "C"
