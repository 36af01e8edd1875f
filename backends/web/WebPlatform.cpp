// The canvas, the WebGL 2 context, the page's events and the animation-frame loop.
#include "backends/web/WebPlatform.h"

#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "backends/render/FrameBuilder.h"
#include "backends/sdl/gl/GlRenderer.h"
#include "backends/web/WebAudioDevice.h"
#include "backends/web/WebFingerSource.h"
#include "backends/web/WebHaptics.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/OpenableUrl.h"

namespace engine {
namespace {

constexpr double kMaxFrameDelta = 1.0 / 3;  // a stalled tab is not a jump in the game
constexpr float kCssDpi = 96;               // one CSS pixel at a device pixel ratio of 1

// The EM_JS bodies are JavaScript, which the C++ formatter must leave alone.
// clang-format off
// The page's safe-area insets in CSS pixels (top, right, bottom, left), as CSS env() reports
// them: an invisible element padded by them is measured.
EM_JS(void, ReadSafeAreaInsets, (double* out), {
    var probe = document.getElementById('house-safe-area-probe');
    if (!probe) {
        probe = document.createElement('div');
        probe.id = 'house-safe-area-probe';
        probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;' +
            'padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) ' +
            'env(safe-area-inset-left)';
        document.body.appendChild(probe);
    }
    var style = getComputedStyle(probe);
    HEAPF64[(out >> 3) + 0] = parseFloat(style.paddingTop) || 0;
    HEAPF64[(out >> 3) + 1] = parseFloat(style.paddingRight) || 0;
    HEAPF64[(out >> 3) + 2] = parseFloat(style.paddingBottom) || 0;
    HEAPF64[(out >> 3) + 3] = parseFloat(style.paddingLeft) || 0;
});

// Where the canvas's top-left corner is in the page, for mouse events taken on the document.
EM_JS(void, ReadCanvasOrigin, (const char* selector, double* out), {
    var canvas = document.querySelector(UTF8ToString(selector));
    var rect = canvas ? canvas.getBoundingClientRect() : {left : 0, top : 0};
    HEAPF64[(out >> 3) + 0] = rect.left;
    HEAPF64[(out >> 3) + 1] = rect.top;
});

EM_JS(int, HardwareConcurrency, (), { return (typeof navigator !== 'undefined' && navigator.hardwareConcurrency) || 1; });

// pagehide is the one ending a phone's browser always announces (beforeunload is often skipped);
// pageshow brings back a page kept in the browser's back-forward cache.
EM_JS(void, ListenForPageLifecycle, (void* platform), {
    window.addEventListener('pagehide', function() { Module['_house_web_page_hidden'](platform, 1); });
    window.addEventListener('pageshow', function(event) {
        if (event.persisted && document.visibilityState === 'visible') Module['_house_web_page_hidden'](platform, 0);
    });
});

// noopener: the page opened gets no handle back to the game's page.
EM_JS(void, OpenInNewTab, (const char* url), { window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer'); });
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void house_web_page_hidden(WebPlatform* platform, int hidden) {
    Context::Scope scope(platform->context());
    platform->SetPageHidden(hidden != 0);
}

struct WebPlatform::Impl {
    WebPlatform* platform = nullptr;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl = 0;
    render::FrameBuilder frame;
    std::unique_ptr<sdl::GlRenderer> renderer;
    std::shared_ptr<WebFingerSource> fingers = std::make_shared<WebFingerSource>();
    std::shared_ptr<WebHaptics> haptics;
    std::shared_ptr<AudioDevice> audio;
    WebAudioDevice* webAudio = nullptr;  // the same device when the browser has Web Audio

    double clockStart = 0;
    double lastFrame = 0;
    bool hidden = false;
    bool contextLost = false;
    double canvasLeft = 0, canvasTop = 0;

    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
        auto& s = *static_cast<Impl*>(self);
        Context::Scope scope(s.platform->_context);
        for (int i = 0; i < event->numTouches; ++i) {
            const EmscriptenTouchPoint& t = event->touches[i];
            if (!t.isChanged) continue;
            const glm::vec2 at = s.fingers->FromCss(static_cast<double>(t.targetX), static_cast<double>(t.targetY));
            if (type == EMSCRIPTEN_EVENT_TOUCHSTART)
                s.fingers->TouchChanged(t.identifier, true, at);
            else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE)
                s.fingers->TouchMoved(t.identifier, at);
            else
                s.fingers->TouchChanged(t.identifier, false, at);
        }
        return EM_TRUE;  // no mouse events made from this touch, no scrolling or zooming
    }

    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
        auto& s = *static_cast<Impl*>(self);
        Context::Scope scope(s.platform->_context);
        const glm::vec2 at = s.fingers->FromCss(static_cast<double>(event->clientX) - s.canvasLeft,
                                                static_cast<double>(event->clientY) - s.canvasTop);
        if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
            s.fingers->MouseMoved(at);
            return EM_FALSE;
        }
        if (event->button != 0) return EM_FALSE;
        s.fingers->MousePressed(type == EMSCRIPTEN_EVENT_MOUSEDOWN, at);
        return EM_TRUE;
    }

