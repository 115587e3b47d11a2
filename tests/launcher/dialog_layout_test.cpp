// The FLTK dialog against the layout table: the real TForm1, shown on a
// private Xvfb server in this process, read widget by widget.
#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Widget.H>

#include "launcher/fltk/notebook.h"
#include "launcher/fltk/setup_form.h"
#include "launcher/setup_layout.h"
#include "launcher/setup_messages.h"
#include "tests/launcher/test_support.h"
#include "tests/launcher/xvfb_suite.h"
#include "tests/support/x_helper.h"
#include "texts/player_texts.h"

// After the layout table: X's headers, which fl_draw.H brings, name a macro None.
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>
#include <FL/fl_draw.H>

namespace {

class DialogLayoutTest : public XvfbSuite<::testing::Test> {
protected:
    void SetUp() override {
        ASSERT_FALSE(server->Display().empty()) << "Xvfb did not start";
        UseDialogLook();
        form = new TForm1("", "");
        form->Show();
        Fl::check();
    }
    void TearDown() override {
        delete form;
        Fl::check();
    }
    TForm1* form = nullptr;
};

TEST_F(DialogLayoutTest, EveryControlLiesWhereTheTableSays) {
    for (const SetupControl& control : kSetupControls) {
        SCOPED_TRACE(control.name);
        int x = 0, y = 0, w = 0, h = 0, wantX = 0, wantY = 0;
        ASSERT_TRUE(form->TablePlace(control.name, &x, &y, &w, &h));
        PagePosition(control, &wantX, &wantY);
        EXPECT_EQ(wantX, x);
        EXPECT_EQ(wantY, y);
        if (control.width > 0) {
            EXPECT_EQ(control.width, w);
            EXPECT_EQ(control.height, h);
        }
        if (control.caption && control.kind != ControlKind::GroupBox) {
            ASSERT_NE(nullptr, form->Widget(control.name)->label());
            EXPECT_STREQ(control.caption, form->Widget(control.name)->label());
        }
    }
}

// Each control is on its page (or the panel), group boxes holding their own.
TEST_F(DialogLayoutTest, EveryControlIsOnItsPageAndInItsGroupBox) {
    for (const SetupControl& control : kSetupControls) {
        SCOPED_TRACE(control.name);
        const Fl_Widget* widget = form->Widget(control.name);
        ASSERT_NE(nullptr, widget);
        const Fl_Group* holder = control.page == kPanelPage ? form->Panel1 : form->pages[control.page];
        EXPECT_TRUE(holder->contains(widget));
        if (control.parent) {
            EXPECT_TRUE(static_cast<const Fl_Group*>(form->Widget(control.parent))->contains(widget));
        }
    }
}

TEST_F(DialogLayoutTest, TheFormAndItsPagesAreTheTables) {
    EXPECT_EQ(kFormWidth, form->window->w());
    EXPECT_EQ(kFormHeight, form->window->h());
    EXPECT_STREQ(kSetupCaption, form->window->label());
    for (int page = 0; page < kSetupPageCount; ++page) {
        ASSERT_NE(nullptr, form->pages[page]);
        EXPECT_STREQ(kSetupPageCaptions[page], form->pages[page]->label());
    }
    EXPECT_EQ(kNotebookHeight, form->Panel1->y());
    EXPECT_EQ(kPanelHeight, form->Panel1->h());
}

// Which of its scroll bars a memo shows.
void ShownBars(const Fl_Group* memo, bool* vertical, bool* horizontal) {
    *vertical = *horizontal = false;
    for (int i = 0; i < memo->children(); ++i) {
        const Fl_Scrollbar* bar = dynamic_cast<const Fl_Scrollbar*>(memo->child(i));
        if (!bar || !bar->visible() || bar->w() <= 0 || bar->h() <= 0) continue;
        (bar->type() == FL_HORIZONTAL ? *horizontal : *vertical) = true;
    }
}

// The scroll bars each memo shows, with its text in it, are the table's (a
// bar "when longer" is the whole-text test's, below).
TEST_F(DialogLayoutTest, EachMemoShowsTheScrollBarsTheTableGivesIt) {
    for (const SetupControl& control : kSetupControls) {
        if (control.kind != ControlKind::Memo) continue;
        SCOPED_TRACE(control.name);
        Fl_Group* memo = static_cast<Fl_Group*>(form->Widget(control.name));
        form->TabbedNotebook1->value(form->pages[control.page]);
        Fl::check();
        bool vertical = false, horizontal = false;
        ShownBars(memo, &vertical, &horizontal);
        if (!(control.memoFlags & kScrollWhenLonger)) {
            EXPECT_EQ((control.memoFlags & kVerticalScrollBar) != 0, vertical);
        }
        EXPECT_EQ((control.memoFlags & kHorizontalScrollBar) != 0, horizontal);
    }
}

// Where FLTK's text display draws its text, which it keeps to itself.
struct TextArea : Fl_Text_Display {
    static void Of(const Fl_Text_Display& display, int* top, int* bottom, int* width) {
        const auto& area = display.*(&TextArea::text_area);
        *top = area.y;
        *bottom = area.y + area.h;
        *width = area.w;
    }
};

// The dialog in each language: every text from the player's texts at the
// table's place, each text whole inside its control, and no control's text
// over another control.
class DialogInLanguage : public XvfbSuite<::testing::TestWithParam<Language>> {
protected:
    void SetUp() override {
        ASSERT_FALSE(server->Display().empty()) << "Xvfb did not start";
        UseDialogLook();
        form = new TForm1("", "", GetParam());
        form->Show();
        Fl::check();
    }
    void TearDown() override {
        delete form;
        Fl::check();
    }

