// The FLTK dialog's falls page in this process, on a private Xvfb server: the
// real TForm1 over a folder of falls made by the falls library, its list,
// note and buttons read widget by widget, in each language.
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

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
    for (const Fl_Button* button : {form->Button2, form->Button3, form->Button4}) EXPECT_TRUE(button->active());

    EXPECT_NE(std::string::npos, Note().find(damaged)) << Note();
    EXPECT_NE(std::string::npos, Note().find(PlayerText(TextId::FallDamaged, language))) << Note();
    EXPECT_EQ(std::string::npos, Note().find(PlayerText(TextId::FallsNone, language))) << Note();
}

// The five tabs side by side in the dialog's width, each column's header
// and lines inside the column, and the note's lines inside its place.
TEST_P(FallsForm, EveryTextOfThePageFits) {
    for (const KeptFall& fall : kFourFalls) KeepFall(folder, fall);
    Open();
    ShowPage(kFallsPage);
    int tabs = 0;
    for (int page = 0; page < kDialogPageCount; ++page)
        tabs += TextWidth(form->pages[page], form->pages[page]->label()) + 2 * Fl::box_dw(FL_UP_BOX) + 10;
    EXPECT_LE(tabs, kFormWidth);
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
}

TEST_P(FallsForm, WithNoFallKeptTheNoteSaysSoAndTheButtonsRest) {
    Open();
    ShowPage(kFallsPage);
    EXPECT_EQ(0, Lines()->size());
    EXPECT_EQ(-1, form->ListView1->Chosen());
    EXPECT_EQ(PlayerText(TextId::FallsNone, GetParam()), Note());
    for (const Fl_Button* button : {form->Button2, form->Button3, form->Button4}) EXPECT_FALSE(button->active());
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
