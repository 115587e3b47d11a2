// A fall carried in a link: the bytes of a fall file (fall_pack.h) in
// base64url (RFC 4648's URL alphabet, no padding) after "#fall=" in the
// link's fragment, so no server ever sees the fall.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "falls/fall_record.h"

// The fragment's key before a fall's base64url.
constexpr const char* kFallLinkKey = "fall=";

std::string Base64Url(const uint8_t* data, size_t size);
// False on a character outside the alphabet or a length no encoding has.
bool FromBase64Url(const std::string& text, std::vector<uint8_t>* bytes);

// The fall's part of a link: "fall=" and the base64url of its bytes.
std::string FallLinkFragment(const std::vector<uint8_t>& fallBytes);
// The fall carried by a link, a fragment or the base64url alone: whatever
// follows "fall=" up to the next '&', else the whole text. Blanks around
// it are dropped (a pasted line). A text cut short gives the bytes it holds
// (the fall's reader then says its end is missing); a character outside the
// alphabet is damage; a web address without "fall=" carries no fall.
FallError FallBytesFromLink(const std::string& link, std::vector<uint8_t>* fallBytes);
// Whether a text given for a fall is a link rather than a file's name: it
// holds "fall=" or "://", or is base64url beginning as every fall does
// ("S0RG", "KDF").
bool LooksLikeFallLink(const std::string& text);
