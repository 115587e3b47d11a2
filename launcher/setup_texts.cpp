// The rules and About texts; see setup_texts.h. The trailing blanks of the
// rules lines are part of the text: the stored lines were cut mid-sentence.
#include "launcher/setup_texts.h"

// Holds the setup dialog's two long Czech texts as constant arrays of lines, with no code that
// runs. Each array's size comes from a count in setup_texts.h, so a line added or removed here has
// to go with a matching change of that count: an extra string does not compile, while a missing
// one leaves a null pointer at the end.
const char* const kRulesLines[kRulesLineCount] = {
    "Ovládáte k zemi se řítící láhev Vontarky.",
    "Cílem hry je sebrat Vaší lahví co nejvíce ze 30 vodních nádrží, které ",
    "se volně vznášejí ve směru Vašeho pádu k zemi. Počítačoví protihráči se Vám v ",
    "tom snaží zabránit, především tak, že se pokoušejí vychýlit Váš směr pádu. Při ",
    "každé srážce se obě lahve od sebe odrazí a mírně se zpomalí jejich pád. Navíc ",
    "láhev, která je nejblíže k zemi, musí rozrážet ostatním vzduch, a proto je její pád ",
    "také pomalejší, než pád ostatních. ",
};

// Unlike the rules, these lines are not wrapped by the memo, so each entry stands as one line
// however long it is, and the breaks are chosen here.
const char* const kAboutLines[kAboutLineCount] = {
    "Vytvořeno v období listopad 1999 - leden 2000 pro soutěž Vontarka Game.",
    "Autoři: tým Kelvadro",
    "",
    "Programování, 3D engine a textury: programátoři týmu Kelvadro",
    "Design lahve a textury: grafici týmu Kelvadro",
    "",
    "Minimální požadavky:",
    "PC Pentium, 200Mhz",
    "Windows 95 nebo vyšší",
    "OpenGL 1.0 (obsaženo v systému)",
    "Doporučeno:",
    "3D Grafický akcelerátor",
    "Zvuková karta",
    "",
    "Testováno na:",
    "1. Celeron 366Mhz, 96MB RAM, Riva TNT AGP2x, 1024x768x32 : 75 FPS",
    "2. Celeron 366Mhz, 96MB RAM, Riva TNT AGP2x, 1152x864x32 : 68 FPS",
    "3. Celeron 400Mhz, 64MB RAM, Riva TNT AGP2x, 1024x768x32 : 80 FPS",
    "4. K62-3D 266Mhz, 64MB RAM, Riva TNT AGP2x, 800x600x32: 50 FPS",
    "5. Celeron 433Mhz, 32MB RAM, S3 Trio, 800x600x16: 5 FPS (bez grafického akcelerátoru)",
};
