// The ParameterString: the five characters KDSetup puts on the game's command
// line, the only channel between the two programs. Both directions live here
// with the resolution table they share, so the launcher's building and the
// game's parsing cannot drift apart:
//   BuildParameterString: the dialog's four choices -> the five characters;
//   ParseParameterString: the five characters -> LaunchParams.
// Header-only and free of the rest of the tree, so every build of either
// program (native, Windows, the browser's pages) includes it as it is.
#pragma once

#include <cstdint>
#include <string>

constexpr int kParameterStringLength = 5;

// The game's settings as it reads them; every field as it came, unchecked.
struct LaunchParams {
    int32_t resolutionIndex;  // index into kResolutions
    int32_t depthCode;        // 72 for 'H', otherwise 84: colour bits asked of the pixel format
    int32_t effects;          // 0 for 'N', otherwise 1: blended tanks, bottles and digits
    int32_t bottleNumber;     // bottles in play, the player's included; 0 means 4
    int32_t sound;            // 0 for 'N', otherwise 1
};

// One row of the resolution table: the screen size the game switches to, and
// the text of the launcher's list item that sends it (none for index 0).
struct ScreenSize {
    int width;
    int height;
    const char* item;
};

// Index 0 repeats 800 x 600: it is what a launcher with no item selected
// sends. The launcher's list is indices 1 to 5, in this order.
constexpr int kResolutionCount = 6;
constexpr ScreenSize kResolutions[kResolutionCount] = {
    {800, 600, nullptr},       {640, 480, "640x480"},   {800, 600, "800x600"},
    {1024, 768, "1024x768"},   {1152, 864, "1152x864"}, {1280, 1024, "1280x1024"},
};
constexpr int kResolutionItemCount = kResolutionCount - 1;

// The launcher's item (0 to 4, -1 for none) as the game's index (1 to 5, 0).
constexpr int ResolutionIndexOfItem(int item) {
    return item >= 0 && item < kResolutionItemCount ? item + 1 : 0;
}
// The text of the launcher's item; null outside the list.
constexpr const char* ResolutionItemText(int item) {
    return item >= 0 && item < kResolutionItemCount ? kResolutions[item + 1].item : nullptr;
}

// What the launcher sends in the fourth position: 'B' plus 0 to 31.
constexpr int kOpponentsMin = 0;
constexpr int kOpponentsMax = 31;

// The launcher's direction: '0' plus the resolution index, '_', 'A' or 'N'
// for the effects, 'B' plus the opponents (brought into 0 to 31), 'A' or 'N'
// for the sound. An item outside the list sends index 0.
inline std::string BuildParameterString(int resolutionItem, int opponents, bool effects, bool sound) {
    if (opponents < kOpponentsMin) opponents = kOpponentsMin;
    if (opponents > kOpponentsMax) opponents = kOpponentsMax;
    std::string text(kParameterStringLength, ' ');
    text[0] = static_cast<char>('0' + ResolutionIndexOfItem(resolutionItem));
    text[1] = '_';
    text[2] = effects ? 'A' : 'N';
    text[3] = static_cast<char>('B' + opponents);
    text[4] = sound ? 'A' : 'N';
    return text;
}

// The game's direction: the five positions read as they come (the caller has
// checked the length). Only a capital 'H' and a capital 'N' switch anything;
// the first and fourth characters count as signed bytes.
inline LaunchParams ParseParameterString(const char* text) {
    const auto signedByte = [](char c) { return static_cast<int32_t>(static_cast<int8_t>(c)); };
    LaunchParams params{};
    params.resolutionIndex = signedByte(text[0]) - '0';
    params.depthCode = text[1] == 'H' ? 72 : 84;
    params.effects = text[2] == 'N' ? 0 : 1;
    params.bottleNumber = signedByte(text[3]) - 'A';
    params.sound = text[4] == 'N' ? 0 : 1;
    return params;
}
