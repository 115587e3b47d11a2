// Every text the player sees, in each language the game speaks: one row per
// text, one column per language. The game, the setup dialog (FLTK, Windows
// and the setup page), and the asset generator's end picture take their
// texts from here and keep none of their own.
//
// Czech is the first column and the language where none is asked for; its
// texts are the game's own, byte for byte (the rules' stored lines keep their
// trailing blanks). A translator adds a language by adding a Language, its
// code in kLanguageCodes and a column to each row; a test checks that no
// cell is left empty. Everything here is compiled in: nothing is looked for
// at run time.
#pragma once

enum class Language { Czech, English };
constexpr int kLanguageCount = 2;
// The two-letter codes, by Language; what KELVADRO_LANGUAGE and the setup
// page's switch hold.
inline constexpr const char* kLanguageCodes[kLanguageCount] = {"cs", "en"};

enum class TextId {
    // The setup dialog: its caption, the notebook's pages, the controls.
    SetupCaption,
    PageGame,
    PageGraphics,
    PageSound,
    PageAbout,
    GameSettingsBox,
    OpponentsLabel,
    ControlsBox,
    MoveLabel,
    QuitLabel,
    ViewsLabel,
    ViewKeysLabel,
    RulesLabel,
    ResolutionLabel,
    EffectsCheckBox,
    RendererLabel,
    SoundCheckBox,
    AboutTitle,
    NewGameButton,
    // The game's message boxes.
    ErrorCaption,
    BadParameters,
    CannotReadDisplay,
    CannotChangeDisplay,
    CannotOpenFile,
    CannotReadFileHeader,
    NotBmp,
    CannotReadBmpInfo,
    OutOfMemory,
    // The end picture: its title, the caption that points at the score, and
    // the file the asset generator writes it to and the game reads; and the
    // line a page laid over the game shows once the end screen can close.
    EndTitle,
    EndScoreCaption,
    EndPictureFile,
    EndGoOn,
    // The web pages: the note under the setup page's dialog on playing with
    // a game controller, and the page's language switch (its name, and each
    // language's own name for itself).
    PadNote,
    LanguageSwitch,
    LanguageName,
    // The setup page on a phone: what steers on this device (the opening
    // words and each way, listed after them), the choice of steering by
    // tilting, and what the page says when the browser refuses the sensor.
    SteeringIntro,
    SteerByKeys,
    SteerByTouch,
    SteerByTilt,
    SteerByController,
    TiltChoice,
    TiltRefused,
    // The setup page when the browser will not keep its choices (its storage
    // full or switched off): they hold for the visit, and the page says so.
    StorageUnkept,
    // The site's page for an address it does not have (its 404 page, which
    // reads the Load rows too): what it says, {page} put in by the page, and
    // its link to the setup page.
    LoadNotFound,
    LoadNotFoundLink,
    // The web pages while their files load, before any program has arrived
    // (the rows whose names begin with Load go into the pages' loading
    // script, tools/web/make_loading.js): the bar, what it shows, and the
    // message of a file that could not be loaded with its button. {file},
    // {files}, {received}, {total} and {status} are put in by the script.
    Loading,
    LoadingFiles,
    LoadingBytes,
    LoadFailed,
    LoadFailedStatus,
    LoadFailedContent,
    LoadFailedNetwork,
    LoadRetry,
    // The game page opened at an address the game cannot play (its query is
    // no ParameterString the game accepts): said before anything is loaded,
    // with a link to the setup page, which opens the game at a good one.
    LoadBadAddress,
    LoadSetupLink,
    // The setup page once a new version of the site has arrived while it was
    // open: what it says, and its button that loads the new version.
    LoadUpdateReady,
    LoadUpdateTake,
    // Kept falls: what the game says when a fall cannot be kept, and when a
    // fall file or link cannot be played ({file} put in by the caller, then
    // one of the Fall rows after it saying what is wrong); what the watcher
    // says when a replay ends otherwise than the fall did.
    FallNotKept,
    FallFileProblem,
    FallLinkProblem,
    FallUnreadable,
    FallEmpty,
    FallNotAFall,
    FallUnknownVersion,
    FallDamaged,
    FallTooLarge,
    FallTruncated,
    FallBadCounts,
    FallTooManySteps,
    FallBadStepTime,
    FallBadKeys,
    FallBadResult,
    FallTrailingBytes,
    FallNotThatDay,
    WatchDiffers,
    WatchDiffersRules,
    // The dialogs' fifth page, after the four of the setup: the kept falls,
    // best first, with their buttons and what the page says under the list
    // ({file}, {length}, {reason} put in by the page); the setup page's place for a
    // pasted link or a dropped file; the browser's end screen's two buttons.
    PageFalls,
    FallsListLabel,
    FallsColumnDate,
    FallsColumnOpponents,
    FallsColumnTanks,
    FallsWatch,
    FallsSave,
    FallsCopyLink,
    FallsNone,
    FallsLinkCopied,
    FallsLinkTooLong,
    FallsSaved,
    FallsNotSaved,
    FallsEscaped,
    FallsPasteLabel,
    EndShare,
    EndWatchAgain,
    // Today's fall and racing a kept fall's ghost: the fifth page's two
    // buttons, the date cell of a day's fall ({day}), the line about today
    // ({day}, {opponents}, {best}), what the game says of a fall that cannot
    // be raced, and the browser's end screen after a race or a day's fall.
    FallsToday,
    FallsRace,
    FallsTodayDate,
    FallsTodayLine,
    FallsTodayNotYet,
    FallCannotRace,
    EndRaceAgain,
    EndGhostTanks,
    EndTodayBest,
    // What the setup dialog says when kd.ini cannot be written as it closes
    // ({file} and {reason} put in by the dialog), and the reasons of a file
    // that cannot be written or read, by the system's error; a reason not
    // among them is the system's own text.
    SettingsNotSaved,
    ReasonAccessDenied,
    ReasonReadOnly,
    ReasonNoSpace,
    ReasonTooLarge,
    ReasonNotFound,
    ReasonNotAFolder,
    ReasonIsAFolder,
    ReasonNameTooLong,
    ReasonBadName,
    ReasonNoMemory,
    ReasonInputOutput,
    ReasonNoHome,
    Count
};
constexpr int kTextCount = static_cast<int>(TextId::Count);

