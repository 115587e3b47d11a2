// The desktop's display mode through X RandR; see desktop_mode.h.
//
// Each call opens a connection of its own and closes it again: the watcher
// that calls them is a copy of the dialog, whose own connection it must
// never touch.
#include "launcher/desktop_mode.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>

namespace {

// An open display with RandR, or null.
Display* OpenDisplayWithRandr() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return nullptr;
    // The query insists on places for the extension's event and error bases; only its yes or no
    // matters here.
    int event = 0, error = 0;
    if (!XRRQueryExtension(display, &event, &error)) {
        // A null result leaves the caller nothing to close, so the connection ends here; a display
        // that is returned is the caller's to close.
        XCloseDisplay(display);
        return nullptr;
    }
    return display;
}

// Serves both the keeping and the later comparison, so the two sides are read the same way.
// Without an answer from the server only the id is filled in.
KeptCrtc CrtcOf(Display* display, XRRScreenResources* resources, RRCrtc crtc) {
    KeptCrtc kept;
    kept.crtc = crtc;
    if (XRRCrtcInfo* info = XRRGetCrtcInfo(display, resources, crtc)) {
        kept.mode = info->mode;
        kept.x = info->x;
        kept.y = info->y;
        kept.rotation = info->rotation;
        // Copied, because the array belongs to info and goes with it.
        kept.outputs.assign(info->outputs, info->outputs + info->noutput);
        XRRFreeCrtcInfo(info);
    }
    return kept;
}

// The ids are left out: the caller looks up the present state by the kept id. Outputs compare in
// order, so the same ones listed differently count as a change.
bool SameCrtc(const KeptCrtc& a, const KeptCrtc& b) {
    return a.mode == b.mode && a.x == b.x && a.y == b.y && a.rotation == b.rotation && a.outputs == b.outputs;
}

void SetScreenSize(Display* display, int width, int height, int mmWidth, int mmHeight) {
    XRRSetScreenSize(display, DefaultRootWindow(display), width, height, mmWidth, mmHeight);
}

// The CRTCs that differ from the kept ones, set back; their number, or -1.
int SetCrtcsBack(Display* display, XRRScreenResources* resources, const std::vector<KeptCrtc>& kept) {
    int setBack = 0;
    for (const KeptCrtc& crtc : kept) {
        if (SameCrtc(CrtcOf(display, resources, crtc.crtc), crtc)) continue;
        // XRRSetCrtcConfig takes a pointer to non-const outputs, which the const kept list cannot
        // give. A CRTC kept as off passes mode 0 and no outputs.
        std::vector<RROutput> outputs(crtc.outputs.begin(), crtc.outputs.end());
        const Status status = XRRSetCrtcConfig(display, resources, crtc.crtc, CurrentTime, crtc.x, crtc.y,
                                               crtc.mode, crtc.rotation, outputs.data(),
                                               static_cast<int>(outputs.size()));
        // CRTCs set before the refused one stay set, and their count gives way to -1.
        if (status != RRSetConfigSuccess) return -1;
        ++setBack;
    }
    return setBack;
}

}  // namespace

bool KeepDesktopMode(KeptDesktopMode* kept) {
    Display* display = OpenDisplayWithRandr();
    if (!display) return false;
    // The Current variant returns what the server already knows, without probing the outputs
    // again.
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, DefaultRootWindow(display));
    if (resources) {
        const int screen = DefaultScreen(display);
        kept->width = DisplayWidth(display, screen);
        kept->height = DisplayHeight(display, screen);
        kept->mmWidth = DisplayWidthMM(display, screen);
        kept->mmHeight = DisplayHeightMM(display, screen);
        // A second call replaces the earlier list instead of adding to it.
        kept->crtcs.clear();
        for (int i = 0; i < resources->ncrtc; ++i) kept->crtcs.push_back(CrtcOf(display, resources, resources->crtcs[i]));
        XRRFreeScreenResources(resources);
    }
    XCloseDisplay(display);
    return resources != nullptr;
}

int RestoreDesktopMode(const KeptDesktopMode& kept) {
    Display* display = OpenDisplayWithRandr();
    if (!display) return -1;
    const Window root = DefaultRootWindow(display);
    // Other clients' requests wait until the ungrab, so none can change the mode between the
    // comparison and the setting.
    XGrabServer(display);
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, root);
    int setBack = -1;
    if (resources) {
        const int screen = DefaultScreen(display);
        const int width = DisplayWidth(display, screen), height = DisplayHeight(display, screen);
        // Only pixels decide. From 1280x1024 back to 1366x768, the screen is first 1366x1024, then
        // 1366x768 once the CRTCs are set.
        const bool resize = width != kept.width || height != kept.height;
        // The screen holds the present CRTCs and the kept ones while they change.
        if (resize) SetScreenSize(display, std::max(width, kept.width), std::max(height, kept.height),
                                  kept.mmWidth, kept.mmHeight);
        setBack = SetCrtcsBack(display, resources, kept.crtcs);
        if (resize) {
            SetScreenSize(display, kept.width, kept.height, kept.mmWidth, kept.mmHeight);
            // A change of screen size alone still reports a positive number; a count or -1 stands.
            if (setBack == 0) setBack = 1;
        }
        XRRFreeScreenResources(resources);
    }
    XUngrabServer(display);
    XSync(display, False);
    XCloseDisplay(display);
    return setBack;
}