    struct Box {
        int left, top, right, bottom;
        bool Overlaps(const Box& o) const {
            return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
        }
    };
    static int TextWidth(const Fl_Widget* widget, const char* text) {
        fl_font(widget->labelfont(), widget->labelsize());
        return static_cast<int>(fl_width(text) + 0.5);
    }
    // What a control covers in the window: a label its text (3 pixels in
    // from its box's left edge, as FLTK draws it), a group box its caption's
    // line, anything else its whole box.
    Box Covered(const SetupControl& control) const {
        const Fl_Widget* widget = form->Widget(control.name);
        const bool label = control.kind == ControlKind::Label || control.kind == ControlKind::TitleLabel;
        if (label) {
            const int left = widget->x() + 3;
            return {left, widget->y(), left + TextWidth(widget, widget->label()), widget->y() + widget->h()};
        }
        if (control.kind == ControlKind::GroupBox) {
            return {widget->x(), widget->y(), widget->x() + widget->w(), widget->y() + 13};
        }
        return {widget->x(), widget->y(), widget->x() + widget->w(), widget->y() + widget->h()};
    }

    TForm1* form = nullptr;
};

TEST_P(DialogInLanguage, EveryTextIsTheLanguagesAtTheTablesPlace) {
    const Language language = GetParam();
    EXPECT_STREQ(PlayerText(TextId::SetupCaption, language), form->window->label());
    for (int page = 0; page < kSetupPageCount; ++page)
        EXPECT_STREQ(PlayerText(kSetupPageTexts[page], language), form->pages[page]->label());
    for (const SetupControl& control : kSetupControls) {
        SCOPED_TRACE(control.name);
        int x = 0, y = 0, w = 0, h = 0, wantX = 0, wantY = 0;
        ASSERT_TRUE(form->TablePlace(control.name, &x, &y, &w, &h));
        PagePosition(control, &wantX, &wantY);
        EXPECT_EQ(wantX, x);
        EXPECT_EQ(wantY, y);
        if (control.width > 0) {
            EXPECT_EQ(control.width, w);
            EXPECT_EQ(control.height, h);
        }
        if (control.text != kNoText && control.kind != ControlKind::GroupBox) {
            EXPECT_STREQ(PlayerText(control.text, language), form->Widget(control.name)->label());
        }
    }
}

// A check box's text starts after its box; a button's and a group box's
// caption keep clear of their frame; a label ends inside its page or group
// box; no line of the About text needs the scroll bar it does not have.
TEST_P(DialogInLanguage, EveryTextFitsItsControl) {
    for (const SetupControl& control : kSetupControls) {
        SCOPED_TRACE(control.name);
        const Fl_Widget* widget = form->Widget(control.name);
        const char* text = CaptionIn(control, GetParam());
        switch (control.kind) {
            case ControlKind::CheckBox:
                EXPECT_LE(TextWidth(widget, text) + widget->labelsize() + 4 + 6, widget->w()) << text;
                break;
            case ControlKind::Button:
            case ControlKind::GroupBox:
                EXPECT_LE(TextWidth(widget, text) + 16, widget->w()) << text;
                break;
            case ControlKind::Label:
            case ControlKind::TitleLabel: {
                const Fl_Widget* holder = control.parent ? form->Widget(control.parent) : form->pages[control.page];
                EXPECT_LE(Covered(control).right, holder->x() + holder->w() - 2) << text;
                if (!text) break;
                // Inside the label's own box after FLTK's inset (its ink: the
                // line's spacing may reach past the box, as FLTK's labels do).
                int measuredW = 0, measuredH = 0;
                fl_font(widget->labelfont(), widget->labelsize());
                fl_measure(text, measuredW, measuredH, 0);
                EXPECT_LE(measuredW, widget->w() - 3) << text;
                EXPECT_LE(measuredH - fl_descent(), widget->h()) << text;
                break;
            }
            case ControlKind::Memo:
                if (control.memoFlags & (kWordWrap | kHorizontalScrollBar)) break;
                for (TextLines lines = MemoLines(control.contents, GetParam()); lines.count > 0;
                     ++lines.lines, --lines.count) {
                    fl_font(FL_HELVETICA, kFontHeight);
                    EXPECT_LE(static_cast<int>(fl_width(*lines.lines)) + Fl::scrollbar_size() + 8, widget->w())
                        << *lines.lines;
                }
                break;
            default:
                break;
        }
    }
}

// Each memo shows its whole text, as it wraps it in its font: scrolled to
// the end its last line lies whole inside the text area, and where that
// line is out of sight at the top a scroll bar is there to reach it.
TEST_P(DialogInLanguage, EveryMemoShowsItsWholeText) {
    for (const SetupControl& control : kSetupControls) {
        if (control.kind != ControlKind::Memo) continue;
        SCOPED_TRACE(control.name);
        Fl_Text_Display* memo = static_cast<Fl_Text_Display*>(form->Widget(control.name));
        form->TabbedNotebook1->value(form->pages[control.page]);
        Fl::check();
        int top = 0, bottom = 0, width = 0, x = 0, y = 0;
        TextArea::Of(*memo, &top, &bottom, &width);
        fl_font(memo->textfont(), memo->textsize());
        const int lineHeight = fl_height();
        const int last = memo->buffer()->length() - 1;
        memo->scroll(memo->count_lines(0, last, true) + 1, 0);
        Fl::check();
        ASSERT_TRUE(memo->position_to_xy(last, &x, &y)) << "the last line cannot be scrolled into sight";
        EXPECT_LE(y + lineHeight, bottom) << "the last line is cut " << y + lineHeight - bottom << " px";
        memo->scroll(1, 0);
        Fl::check();
        const bool wholeAtTop = memo->position_to_xy(last, &x, &y) && y + lineHeight <= bottom;
        bool vertical = false, horizontal = false;
        ShownBars(memo, &vertical, &horizontal);
        EXPECT_TRUE(wholeAtTop || vertical) << "the text is longer than the memo, which has no scroll bar";
        if (control.memoFlags & kScrollWhenLonger) {
            EXPECT_EQ(!wholeAtTop, vertical) << "a bar for a text that fits";
        }
        if (!(control.memoFlags & (kWordWrap | kHorizontalScrollBar))) {
            for (TextLines lines = MemoLines(control.contents, GetParam()); lines.count > 0; ++lines.lines, --lines.count) {
                EXPECT_LE(static_cast<int>(fl_width(*lines.lines)), width) << *lines.lines;
            }
        }
    }
}

// What a message box showed; filled inside the box's own loop by
// ReadAndCloseMessageBox, which closes the box.
struct MessageBoxSeen {
    Fl_Window* form;
    std::vector<std::string> texts;
    std::string title;
    int tries;
};

void ReadAndCloseMessageBox(void* data) {
    MessageBoxSeen* seen = static_cast<MessageBoxSeen*>(data);
    for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w)) {
        if (w == seen->form || !w->modal()) continue;
        seen->title = w->label() ? w->label() : "";
        for (int i = 0; i < w->children(); ++i) {
            if (w->child(i)->label()) seen->texts.push_back(w->child(i)->label());
        }
        w->hide();
        return;
    }
    if (++seen->tries < 200) Fl::repeat_timeout(0.05, ReadAndCloseMessageBox, data);
}

