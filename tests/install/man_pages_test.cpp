// The manual pages as man prints them: every player's text a page quotes
// (the game's diagnostics, the dialog's message of kd.ini) comes out whole,
// its words with their blanks, in Czech and in English. The pages are the
// build's, rendered with `man -l` on lines long enough that no text is
// broken or padded by the line's adjustment.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "falls/fall_messages.h"
#include "texts/player_texts.h"

namespace {

std::string Rendered(const std::string& page) {
    const std::string command = "LC_ALL=C.UTF-8 MANWIDTH=1000 MANROFFSEQ='' man -E UTF-8 -l '" + page + "' 2>&1";
    std::string text;
    if (std::FILE* out = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) text.append(buffer, n);
        pclose(out);
    }
    return text;
}

// The row in the language, its placeholders as the page writes them.
std::string Quoted(TextId id, Language language) {
    std::string text = PutInText(PlayerText(id, language), "{file}", "file");
    return PutInText(text, "{reason}", "reason");
}

TEST(ManPages, PrintEveryTextTheyQuoteWhole) {
    const struct {
        const char* page;
        std::vector<TextId> texts;
    } pages[] = {
        {"Kelvadro.6",
         {TextId::ErrorCaption, TextId::BadParameters, TextId::CannotOpenFile, TextId::CannotReadFileHeader,
          TextId::NotBmp, TextId::CannotReadBmpInfo, TextId::OutOfMemory, TextId::CannotChangeDisplay}},
        {"kelvadro.6", {TextId::CannotChangeDisplay, TextId::NewGameButton, TextId::EffectsCheckBox}},
        {"KDSetup.6", {TextId::SettingsNotSaved, TextId::ReasonAccessDenied, TextId::NewGameButton}},
    };
    for (const auto& row : pages) {
        SCOPED_TRACE(row.page);
        const std::string text = Rendered(std::string(KD_MAN_DIR) + "/" + row.page);
        ASSERT_NE(std::string::npos, text.find("SYNOPSIS")) << "man did not render it:\n" << text;
        for (const TextId id : row.texts) {
            for (const Language language : {Language::Czech, Language::English}) {
                const std::string quoted = "\u201c" + Quoted(id, language) + "\u201d";
                EXPECT_NE(std::string::npos, text.find(quoted)) << quoted << " is not printed whole";
            }
        }
    }
}

}  // namespace
