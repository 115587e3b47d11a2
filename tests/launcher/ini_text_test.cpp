// kd.ini's text: what the reader finds in it, and what a change leaves of it.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "launcher/ini_text.h"

namespace {

// Two tables drive the reader and the writer on strings in memory, without touching a file. A row
// for the reader names a section and key and says whether a value is found, while a row for the
// writer holds the whole text before and after one change, so a stray byte anywhere fails it. The
// writer's results also go back through FindIniValue, which makes both functions agree on which
// line holds a key. Failures carry the row's name and do not stop the rows after it.
const char kBom[] = "\xEF\xBB\xBF";

struct FindCase {
    const char* name;
    // A std::string because some rows contain zero bytes, which need an explicit length: the row
    // with "x=a\0b" counts 6 + 6 + 11 = 23 bytes.
    std::string text;
    const char* section;
    const char* key;
    bool found;
    // Compared only when found is true; rows that find nothing just leave it empty.
    const char* value;
};

// The first match wins, but the search goes on past a section that lacks the key: with x=1 in the
// first [Hra] and Oponenti=9 in the second, the answer is 9. A header without its closing bracket
// still ends the section before it, so keys below it belong to no section that can be asked for.
TEST(FindIniValue, ReadsAsTheOldProfileFunctionsDid) {
    const FindCase cases[] = {
        {"plain", "[Grafika]\n3DAccel=ON\n", "Grafika", "3DAccel", true, "ON"},
        {"names ignore case", "[grafika]\n3daccel=OFF\n", "Grafika", "3DAccel", true, "OFF"},
        {"values keep case", "[Grafika]\n3DAccel=on\n", "Grafika", "3DAccel", true, "on"},
        {"blanks around names and values", "[ Grafika ]\n  3DAccel  =  ON  \n", "Grafika",
         "3DAccel", true, "ON"},
        {"CRLF", "[Hra]\r\nOponenti=7\r\n", "Hra", "Oponenti", true, "7"},
        {"UTF-8 signature", std::string(kBom) + "[Hra]\nOponenti=7\n", "Hra", "Oponenti", true,
         "7"},
        {"first of two keys", "[Hra]\nOponenti=7\nOponenti=9\n", "Hra", "Oponenti", true, "7"},
        {"first of two sections", "[Hra]\nOponenti=7\n[Zvuk]\nEfekty=ON\n[Hra]\nOponenti=9\n",
         "Hra", "Oponenti", true, "7"},
        {"key only in the second appearance", "[Hra]\nx=1\n[Hra]\nOponenti=9\n", "Hra",
         "Oponenti", true, "9"},
        {"empty value", "[Hra]\nOponenti=\n", "Hra", "Oponenti", true, ""},
        {"key of another section", "[Zvuk]\nOponenti=7\n", "Hra", "Oponenti", false, ""},
        {"after a broken header", "[Hra]\n[broken\nOponenti=7\n", "Hra", "Oponenti", false, ""},
        {"a lone bracket does not swallow the next header", "[\n[Hra]\nOponenti=7\n", "Hra",
         "Oponenti", true, "7"},
        {"a zero byte does not end the file", std::string("[Hra]\nx=a\0b\nOponenti=7\n", 23), "Hra",
         "Oponenti", true, "7"},
        {"commented out", "[Hra]\n;Oponenti=7\n#Oponenti=8\n", "Hra", "Oponenti", false, ""},
        {"no file", "", "Hra", "Oponenti", false, ""},
        {"binary junk", std::string("\x01\x02[Hra\0]=\n", 9), "Hra", "Oponenti", false, ""},
    };
    for (const FindCase& c : cases) {
        // The preset shows whether the reader really wrote a value: for "Oponenti=" it must return
        // true and replace this with an empty string.
        std::string value = "untouched";
        bool found = FindIniValue(c.text, c.section, c.key, &value);
        EXPECT_EQ(c.found, found) << c.name;
        if (c.found) {
            EXPECT_EQ(c.value, value) << c.name;
        }
    }
}

struct SetCase {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
};

// A replaced line takes the caller's spelling and loses its blanks, so "ROZLISENI = 3" becomes
// "Rozliseni=1" under an unchanged "[grafika]". A new key goes right after the section's last key,
// and a new section is set off by a blank line when text precedes it. Added lines use the line
// break the text already has, and a missing one at the end is supplied first. Below a broken
// header an old Oponenti=7 stays, while the new line goes above that header, where the reader
// finds it.
TEST(SetIniValue, ChangesOneLineAndKeepsEveryOtherByte) {
    const SetCase cases[] = {
        {"new file", "", "Hra", "Oponenti", "4", "[Hra]\nOponenti=4\n"},
        {"replaced among comments",
         "; top\n[Grafika]\n; res\nRozliseni=3\nx=y\n; end\n", "Grafika", "Rozliseni", "1",
         "; top\n[Grafika]\n; res\nRozliseni=1\nx=y\n; end\n"},
        {"other spelling of the names", "[grafika]\nROZLISENI = 3\n", "Grafika", "Rozliseni", "1",
         "[grafika]\nRozliseni=1\n"},
        {"new key after the section's last key, not in the next section's comment",
         "[Grafika]\na=1\n\n; about Hra\n[Hra]\nb=2\n", "Grafika", "Rozliseni", "1",
         "[Grafika]\na=1\nRozliseni=1\n\n; about Hra\n[Hra]\nb=2\n"},
        {"new key in an empty section", "[Grafika]\n[Hra]\n", "Grafika", "Rozliseni", "1",
         "[Grafika]\nRozliseni=1\n[Hra]\n"},
        {"new section at the end", "[Grafika]\na=1\n", "Hra", "Oponenti", "4",
         "[Grafika]\na=1\n\n[Hra]\nOponenti=4\n"},
        {"no line break at the end, new section", "[Grafika]\na=1", "Hra", "Oponenti", "4",
         "[Grafika]\na=1\n\n[Hra]\nOponenti=4\n"},
        {"no line break at the end, new key", "[Grafika]\na=1", "Grafika", "b", "2",
         "[Grafika]\na=1\nb=2\n"},
        {"CRLF kept", "[Hra]\r\nOponenti=4\r\n", "Zvuk", "Efekty", "ON",
         "[Hra]\r\nOponenti=4\r\n\r\n[Zvuk]\r\nEfekty=ON\r\n"},
        {"CRLF kept for a new key", "[Hra]\r\nx=1\r\n", "Hra", "Oponenti", "4",
         "[Hra]\r\nx=1\r\nOponenti=4\r\n"},
        {"UTF-8 signature kept", std::string(kBom) + "[Hra]\nOponenti=4\n", "Hra", "Oponenti",
         "9", std::string(kBom) + "[Hra]\nOponenti=9\n"},
        {"first duplicate changed", "[Hra]\nOponenti=7\nOponenti=9\n", "Hra", "Oponenti", "3",
         "[Hra]\nOponenti=3\nOponenti=9\n"},
        {"lines the reader skips survive", "[Hra]\ngarbage line\nOponenti=7\n; last words\n",
         "Hra", "Oponenti", "1", "[Hra]\ngarbage line\nOponenti=1\n; last words\n"},
        {"a broken header ends the section",
         "[Hra]\nx=1\n[broken\nOponenti=7\n", "Hra", "Oponenti", "1",
         "[Hra]\nx=1\nOponenti=1\n[broken\nOponenti=7\n"},
        {"after a lone bracket", "[\n[Hra]\nOponenti=7\n", "Hra", "Oponenti", "1",
         "[\n[Hra]\nOponenti=1\n"},
        {"a header with a comment after it", "[Hra] ; hra\nOponenti=7\n", "Hra", "Oponenti", "2",
         "[Hra] ; hra\nOponenti=2\n"},
        {"a line break in the value stays on one line", "", "Hra", "Oponenti", "1\n[X]",
         "[Hra]\nOponenti=1[X]\n"},
    };
    for (const SetCase& c : cases) {
        std::string after = SetIniValue(c.before, c.section, c.key, c.value);
        EXPECT_EQ(c.after, after) << c.name;
        std::string value;
        EXPECT_TRUE(FindIniValue(after, c.section, c.key, &value)) << c.name;
        std::string expected = c.value;
        // The writer drops line breaks from a value so that it cannot begin a new line or section.
        // The expected value is reduced the same way: "1\n[X]" is read back as "1[X]".
        expected.erase(std::remove(expected.begin(), expected.end(), '\n'), expected.end());
        EXPECT_EQ(expected, value) << c.name << ": the reader must find what was written";
    }
}

}  // namespace