    static EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* self) {
        auto& s = *static_cast<Impl*>(self);
        Context::Scope scope(s.platform->_context);
        s.platform->ApplyScreen();
        return EM_FALSE;
    }

    static EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
        auto& s = *static_cast<Impl*>(self);
        Context::Scope scope(s.platform->_context);
        s.platform->SetHidden(event->hidden != 0);
        return EM_FALSE;
    }

    static EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* self) {
        auto& s = *static_cast<Impl*>(self);
        s.fingers->LoseAll();
        return EM_FALSE;
    }

    // Closing the tab: to the background first, so the save store writes while the page lives.
    static const char* OnBeforeUnload(int, const void*, void* self) {
        auto& s = *static_cast<Impl*>(self);
        Context::Scope scope(s.platform->_context);
        s.platform->SetHidden(true);
        return nullptr;  // no "leave this page?" question
    }

    // The browser took the GPU's context away (a phone under memory pressure, a driver reset):
    // nothing is drawn until it is back, then every GL object is made anew.
    static EM_BOOL OnContextLost(int, const void*, void* self) {
        auto& s = *static_cast<Impl*>(self);
        s.contextLost = true;
        Log::Warning("The WebGL context was lost; drawing stops until it is restored.");
        return EM_TRUE;  // asks the browser to restore it
    }

    static EM_BOOL OnContextRestored(int, const void*, void* self) {
        auto& s = *static_cast<Impl*>(self);
        Context::Scope scope(s.platform->_context);
        emscripten_webgl_make_context_current(s.gl);
        s.renderer->DropResources();
        s.contextLost = false;
        Log::Info("The WebGL context was restored; the renderer rebuilds its objects.");
        return EM_FALSE;
    }
};

WebPlatform::WebPlatform(WebOptions options) : _options(std::move(options)), _impl(std::make_unique<Impl>()) {
    Impl& s = *_impl;
    s.platform = this;
    s.clockStart = emscripten_get_now() / 1000;
    Application::Facts().productName = _options.productName;
    const char* canvas = _options.canvas.c_str();

    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // An opaque canvas: the game's clear colour is the page's colour, never blended with it.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.antialias = EM_TRUE;
    s.gl = emscripten_webgl_create_context(canvas, &attributes);
    if (s.gl <= 0) throw std::runtime_error("This browser cannot make a WebGL 2 context on " + _options.canvas);
    emscripten_webgl_make_context_current(s.gl);
    Log::Info("Drawing with {} on {}.", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    const std::filesystem::path content = _options.contentDir;
    render::UseContent(s.frame, content);
    s.renderer = std::make_unique<sdl::GlRenderer>(s.frame.textures(), content);
    s.renderer->SetGlyphAtlas(s.frame.font());
    s.haptics = WebHaptics::Open();
    s.audio = WebAudioDevice::Open();
    s.webAudio = dynamic_cast<WebAudioDevice*>(s.audio.get());

    ApplyScreen();
    Install();

    emscripten_set_touchstart_callback(canvas, &s, EM_FALSE, &Impl::OnTouch);
    emscripten_set_touchmove_callback(canvas, &s, EM_FALSE, &Impl::OnTouch);
    emscripten_set_touchend_callback(canvas, &s, EM_FALSE, &Impl::OnTouch);
    emscripten_set_touchcancel_callback(canvas, &s, EM_FALSE, &Impl::OnTouch);
    // The press on the canvas; moves and the release anywhere, so a drag that leaves it still ends.
    emscripten_set_mousedown_callback(canvas, &s, EM_FALSE, &Impl::OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, &s, EM_FALSE, &Impl::OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, &s, EM_FALSE, &Impl::OnMouse);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &s, EM_FALSE, &Impl::OnResize);
    emscripten_set_visibilitychange_callback(&s, EM_FALSE, &Impl::OnVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &s, EM_FALSE, &Impl::OnBlur);
    emscripten_set_beforeunload_callback(&s, &Impl::OnBeforeUnload);
    emscripten_set_webglcontextlost_callback(canvas, &s, EM_FALSE, &Impl::OnContextLost);
    emscripten_set_webglcontextrestored_callback(canvas, &s, EM_FALSE, &Impl::OnContextRestored);
    ListenForPageLifecycle(this);
}

WebPlatform::~WebPlatform() {
    Context::Scope scope(_context);
    emscripten_html5_remove_all_event_listeners();
    SetDrawHook(nullptr);
    Uninstall();
    _impl->haptics.reset();
    _impl->webAudio = nullptr;
    _impl->audio.reset();
    if (_impl->gl > 0) {
        emscripten_webgl_make_context_current(_impl->gl);
        if (!_impl->contextLost) _impl->renderer->ReleaseResources();
        emscripten_webgl_destroy_context(_impl->gl);
    }
}

