#pragma once
// Drives a program on an X display as a person would, through the XTest
// extension: waits for its windows to be on screen, gives one the focus,
// presses keys. Every wait is for a state of the display, polled up to a
// deadline. Windows come and go while we look at them, so X errors (a
// window gone between finding it and asking about it) are noted, not fatal.
// The X libraries are opened at run time, so the test builds without them.

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace dvx::test {

class XDriver final {
public:
    using Window = unsigned long;

    explicit XDriver(const std::string& display) {
        x11_ = ::dlopen("libX11.so.6", RTLD_NOW);
        xtst_ = ::dlopen("libXtst.so.6", RTLD_NOW);
        if (x11_ == nullptr || xtst_ == nullptr) {
            return;
        }
        load(x11_, "XOpenDisplay", openDisplay_);
        load(x11_, "XCloseDisplay", closeDisplay_);
        load(x11_, "XDefaultRootWindow", rootWindow_);
        load(x11_, "XQueryTree", queryTree_);
        load(x11_, "XFetchName", fetchName_);
        load(x11_, "XGetWindowAttributes", windowAttributes_);
        load(x11_, "XFree", free_);
        load(x11_, "XStringToKeysym", stringToKeysym_);
        load(x11_, "XKeysymToKeycode", keysymToKeycode_);
        load(x11_, "XSetInputFocus", setInputFocus_);
        load(x11_, "XGetInputFocus", getInputFocus_);
        load(x11_, "XSetErrorHandler", setErrorHandler_);
        load(x11_, "XSync", sync_);
        load(x11_, "XTranslateCoordinates", translate_);
        load(xtst_, "XTestFakeKeyEvent", fakeKey_);
        if (openDisplay_ == nullptr || setErrorHandler_ == nullptr ||
            windowAttributes_ == nullptr || getInputFocus_ == nullptr) {
            return;
        }
        previousHandler_ = setErrorHandler_(&noteError);
        display_ = openDisplay_(display.c_str());
    }
    ~XDriver() {
        if (display_ != nullptr) {
            closeDisplay_(display_);
        }
        if (setErrorHandler_ != nullptr) {
            setErrorHandler_(previousHandler_);
        }
        for (void* lib : {xtst_, x11_}) {
            if (lib != nullptr) {
                ::dlclose(lib);
            }
        }
    }
    XDriver(const XDriver&) = delete;
    XDriver& operator=(const XDriver&) = delete;

    bool ready() const { return display_ != nullptr && fakeKey_ != nullptr; }

    // X errors met so far (windows that went while we looked at them).
    static int errors() { return errorCount(); }

    // The windows on screen (mapped and viewable) whose title starts with
    // prefix, bottom to top.
    std::vector<Window> shownWindows(std::string_view prefix) {
        std::vector<Window> found;
        search(rootWindow_(display_), prefix, 0, found);
        return found;
    }

    // Waits until a window titled with prefix, none of except, is on
    // screen; returns it, or 0 when the deadline passes first.
    Window waitForShown(std::string_view prefix, std::chrono::milliseconds timeout,
                        std::initializer_list<Window> except = {}) {
        Window shown = 0;
        waitFor(timeout, [&] {
            for (const auto window : shownWindows(prefix)) {
                if (std::find(except.begin(), except.end(), window) == except.end()) {
                    shown = window;
                }
            }
            return shown != 0;
        });
        return shown;
    }

    // Waits until no window titled with prefix is on screen.
    bool waitForGone(std::string_view prefix, std::chrono::milliseconds timeout) {
        return waitFor(timeout, [&] { return shownWindows(prefix).empty(); });
    }

    // A rectangle on the screen, in pixels from its top left corner.
    struct Box {
        int left = 0, top = 0, width = 0, height = 0;
        int right() const { return left + width; }
        int bottom() const { return top + height; }
    };

    // Where a window lies on the screen, or nothing when it went.
    std::optional<Box> placeOf(Window window) {
        WindowAttributes attributes{};
        int left = 0;
        int top = 0;
        Window child = 0;
        if (windowAttributes_(display_, window, &attributes) == 0 ||
            translate_(display_, window, rootWindow_(display_), 0, 0, &left, &top, &child) == 0) {
            return std::nullopt;
        }
        return Box{left, top, attributes.width, attributes.height};
    }

    // The window as the screen shows it: with the frame a window manager put
    // around it (its ancestor just under the root), borders included.
    std::optional<Box> frameOf(Window window) {
        const Window root = rootWindow_(display_);
        for (Window top = window;;) {
            Window parent = 0;
            Window unused = 0;
            Window* children = nullptr;
            unsigned int count = 0;
            if (queryTree_(display_, top, &unused, &parent, &children, &count) == 0) {
                return std::nullopt;
            }
            if (children != nullptr) {
                free_(children);
            }
            if (parent == root || parent == 0) {
                WindowAttributes attributes{};
                if (windowAttributes_(display_, top, &attributes) == 0) {
                    return std::nullopt;
                }
                const int border = attributes.borderWidth;
                return Box{attributes.x, attributes.y, attributes.width + 2 * border,
                           attributes.height + 2 * border};
            }
            top = parent;
        }
    }

    // Gives the keyboard to a window on screen and waits until the server
    // says it has it; false when the window went meanwhile.
    bool focus(Window window, std::chrono::milliseconds timeout) {
        return waitFor(timeout, [&] {
            if (!viewable(window)) {
                return false;
            }
            setInputFocus_(display_, window, /*RevertToParent*/ 2, /*CurrentTime*/ 0);
            sync_(display_, 0);
            Window focused = 0;
            int revert = 0;
            getInputFocus_(display_, &focused, &revert);
            return focused == window;
        });
    }

    // Polls condition until it holds or the deadline passes.
    template <class Condition>
    static bool waitFor(std::chrono::milliseconds timeout, Condition condition) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (!condition()) {
            if (std::chrono::steady_clock::now() >= end) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    // Presses a key given by its keysym name ("space", "Right", "a"), with
    // the modifiers given by their keysym names held. The server queues the
    // keys in order for the window that has the focus.
    void key(const char* name, std::initializer_list<const char*> modifiers = {}) {
        for (const char* m : modifiers) {
            send(m, true);
        }
        send(name, true);
        send(name, false);
        for (const char* m : modifiers) {
            send(m, false);
        }
        sync_(display_, 0);
    }

    // Types digits, lower-case letters and the characters of a path.
    void type(std::string_view text) {
        for (const char c : text) {
            const char single[2] = {c, 0};
            const char* name = c == '/'   ? "slash"
                               : c == '.' ? "period"
                               : c == '-' ? "minus"
                                          : single;
            key(name);
        }
    }

private:
    using Display = void;
    using ErrorHandler = int (*)(Display*, void*);

    // Xlib's XWindowAttributes, up to the field we read.
    struct WindowAttributes {
        int x, y, width, height, borderWidth, depth;
        void* visual;
        Window root;
        int windowClass, bitGravity, winGravity, backingStore;
        unsigned long backingPlanes, backingPixel;
        int saveUnder;
        unsigned long colormap;
        int mapInstalled;
        int mapState;
        long allEventMasks, yourEventMask, doNotPropagateMask;
        int overrideRedirect;
        void* screen;
    };
    static constexpr int kIsViewable = 2;

    static int& errorCount() {
        static int count = 0;
        return count;
    }
    static int noteError(Display*, void*) {
        ++errorCount();
        return 0;
    }

    template <class F> static void load(void* lib, const char* name, F& fn) {
        fn = reinterpret_cast<F>(::dlsym(lib, name));
    }

    bool viewable(Window window) {
        WindowAttributes attributes{};
        return windowAttributes_(display_, window, &attributes) != 0 &&
               attributes.mapState == kIsViewable;
    }

    void send(const char* name, bool press) {
        const auto keysym = stringToKeysym_(name);
        const auto code = keysymToKeycode_(display_, keysym);
        fakeKey_(display_, code, press ? 1 : 0, 0);
    }

    // Collects the viewable windows under window, bottom to top, whose
    // title starts with prefix.
    void search(Window window, std::string_view prefix, int depth, std::vector<Window>& found) {
        char* name = nullptr;
        if (fetchName_(display_, window, &name) != 0 && name != nullptr) {
            if (std::string_view(name).substr(0, prefix.size()) == prefix && viewable(window)) {
                found.push_back(window);
            }
            free_(name);
        }
        if (depth > 2) {
            return;
        }
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (queryTree_(display_, window, &root, &parent, &children, &count) != 0) {
            for (unsigned int i = 0; i < count; ++i) {
                search(children[i], prefix, depth + 1, found);
            }
            if (children != nullptr) {
                free_(children);
            }
        }
    }

    void* x11_ = nullptr;
    void* xtst_ = nullptr;
    Display* display_ = nullptr;
    ErrorHandler previousHandler_ = nullptr;
    Display* (*openDisplay_)(const char*) = nullptr;
    int (*closeDisplay_)(Display*) = nullptr;
    Window (*rootWindow_)(Display*) = nullptr;
    int (*queryTree_)(Display*, Window, Window*, Window*, Window**, unsigned int*) = nullptr;
    int (*fetchName_)(Display*, Window, char**) = nullptr;
    int (*windowAttributes_)(Display*, Window, WindowAttributes*) = nullptr;
    int (*free_)(void*) = nullptr;
    unsigned long (*stringToKeysym_)(const char*) = nullptr;
    unsigned char (*keysymToKeycode_)(Display*, unsigned long) = nullptr;
    int (*setInputFocus_)(Display*, Window, int, unsigned long) = nullptr;
    int (*getInputFocus_)(Display*, Window*, int*) = nullptr;
    ErrorHandler (*setErrorHandler_)(ErrorHandler) = nullptr;
    int (*sync_)(Display*, int) = nullptr;
    int (*translate_)(Display*, Window, Window, int, int, int*, int*, Window*) = nullptr;
    int (*fakeKey_)(Display*, unsigned int, int, unsigned long) = nullptr;
};

} // namespace dvx::test
