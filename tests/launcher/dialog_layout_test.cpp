// The FLTK dialog against the layout table: the real TForm1, shown on a
// private Xvfb server in this process, read widget by widget.
#include <string>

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
#include "tests/support/x_helper.h"

namespace {

class DialogLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server = new XvfbServer;
        server->Start();
    }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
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
    static XvfbServer* server;
    TForm1* form = nullptr;
};

XvfbServer* DialogLayoutTest::server = nullptr;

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

// The scroll bars each memo shows, with its text in it, are the table's.
TEST_F(DialogLayoutTest, EachMemoShowsTheScrollBarsTheTableGivesIt) {
    for (const SetupControl& control : kSetupControls) {
        if (control.kind != ControlKind::Memo) continue;
        SCOPED_TRACE(control.name);
        Fl_Group* memo = static_cast<Fl_Group*>(form->Widget(control.name));
        form->TabbedNotebook1->value(form->pages[control.page]);
        Fl::check();
        bool vertical = false, horizontal = false;
        for (int i = 0; i < memo->children(); ++i) {
            const Fl_Scrollbar* bar = dynamic_cast<const Fl_Scrollbar*>(memo->child(i));
            if (!bar || !bar->visible() || bar->w() <= 0 || bar->h() <= 0) continue;
            (bar->type() == FL_HORIZONTAL ? horizontal : vertical) = true;
        }
        EXPECT_EQ((control.memoFlags & kVerticalScrollBar) != 0, vertical);
        EXPECT_EQ((control.memoFlags & kHorizontalScrollBar) != 0, horizontal);
    }
}

}  // namespace