void WebPlatform::Start(std::function<void()> boot) {
    Context::Scope scope(_context);
    Impl& s = *_impl;
    SetDrawHook([&s] {
        if (s.hidden || s.contextLost) return;
        s.renderer->Draw(s.frame.Build(Application::screenWidth(), Application::screenHeight()));
    });
    // A page opened in a background tab starts in the background.
    EmscriptenVisibilityChangeEvent visibility;
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS && visibility.hidden)
        SetHidden(true);
    boot();
    s.lastFrame = Now();
    emscripten_request_animation_frame_loop(&WebPlatform::Frame, this);
}

int WebPlatform::Frame(double, void* self) {
    auto& platform = *static_cast<WebPlatform*>(self);
    Context::Scope scope(platform._context);
    Impl& s = *platform._impl;
    const double now = platform.Now();
    const double delta = std::min(now - s.lastFrame, kMaxFrameDelta);
    s.lastFrame = now;
    if (s.hidden) return EM_TRUE;  // browsers seldom call a hidden page's frames; when one does, nothing runs
    try {
        platform.AdvanceFrame(static_cast<float>(delta), now);
    } catch (const std::exception& e) {
        // Past this point the world is in an unknown state: stop the loop rather than run it on.
        Log::Error("The game stopped: {}", e.what());
        return EM_FALSE;
    }
    return EM_TRUE;
}

void WebPlatform::SetPageHidden(bool hidden) { SetHidden(hidden); }

void WebPlatform::SetHidden(bool hidden) {
    Impl& s = *_impl;
    if (hidden == s.hidden) return;
    s.hidden = hidden;
    if (hidden) s.fingers->LoseAll();
    if (s.webAudio) s.webAudio->SetPaused(hidden);
    SendPause(hidden);
    s.lastFrame = Now();
}

// ---- the screen ----

void WebPlatform::ApplyScreen() {
    Impl& s = *_impl;
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(_options.canvas.c_str(), &cssWidth, &cssHeight);
    const double ratio = std::max(0.5, emscripten_get_device_pixel_ratio());
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    emscripten_set_canvas_element_size(_options.canvas.c_str(), width, height);
    double origin[2] = {0, 0};
    ReadCanvasOrigin(_options.canvas.c_str(), origin);
    s.canvasLeft = origin[0];
    s.canvasTop = origin[1];
    s.fingers->SetScreen(cssWidth, cssHeight, width, height);
    ReportScreen();
}

ScreenFacts WebPlatform::Screen() const {
    int width = 1, height = 1;
    emscripten_get_canvas_element_size(_options.canvas.c_str(), &width, &height);
    double cssWidth = 1, cssHeight = 1;
    emscripten_get_element_css_size(_options.canvas.c_str(), &cssWidth, &cssHeight);
    const auto scale = static_cast<float>(width / std::max(1.0, cssWidth));
    ScreenFacts screen;
    screen.width = width;
    screen.height = height;
    screen.dpi = static_cast<float>(emscripten_get_device_pixel_ratio()) * kCssDpi;
    double insets[4] = {0, 0, 0, 0};  // top, right, bottom, left
    ReadSafeAreaInsets(insets);
    // Limited to the screen so the safe area never turns inside out.
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    const float left = std::min(static_cast<float>(insets[3]) * scale, w);
    const float right = std::min(static_cast<float>(insets[1]) * scale, w - left);
    const float bottom = std::min(static_cast<float>(insets[2]) * scale, h);
    const float top = std::min(static_cast<float>(insets[0]) * scale, h - bottom);
    screen.safeArea = {left, bottom, w - left - right, h - bottom - top};
    return screen;
}

double WebPlatform::CssPerPixel() const {
    int width = 1, height = 1;
    emscripten_get_canvas_element_size(_options.canvas.c_str(), &width, &height);
    double cssWidth = 1, cssHeight = 1;
    emscripten_get_element_css_size(_options.canvas.c_str(), &cssWidth, &cssHeight);
    return cssWidth / std::max(1, width);
}

// ---- services ----

double WebPlatform::Now() const { return emscripten_get_now() / 1000 - _impl->clockStart; }

int WebPlatform::ProcessorCount() const { return std::max(1, HardwareConcurrency()); }

std::shared_ptr<FingerSource> WebPlatform::Fingers() { return _impl->fingers; }

std::shared_ptr<HapticDevice> WebPlatform::HapticsOut() { return _impl->haptics; }

std::shared_ptr<AudioDevice> WebPlatform::AudioOut() { return _impl->audio; }

bool WebPlatform::OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("Not opening '{}': only http and https addresses are opened.", url);
        return false;
    }
    OpenInNewTab(url.c_str());
    return true;
}

}  // namespace engine
