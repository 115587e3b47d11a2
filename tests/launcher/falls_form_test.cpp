// The FLTK dialog's falls page in this process, on a private Xvfb server: the
// real TForm1 over a folder of falls made by the falls library, its list,
// note, buttons and the line of today's fall read widget by widget, in each
// language.
#include <unistd.h>

#include <ctime>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "falls/fall_today.h"
#include "launcher/falls_page.h"
#include "launcher/fltk/falls_list.h"
#include "launcher/fltk/notebook.h"
#include "launcher/fltk/setup_form.h"
#include "launcher/setup_layout.h"
#include "tests/launcher/kept_falls.h"
#include "tests/launcher/test_support.h"
#include "tests/launcher/xvfb_suite.h"
#include "texts/player_texts.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Tabs.H>
// After the layout table: X's headers, which fl_draw.H brings, name a macro None.
#include <FL/fl_draw.H>

namespace {

const int64_t kDay = 1797600000;  // 2026-12-18

// Four falls, kept in another order than the best-first one.
const KeptFall kFourFalls[] = {
    {1, 2, false, kDay + 300, 0xd0d0d0d0},  // fourth: fewest tanks
    {8, 7, true, kDay + 200, 0xc0c0c0c0},   // third: as many tanks as the second, but Escape
    {4, 9, false, kDay + 100, 0xa0a0a0a0},  // first: most tanks
    {2, 7, false, kDay + 50, 0xb0b0b0b0},   // second
};
const int kBestFirst[] = {2, 3, 1, 0};

class FallsForm : public XvfbSuite<::testing::TestWithParam<Language>> {
protected:
    void SetUp() override {
        ASSERT_FALSE(server->Display().empty()) << "Xvfb did not start";
        folder = root / "falls";
        UseDialogLook();
    }
    void TearDown() override {
        delete form;
        Fl::check();
    }

    void Open() {
        form = new TForm1("", "", GetParam(), folder);
        form->Show();
        Fl::check();
    }
    void ShowPage(int page) {
        form->TabbedNotebook1->value(form->pages[page]);
        Fl::check();
    }
    Fl_Browser* Lines() const { return static_cast<Fl_Browser*>(form->ListView1->Lines()); }
    std::vector<std::string> ShownLines() const {
        std::vector<std::string> lines;
        for (int i = 1; i <= Lines()->size(); ++i) lines.push_back(Lines()->text(i));
        return lines;
    }
    static std::string LineOf(const KeptFall& fall) {
        return FallDateText(fall.date) + "\t" + std::to_string(fall.opponents) + "\t" +
               std::to_string(fall.tanksCollected) + (fall.escaped ? " (Esc)" : "");
    }
    std::string Note() const { return form->Label11->label() ? form->Label11->label() : ""; }
    std::string TodaysLine() const { return form->Label12->label() ? form->Label12->label() : ""; }
    // What the line beside "Dnešní pád" should say of the folder now.
    std::string TodayLineNow() const {
        return TodayLine(ReadFallsPage(folder, GetParam()), static_cast<int64_t>(std::time(nullptr)), GetParam());
    }
    static int TextWidth(const Fl_Widget* widget, const std::string& text) {
        fl_font(widget->labelfont(), widget->labelsize());
        return static_cast<int>(fl_width(text.c_str()) + 0.5);
    }