// kd.ini in a folder that cannot be made (a file stands where it would be):
// the dialog's close says so in a box in its language, with the file's path
// and the reason, and FormDestroy hands back the errno.
TEST_P(DialogInLanguage, ARefusedSaveIsToldInTheLanguageWithThePathAndTheReason) {
    TempFolder root;
    WriteTextFile(root / "kelvadro", "x");
    const std::string path = root / "kelvadro/kd.ini";
    TForm1 closing(path, "", GetParam());
    closing.FormCreate();
    closing.Show();
    Fl::check();
    MessageBoxSeen seen{closing.window, {}, "", 0};
    Fl::add_timeout(0.05, ReadAndCloseMessageBox, &seen);
    EXPECT_EQ(ENOTDIR, closing.FormDestroy());
    const std::string said = SettingsNotSavedMessage(path, ENOTDIR, GetParam());
    EXPECT_EQ("KDSetup", seen.title);
    EXPECT_NE(seen.texts.end(), std::find(seen.texts.begin(), seen.texts.end(), said))
        << "no box saying \"" << said << "\"";
    EXPECT_NE(std::string::npos, said.find(path));
    EXPECT_NE(std::string::npos, said.find(ErrorReason(ENOTDIR, GetParam())));
}

TEST_P(DialogInLanguage, NoControlCoversAnother) {
    for (const SetupControl& a : kSetupControls) {
        for (const SetupControl& b : kSetupControls) {
            if (&a >= &b || a.page != b.page) continue;
            // A group box holds its own controls.
            if ((a.parent && std::string(a.parent) == b.name) || (b.parent && std::string(b.parent) == a.name))
                continue;
            EXPECT_FALSE(Covered(a).Overlaps(Covered(b))) << a.name << " and " << b.name;
        }
    }
}

// The notebook's tabs side by side, within the dialog's width.
TEST_P(DialogInLanguage, TheTabsFitTheNotebook) {
    int width = 0;
    for (int page = 0; page < kSetupPageCount; ++page) {
        width += TextWidth(form->pages[page], form->pages[page]->label()) + 2 * Fl::box_dw(FL_UP_BOX) + 10;
    }
    EXPECT_LE(width, kFormWidth);
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogInLanguage, ::testing::Values(Language::Czech, Language::English),
                         [](const ::testing::TestParamInfo<Language>& info) {
                             return std::string(kLanguageCodes[static_cast<int>(info.param)]);
                         });

}  // namespace