struct PlayerTextRow {
    TextId id;  // the row's own id, so a test can check the order
    const char* in[kLanguageCount];
};

namespace player_text_rows {
using T = TextId;
inline constexpr PlayerTextRow kRows[kTextCount] = {
    {T::SetupCaption, {"Kelvadro Setup", "Kelvadro Setup"}},
    {T::PageGame, {"Hra", "Game"}},
    {T::PageGraphics, {"Grafika", "Graphics"}},
    {T::PageSound, {"Zvuk", "Sound"}},
    {T::PageAbout, {"O programu", "About"}},
    {T::GameSettingsBox, {"Nastavení hry", "Game settings"}},
    {T::OpponentsLabel, {"Počet oponentů", "Opponents"}},
    {T::ControlsBox, {"Ovládání", "Controls"}},
    {T::MoveLabel, {"Pohyb: šipky", "Steer: arrow keys"}},
    {T::QuitLabel, {"Ukončení: ESC", "End: ESC"}},
    {T::ViewsLabel, {"Přepínání pohledů:", "Switch views:"}},
    {T::ViewKeysLabel, {"1 - 6", "1 - 6"}},
    {T::RulesLabel, {"Pravidla", "Rules"}},
    {T::ResolutionLabel, {"Rozlišení:", "Screen:"}},
    {T::EffectsCheckBox, {"Používat efekty (průhlednost ...)", "Use effects (translucency ...)"}},
    {T::RendererLabel, {"Rozhraní pro rendering: OpenGL", "Rendering interface: OpenGL"}},
    {T::SoundCheckBox, {"Zapnout zvukové efekty", "Play sound effects"}},
    {T::AboutTitle, {"Kelvadro 1.0 - Vontarka Game", "Kelvadro 1.0 - Vontarka Game"}},
    {T::NewGameButton, {"Nová hra", "New game"}},
    {T::ErrorCaption, {"Chyba", "Error"}},
    {T::BadParameters,
     {"Chybné parametry programu - spusťte KDSetup.exe", "Wrong program parameters - start KDSetup.exe"}},
    {T::CannotReadDisplay,
     {"Chyba při zjišťování parametrů obrazovky!", "Cannot read the display settings!"}},
    {T::CannotChangeDisplay, {"Nelze změnit nastavení obrazovky!", "Cannot change the display settings!"}},
    {T::CannotOpenFile, {"Soubor nelze otevřít!", "Cannot open the file!"}},
    {T::CannotReadFileHeader, {"Nelze přečíst hlavičku souboru!", "Cannot read the file header!"}},
    {T::NotBmp, {"Soubor není platný BMP formát!", "The file is not a valid BMP picture!"}},
    {T::CannotReadBmpInfo, {"Nelze přečíst informace BMP!", "Cannot read the BMP information!"}},
    {T::OutOfMemory, {"Nedostatek paměti!", "Not enough memory!"}},
    {T::EndTitle, {"KONEC HRY", "GAME OVER"}},
    {T::EndScoreCaption, {"SEBRANÉ NÁDRŽE", "TANKS COLLECTED"}},
    {T::EndPictureFile, {"vontgame.bmp", "vontgame_en.bmp"}},
    {T::EndGoOn,
     {"Pokračujte klávesou Enter, klepnutím nebo kliknutím.", "Press Enter, tap or click to go on."}},
    {T::PadNote,
     {"Hrát lze i s herním ovladačem: směrový kříž a levá páčka jsou šipky, A a Start jsou Enter, "
      "B a Back jsou Escape, ramenní tlačítka volí předchozí a další pohled.",
      "You can play with a game controller too: the d-pad and the left stick are the arrow keys, "
      "A and Start are Enter, B and Back are Escape, the shoulder buttons choose the previous and "
      "the next view."}},
    {T::LanguageSwitch, {"Jazyk", "Language"}},
    {T::LanguageName, {"Čeština", "English"}},
    {T::SteeringIntro, {"Na tomto zařízení řídíte:", "On this device you steer with:"}},
    {T::SteerByKeys, {"klávesnicí (šipky)", "the keyboard (arrow keys)"}},
    {T::SteerByTouch, {"dotykem (palec posunutý po obrazu)", "touch (a thumb moved on the picture)"}},
    {T::SteerByTilt, {"nakláněním telefonu", "tilting the phone"}},
    {T::SteerByController, {"herním ovladačem", "a game controller"}},
    {T::TiltChoice, {"Řídit nakláněním telefonu", "Steer by tilting the phone"}},
    {T::TiltRefused,
     {"Prohlížeč nepovolil čidlo náklonu: hra se spustí bez řízení nakláněním.",
      "The browser did not allow the tilt sensor: the game starts without tilt steering."}},
    {T::StorageUnkept,
     {"Prohlížeč nedovolil nastavení uložit (úložiště je plné nebo vypnuté): volby platí jen do zavření "
      "této karty.",
      "The browser did not let the settings be saved (its storage is full or switched off): your choices "
      "hold only until this tab is closed."}},
    {T::LoadNotFound,
     {"Stránka {page} na tomto webu není: adresa je špatně napsaná, nebo stránka už neexistuje.",
      "There is no page {page} on this site: the address is mistyped, or the page is gone."}},
    {T::LoadNotFoundLink, {"Na nastavení hry", "To the game's setup"}},
    {T::Loading, {"Načítání", "Loading"}},
    {T::LoadingFiles, {"Načítá se: {files}", "Loading: {files}"}},
    {T::LoadingBytes, {"{received} z {total}", "{received} of {total}"}},
    {T::LoadFailed, {"Soubor {file} se nepodařilo načíst.", "The file {file} could not be loaded."}},
    {T::LoadFailedStatus, {"Server odpověděl chybou {status}.", "The server answered with the error {status}."}},
    {T::LoadFailedContent,
     {"Jeho obsah není ten, který stránka potřebuje: soubor je poškozený, nebo je to jiný soubor.",
      "Its content is not what the page needs: the file is damaged, or it is another file."}},
    {T::LoadFailedNetwork,
     {"Spojení se serverem selhalo. Jste připojeni k internetu?", "The connection to the server failed. Are you online?"}},
    {T::LoadRetry, {"Zkusit znovu", "Try again"}},
    {T::LoadBadAddress,
     {"Tuto adresu hra nezná. Hra se spouští ze stránky nastavení tlačítkem „Nová hra“.",
      "The game does not know this address. The game starts from the setup page, with its button “New game”."}},
    {T::LoadSetupLink, {"Otevřít stránku nastavení", "Open the setup page"}},
    {T::LoadUpdateReady, {"Je připravena nová verze hry.", "A new version of the game is ready."}},
    {T::LoadUpdateTake, {"Načíst novou verzi", "Load the new version"}},
    {T::FallNotKept,
     {"Tento pád se nepodařilo uložit. Dříve uložené pády zůstávají.",
      "This fall could not be kept. The falls kept before are still there."}},
    {T::FallFileProblem, {"Pád ze souboru {file} nelze přehrát:", "The fall in {file} cannot be played:"}},
    {T::FallLinkProblem, {"Pád z odkazu nelze přehrát:", "The fall in the link cannot be played:"}},
    {T::FallUnreadable, {"soubor nelze otevřít ani přečíst.", "the file cannot be opened or read."}},
    {T::FallEmpty, {"není v něm nic.", "there is nothing in it."}},
    {T::FallNotAFall, {"není to záznam pádu hry Kelvadro.", "it is not a Kelvadro fall."}},
    {T::FallUnknownVersion,
     {"záznam je z verze hry, kterou tato verze nezná.", "it was made by a version of the game this one does not know."}},
    {T::FallDamaged, {"záznam je poškozený.", "it is damaged."}},
    {T::FallTooLarge, {"záznam je větší, než může kterýkoli pád být.", "it is larger than any fall can be."}},
    {T::FallTruncated, {"záznam je neúplný, chybí jeho konec.", "it is cut short; its end is missing."}},
    {T::FallBadCounts,
     {"počet lahví nebo nádrží je mimo meze hry.", "its number of bottles or tanks is outside the game's limits."}},
    {T::FallTooManySteps, {"hlásí více kroků, než obsahuje.", "it claims more steps than it holds."}},
    {T::FallBadStepTime,
     {"čas některého kroku je záporný nebo není konečné číslo.", "the time of a step is negative or not a finite number."}},
    {T::FallBadKeys, {"klávesy některého kroku jsou mimo rozsah.", "the keys of a step are out of range."}},
    {T::FallBadResult,
     {"výsledek uvádí více sebraných nádrží, než jich bylo.", "its result claims more tanks than there were."}},
    {T::FallTrailingBytes, {"za koncem záznamu jsou další data.", "there is more data after its end."}},
    {T::FallNotThatDay,
     {"hlásí se jako dnešní pád svého dne, ale jeho svět není světem toho dne.",
      "it says it is the fall of its day, but its world is not that day's."}},
    {T::WatchDiffers,
     {"Přehraný pád skončil jinak, než byl zaznamenán.", "The replayed fall ended otherwise than it was recorded."}},
    {T::WatchDiffersRules,
     {"Přehraný pád skončil jinak, než byl zaznamenán: byl zahrán podle pravidel jiné verze hry.",
      "The replayed fall ended otherwise than it was recorded: it was played by another version's rules."}},
    {T::PageFalls, {"Pády", "Falls"}},
    {T::FallsListLabel, {"Uložené pády, nejlepší první:", "Kept falls, best first:"}},
    {T::FallsColumnDate, {"Datum", "Date"}},
    {T::FallsColumnOpponents, {"Oponentů", "Opponents"}},
    {T::FallsColumnTanks, {"Nádrží", "Tanks"}},
    {T::FallsWatch, {"Přehrát", "Watch"}},
    {T::FallsSave, {"Uložit do souboru...", "Save as a file..."}},
    {T::FallsCopyLink, {"Kopírovat odkaz", "Copy the link"}},
    {T::FallsNone,
     {"Zatím není uložen žádný pád. Každá dohraná hra sem jeden přidá.",
      "No fall is kept yet. Each game played to its end adds one here."}},
    {T::FallsLinkCopied, {"Odkaz na pád je ve schránce.", "The link to the fall is on the clipboard."}},
    {T::FallsLinkTooLong,
     {"Odkaz na tento pád má {length} znaků, do zprávy v chatu je příliš dlouhý. Pošlete raději soubor.",
      "The link to this fall is {length} characters long, too long for a chat message. Send the file instead."}},
    {T::FallsSaved, {"Pád je uložen v souboru {file}.", "The fall is saved in {file}."}},
    {T::FallsNotSaved,
     {"Pád se nepodařilo uložit do souboru {file}: {reason}.", "The fall could not be saved in {file}: {reason}."}},
    {T::FallsEscaped, {"(Esc)", "(Esc)"}},
    {T::FallsPasteLabel,
     {"Vložte sem odkaz na pád nebo na stránku přetáhněte soubor s pádem:",
      "Paste a link to a fall here, or drop a fall's file on the page:"}},
    {T::EndShare, {"Sdílet tento pád", "Share this fall"}},
    {T::EndWatchAgain, {"Přehrát znovu", "Watch again"}},
    {T::FallsToday, {"Dnešní pád", "Today's fall"}},
    {T::FallsRace, {"Závodit s ním", "Race it"}},
    {T::FallsTodayDate, {"Dnešní {day}", "Today {day}"}},
    {T::FallsTodayLine,
     {"Dnešní pád {day}: oponentů {opponents}, váš nejlepší výsledek {best} nádrží.",
      "Today's fall, {day}: {opponents} opponents; your best is {best} tanks."}},
    {T::FallsTodayNotYet,
     {"Dnešní pád {day}: oponentů {opponents}, dnes ještě nehrán.",
      "Today's fall, {day}: {opponents} opponents; not played yet today."}},
    {T::FallCannotRace,
     {"S tímto pádem nelze závodit: byl zahrán podle pravidel jiné verze hry, v jiném světě.",
      "This fall cannot be raced: it was played by another version's rules, in another world."}},
    {T::EndRaceAgain, {"Závodit znovu", "Race again"}},
    {T::EndGhostTanks, {"Duch: {n}", "Ghost: {n}"}},
    {T::EndTodayBest, {"Dnešní nejlepší: {n}", "Today's best: {n}"}},
    {T::SettingsNotSaved,
     {"Nastavení nelze zapsat do souboru {file}: {reason}.", "Unable to write to {file}: {reason}."}},
    {T::ReasonAccessDenied, {"přístup byl odepřen", "permission denied"}},
    {T::ReasonReadOnly, {"disk je jen pro čtení", "the disk is read-only"}},
    {T::ReasonNoSpace, {"na disku není volné místo", "no space left on the disk"}},
    {T::ReasonTooLarge, {"soubor by byl větší, než je dovoleno", "the file would be larger than allowed"}},
    {T::ReasonNotFound, {"soubor nebo složka neexistuje", "no such file or folder"}},
    {T::ReasonNotAFolder, {"část cesty není složka", "a part of the path is not a folder"}},
    {T::ReasonIsAFolder, {"na jeho místě je složka", "a folder stands in its place"}},
    {T::ReasonNameTooLong, {"název je příliš dlouhý", "the name is too long"}},
    {T::ReasonBadName, {"název není platný", "the name is not valid"}},
    {T::ReasonNoMemory, {"nedostatek paměti", "not enough memory"}},
    {T::ReasonInputOutput, {"chyba při čtení nebo zápisu na disk", "the disk could not be read or written"}},
    {T::ReasonNoHome, {"domovská složka není známa", "the home folder is not known"}},
};
}  // namespace player_text_rows