    TempFolder root;
    std::string folder;
    TForm1* form = nullptr;
};

TEST_P(FallsForm, ListsTheFallsBestFirstAndNamesTheFileThatIsNone) {
    const Language language = GetParam();
    std::vector<std::string> names;
    for (const KeptFall& fall : kFourFalls) names.push_back(KeepFall(folder, fall));
    const std::string damaged = KeepDamagedFile(folder);
    Open();
    ShowPage(kFallsPage);
    EXPECT_STREQ(PlayerText(TextId::PageFalls, language), form->pages[kFallsPage]->label());
    const TextId headers[] = {TextId::FallsColumnDate, TextId::FallsColumnOpponents, TextId::FallsColumnTanks};
    for (int column = 0; column < FallsList::kColumnCount; ++column)
        EXPECT_STREQ(PlayerText(headers[column], language), form->ListView1->Header(column)->label());

    std::vector<std::string> want;
    for (int i : kBestFirst) want.push_back(LineOf(kFourFalls[i]));
    EXPECT_EQ(want, ShownLines());
    EXPECT_EQ(0, form->ListView1->Chosen()) << "the best fall is chosen first";
    for (const Fl_Button* button : {form->Button2, form->Button3, form->Button4, form->Button5, form->Button6})
        EXPECT_TRUE(button->active()) << button->label();

    EXPECT_NE(std::string::npos, Note().find(damaged)) << Note();
    EXPECT_NE(std::string::npos, Note().find(PlayerText(TextId::FallDamaged, language))) << Note();
    EXPECT_EQ(std::string::npos, Note().find(PlayerText(TextId::FallsNone, language))) << Note();
}

// The five tabs side by side in the dialog's width; every button's caption
// clear of its frame; the line of today's fall, wrapped, inside its place
// (with a best of two digits, its longest, and not played yet); each
// column's header and lines, a day's "Dnešní 2026-12-18" too, inside the
// column.
TEST_P(FallsForm, EveryTextOfThePageFits) {
    const int64_t today = FallDayOf(std::time(nullptr));
    for (const bool played : {true, false}) {
        SCOPED_TRACE(played ? "today's fall played" : "today's fall not played");
        for (const KeptFall& fall : kFourFalls) KeepFall(folder, fall);
        KeepDayFall(folder, today - 1, 30, 80000);
        if (played) KeepDayFall(folder, today, 29, 100);
        Open();
        ShowPage(kFallsPage);
        int tabs = 0;
        for (int page = 0; page < kDialogPageCount; ++page)
            tabs += TextWidth(form->pages[page], form->pages[page]->label()) + 2 * Fl::box_dw(FL_UP_BOX) + 10;
        EXPECT_LE(tabs, kFormWidth);
        for (const Fl_Button* button : {form->Button2, form->Button3, form->Button4, form->Button5, form->Button6})
            EXPECT_LE(TextWidth(button, button->label()) + 16, button->w()) << button->label();
        // FLTK wraps a label 3 pixels in from each side of its box.
        int w = form->Label12->w() - 6, h = 0;
        fl_font(form->Label12->labelfont(), form->Label12->labelsize());
        fl_measure(TodaysLine().c_str(), w, h, 0);
        EXPECT_LE(w, form->Label12->w() - 6) << TodaysLine();
        EXPECT_LE(h, form->Label12->h()) << TodaysLine();
        for (int column = 0; column < FallsList::kColumnCount; ++column) {
            const Fl_Box* header = form->ListView1->Header(column);
            EXPECT_LE(TextWidth(header, header->label()) + 6, header->w()) << header->label();
            const int right = column + 1 < FallsList::kColumnCount ? form->ListView1->ColumnLeft(column + 1)
                                                                   : header->x() + header->w();
            for (const std::string& line : ShownLines()) {
                std::string cell = line;
                for (int skip = 0; skip < column; ++skip) cell = cell.substr(cell.find('\t') + 1);
                cell = cell.substr(0, cell.find('\t'));
                EXPECT_LE(form->ListView1->ColumnLeft(column) + TextWidth(Lines(), cell), right - 3) << cell;
            }
        }
        delete form;
        form = nullptr;
        for (const std::string& name : FolderEntries(folder)) unlink((folder + "/" + name).c_str());
    }
}

// Beside "Dnešní pád" the day, its opponents and the player's best of it, or
// that it is not played yet today: a fall of yesterday is not today's, and of
// two of today the better one counts. A day's row in the list says its day.
// The line is read again with the list when the page is shown.
TEST_P(FallsForm, TheLineOfTodaysFallSaysTheDayAndItsBest) {
    const Language language = GetParam();
    const int64_t today = FallDayOf(std::time(nullptr));
    for (const KeptFall& fall : kFourFalls) KeepFall(folder, fall);
    KeepDayFall(folder, today - 1, 30, 80000);
    Open();
    ShowPage(kFallsPage);
    const std::string notYet = TodaysLine();
    EXPECT_EQ(TodayLineNow(), notYet);
    EXPECT_NE(std::string::npos, notYet.find(FallDayText(today))) << notYet;
    EXPECT_EQ(std::string::npos, notYet.find(FallDayText(today - 1))) << notYet;
    const std::string dayWord = language == Language::Czech ? "Dnešní " : "Today ";
    EXPECT_EQ(0u, ShownLines()[0].rfind(dayWord + FallDayText(today - 1) + "\t", 0))
        << "the best, yesterday's fall: " << ShownLines()[0];

    ShowPage(0);
    KeepDayFall(folder, today, 8, 100);
    KeepDayFall(folder, today, 11, 200);
    EXPECT_EQ(notYet, TodaysLine()) << "read before the page was shown";
    ShowPage(kFallsPage);
    const std::string best = TodaysLine();
    EXPECT_EQ(TodayLineNow(), best);
    EXPECT_NE(notYet, best);
    EXPECT_NE(std::string::npos, best.find(FallDayText(today))) << best;
    EXPECT_NE(std::string::npos, best.find(" 11 ")) << best;
    EXPECT_NE(std::string::npos, best.find(std::to_string(TodayOpponents(today)))) << best;
    int days = 0;
    for (const std::string& line : ShownLines())
        days += line.rfind(dayWord + FallDayText(today) + "\t", 0) == 0;
    EXPECT_EQ(2, days);
}

TEST_P(FallsForm, WithNoFallKeptTheNoteSaysSoAndTheButtonsRest) {
    Open();
    ShowPage(kFallsPage);
    EXPECT_EQ(0, Lines()->size());
    EXPECT_EQ(-1, form->ListView1->Chosen());
    EXPECT_EQ(PlayerText(TextId::FallsNone, GetParam()), Note());
    for (const Fl_Button* button : {form->Button2, form->Button3, form->Button4, form->Button5})
        EXPECT_FALSE(button->active()) << button->label();
    EXPECT_TRUE(form->Button6->active()) << "today's fall needs no fall kept";
    EXPECT_EQ(TodayLineNow(), TodaysLine());
}

// A game ended while another page was in front: the page shows its fall
// once it is shown again, and the fall the player had chosen stays chosen.
TEST_P(FallsForm, ShowingThePageReadsItAgainAndKeepsTheChoice) {
    for (const KeptFall& fall : kFourFalls) KeepFall(folder, fall);
    Open();
    ShowPage(kFallsPage);
    Lines()->value(3);  // the third best
    const std::string chosen = Lines()->text(3);
    ShowPage(0);
    const KeptFall best = {3, 12, false, kDay + 400, 0xe0e0e0e0};
    KeepFall(folder, best);
    EXPECT_EQ(4, Lines()->size()) << "read before it was shown";
    ShowPage(kFallsPage);
    ASSERT_EQ(5, Lines()->size());
    EXPECT_EQ(LineOf(best), Lines()->text(1));
    EXPECT_EQ(chosen, Lines()->text(Lines()->value()));
}

// What the note says after "Kopírovat odkaz": the link is on the clipboard;
// a link too long for a chat says so, and the focus goes to saving the file;
// a fall gone from the folder since it was listed is named.
TEST_P(FallsForm, TheNoteSaysWhatCopyingTheLinkDid) {
    const Language language = GetParam();
    const struct {
        const char* what;
        KeptFall fall;
        bool removed;
    } rows[] = {
        {"a minute in a browser", {4, 9, false, kDay, 0xa0a0a0a0}, false},
        {"a minute on a fast native clock", {4, 9, false, kDay, 0xa0a0a0a0, 60000, true}, false},
        {"gone since it was listed", {4, 9, false, kDay, 0xa0a0a0a0}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string name = KeepFall(folder, row.fall);
        Open();
        ShowPage(kFallsPage);
        std::string said;
        const std::string link = FallLinkOf(ReadFallsPage(folder, language), 0, language, &said);
        if (row.removed) unlink((folder + "/" + name).c_str());
        form->Button4Click();
        Fl::check();
        if (row.removed) {
            EXPECT_NE(std::string::npos, Note().find(name)) << Note();
        } else {
            EXPECT_EQ(FallLinkNote(link.size(), language), Note());
            EXPECT_EQ(link.size() > kChatLinkLimit, Fl::focus() == form->Button3) << link.size() << " characters";
        }
        delete form;
        form = nullptr;
        unlink((folder + "/" + name).c_str());
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, FallsForm, ::testing::Values(Language::Czech, Language::English),
                         [](const ::testing::TestParamInfo<Language>& info) {
                             return std::string(kLanguageCodes[static_cast<int>(info.param)]);
                         });

}  // namespace