using player_text_rows::kRows;

// The text of that row in that language.
constexpr const char* PlayerText(TextId id, Language language = Language::Czech) {
    return kRows[static_cast<int>(id)].in[static_cast<int>(language)];
}

// A memo's text: its stored lines, joined by line breaks when it is shown.
struct TextLines {
    const char* const* lines;
    int count;
};

namespace player_text_rows {
// The rules, on the page "Hra". The Czech lines are the stored lines as the
// game always had them, cut mid-sentence, with their trailing blanks.
inline constexpr const char* kRulesCzech[] = {
    "Ovládáte k zemi se řítící láhev Vontarky.",
    "Cílem hry je sebrat Vaší lahví co nejvíce ze 30 vodních nádrží, které ",
    "se volně vznášejí ve směru Vašeho pádu k zemi. Počítačoví protihráči se Vám v ",
    "tom snaží zabránit, především tak, že se pokoušejí vychýlit Váš směr pádu. Při ",
    "každé srážce se obě lahve od sebe odrazí a mírně se zpomalí jejich pád. Navíc ",
    "láhev, která je nejblíže k zemi, musí rozrážet ostatním vzduch, a proto je její pád ",
    "také pomalejší, než pád ostatních. ",
};
inline constexpr const char* kRulesEnglish[] = {
    "You steer a Vontarka bottle plunging to the ground.",
    "Your aim is to collect with your bottle as many as you can of the 30 water tanks that float "
    "along your way down. The computer's bottles try to stop you, above all by knocking you off "
    "your course. At each collision both bottles bounce apart and fall a little more slowly. "
    "And the bottle nearest the ground has to break the air for the others, so its fall is "
    "slower than theirs too.",
};

// The About text, on the page "O programu".
inline constexpr const char* kAboutCzech[] = {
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
inline constexpr const char* kAboutEnglish[] = {
    "Made from November 1999 to January 2000 for the Vontarka Game competition.",
    "Authors: the Kelvadro team",
    "",
    "Programming, 3D engine and textures: the Kelvadro team's programmers",
    "Bottle design and textures: the Kelvadro team's artists",
    "",
    "Minimum requirements:",
    "PC Pentium, 200MHz",
    "Windows 95 or later",
    "OpenGL 1.0 (part of the system)",
    "Recommended:",
    "3D graphics accelerator",
    "Sound card",
    "",
    "Tested on:",
    "1. Celeron 366MHz, 96MB RAM, Riva TNT AGP2x, 1024x768x32 : 75 FPS",
    "2. Celeron 366MHz, 96MB RAM, Riva TNT AGP2x, 1152x864x32 : 68 FPS",
    "3. Celeron 400MHz, 64MB RAM, Riva TNT AGP2x, 1024x768x32 : 80 FPS",
    "4. K62-3D 266MHz, 64MB RAM, Riva TNT AGP2x, 800x600x32: 50 FPS",
    "5. Celeron 433MHz, 32MB RAM, S3 Trio, 800x600x16: 5 FPS (no graphics accelerator)",
};

template <int N>
constexpr TextLines Lines(const char* const (&lines)[N]) {
    return TextLines{lines, N};
}
inline constexpr TextLines kRulesText[kLanguageCount] = {Lines(kRulesCzech), Lines(kRulesEnglish)};
inline constexpr TextLines kAboutText[kLanguageCount] = {Lines(kAboutCzech), Lines(kAboutEnglish)};
}  // namespace player_text_rows

constexpr TextLines RulesText(Language language) {
    return player_text_rows::kRulesText[static_cast<int>(language)];
}
constexpr TextLines AboutText(Language language) {
    return player_text_rows::kAboutText[static_cast<int>(language)];
}
