/*
 * Shows the game screen in a resizable SDL window and feeds the window's keys and mouse into the
 * platform input. Poll is the regular heartbeat: it first passes on a pointer move made by the
 * game, then drains SDL events, runs an input script if one is set, and redraws when a frame is
 * due. PlaceScreen decides where the picture sits, and drawing and both pointer conversions use
 * it, so they agree on the geometry. One backend instance serves all the free functions.
 */
#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/headless/script.h"
#include "platform/input.h"
#include "platform/present.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/video.h"

namespace platform::sdl {
namespace {

// A frame at most every 16 ms while polling; one display refresh per palette load.
constexpr Uint32 kFrameMs = 16;

// window_ doubles as the open flag: Poll, PaletteLoaded and Present do nothing while it is null.
class SdlBackend : public DisplayBackend {
 public:
  bool Open(std::string& error) override {
    if (window_) return true;
    // Nearest-pixel scaling keeps the pixels sharp. SDL reads this hint when a texture is created,
    // so it has to come first.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // Otherwise SDL would catch SIGINT and SIGTERM and turn them into quit events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      error = std::string("cannot start the display: ") + SDL_GetError();
      return false;
    }
    window_ = SDL_CreateWindow("tolm", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kScreenWidth, kScreenHeight, SDL_WINDOW_RESIZABLE);
    if (window_) {
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
      if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer_) {
      SDL_RendererInfo info;
      // Asks what the renderer really does, since the software fallback is created without vsync;
      // PaletteLoaded picks its way of waiting by this.
      vsync_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                   kScreenWidth, kScreenHeight);
    }
    // One test covers window, renderer and texture, because each step is skipped when the one
    // before it failed. The error text is taken before Close makes further SDL calls.
    if (!texture_) {
      error = std::string("cannot open the game window: ") + SDL_GetError();
      Close();
      return false;
    }
    SDL_ShowCursor(SDL_DISABLE);  // the game draws its own cursor
    // Present writes a full screen into this buffer, so it must have its size before the first
    // call.
    frame_.assign(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0);
    Present();
    return true;
  }

  // Also cleans up after a half-finished Open: each handle is tested, released in reverse order of
  // creation and set to null, so a second call finds nothing to free.
  void Close() override {
    if (window_ && fullScreen_) SDL_SetWindowFullscreen(window_, 0);
    fullScreen_ = false;
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  void Poll() override {
    if (!window_) return;
    // Must run before the events are drained: FollowPointer moves the virtual mouse and would hide
    // a position the game has just set.
    WarpToVirtualMouse();
    bool any = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      any = true;
      Handle(e);
    }
    // An input script drives the window as it drives the headless screen, in real time.
    if (scripted_) headless::RunScript(false);
    // The unsigned difference stays right when the tick counter wraps.
    if (SDL_GetTicks() - lastPresent_ >= kFrameMs) Present();
    // With no events waiting, gives up a millisecond so that a game loop that only polls does not
    // keep the processor busy.
    if (!any) SDL_Delay(1);
  }

  void PaletteLoaded() override {
    if (!window_) return;
    // One refresh per load, so that fades are seen: vsync waits for it, else we do.
    if (!vsync_) {
      // A load 5 ms after the last frame waits 11 ms more.
      const Uint32 since = SDL_GetTicks() - lastPresent_;
      if (since < kFrameMs) SDL_Delay(kFrameMs - since);
    }
    Present();
  }

  void Present() override {
    if (!window_) return;
    ScreenToArgb(frame_.data(), true);
    SDL_UpdateTexture(texture_, nullptr, frame_.data(), kScreenWidth * 4);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const Placement p = PlaceScreen(w, h);
    const SDL_Rect dst{p.x, p.y, p.w, p.h};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
    lastPresent_ = SDL_GetTicks();
  }

  SDL_Window* Window() const { return window_; }

 private:
  void Handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_KEYDOWN: {
        const SDL_Keysym& k = e.key.keysym;
        if ((k.scancode == SDL_SCANCODE_RETURN || k.scancode == SDL_SCANCODE_KP_ENTER) &&
            (k.mod & KMOD_ALT)) {
          // Holding the keys down toggles once only, and the return keeps Alt+Enter from reaching
          // the game.
          if (!e.key.repeat) ToggleFullScreen();
          return;
        }
        KeyStroke stroke;
        if (SdlKeyToDos(k.scancode, static_cast<Uint16>(k.mod), stroke)) PushKey(stroke);
        return;
      }
      case SDL_MOUSEMOTION:
        if (!ScriptOwnsMouse()) FollowPointer(e.motion.x, e.motion.y);
        return;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (ScriptOwnsMouse()) return;
        // Other buttons give 0, which leaves the button mask unchanged.
        const int bit = e.button.button == SDL_BUTTON_LEFT    ? kLeftButton
                        : e.button.button == SDL_BUTTON_RIGHT ? kRightButton
                        : e.button.button == SDL_BUTTON_MIDDLE ? kMiddleButton
                                                               : 0;
        // The position goes first, so that the game finds the pointer at the click when the button
        // changes.
        FollowPointer(e.button.x, e.button.y);
        SetMouseButtons(e.type == SDL_MOUSEBUTTONDOWN ? MouseButtons() | bit : MouseButtons() & ~bit);
        return;
      }
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          Present();
        return;
      case SDL_QUIT:
        PlatformFatal(0, "The game window was closed.");
      default:
        return;
    }
  }

  void ToggleFullScreen() {
    fullScreen_ = !fullScreen_;
    SDL_SetWindowFullscreen(window_, fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    Present();
  }

  // Window pixels to screen pixels; a pointer outside the picture sits on its border.
  void FollowPointer(int wx, int wy) {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    if (ww <= 0 || wh <= 0) return;
    const Placement p = PlaceScreen(ow, oh);
    // Events count in window units but the picture is placed in renderer output pixels, so the
    // point is scaled before the offset is taken off. With both 1300x960, the picture is 1280 wide
    // at x 10: wx 330 gives screen x 160, and wx 5 is clamped to 0.
    const long ox = static_cast<long>(wx) * ow / ww, oy = static_cast<long>(wy) * oh / wh;
    const int x = static_cast<int>(std::clamp((ox - p.x) * kScreenWidth / std::max(1, p.w), 0L, long{kScreenWidth - 1}));
    const int y = static_cast<int>(std::clamp((oy - p.y) * kScreenHeight / std::max(1, p.h), 0L, long{kScreenHeight - 1}));
    SetMousePosition(x, y);
    // Remembered so that WarpToVirtualMouse does not take the player's own movement for one made
    // by the game.
    seen_ = MousePosition();
  }

  // The game moved its pointer: bring the real one to the same place.
  // While an input script runs it moves the mouse: the pointer's own events (among them the
  // late echoes of our warps) would put it back where it was.
  bool ScriptOwnsMouse() const { return scripted_ && !headless::ScriptFinished(); }

  void WarpToVirtualMouse() {
    const Point now = MousePosition();
    if (now.x == seen_.x && now.y == seen_.y) return;
    // Noted even when the pointer is outside the window, so a skipped warp is not made up for
    // later.
    seen_ = now;
    if (SDL_GetMouseFocus() != window_) return;
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    if (ow <= 0 || oh <= 0) return;
    const Placement p = PlaceScreen(ow, oh);
    // Aims at the middle of the enlarged pixel, so that the way back through FollowPointer gives
    // the same one: at scale 2 with no offset, x 10 goes to 21, and 21 / 2 is 10 again.
    const long ox = p.x + (2L * now.x + 1) * p.w / (2 * kScreenWidth);
    const long oy = p.y + (2L * now.y + 1) * p.h / (2 * kScreenHeight);
    SDL_WarpMouseInWindow(window_, static_cast<int>(ox * ww / ow), static_cast<int>(oy * wh / oh));
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool vsync_ = false;
  // Read once, when the backend is created; an empty value counts as no script.
  const bool scripted_ = std::getenv("TOLM_SCRIPT") && *std::getenv("TOLM_SCRIPT");
  bool fullScreen_ = false;
  Uint32 lastPresent_ = 0;
  // Lies off the screen, so the first Poll treats the game's pointer position as new.
  Point seen_{-1, -1};
  std::vector<uint32_t> frame_;
};

SdlBackend& Instance() {
  // Never destroyed: the exit handler still uses it after main has returned.
  static SdlBackend& backend = *new SdlBackend;
  return backend;
}

}  // namespace

DisplayBackend& TheSdlBackend() { return Instance(); }

SDL_Window* GameWindow() { return Instance().Window(); }

void QuitSdl() {
  Instance().Close();
  // SDL_WasInit(0) returns every subsystem still running, so SDL_Quit is skipped when none is
  // left.
  if (SDL_WasInit(0)) SDL_Quit();
}

Placement PlaceScreen(int windowW, int windowH) {
  if (windowW <= 0 || windowH <= 0) return Placement{};
  const int whole = std::min(windowW / kScreenWidth, windowH / kScreenHeight);
  Placement p;
  // A 1500x1000 window takes scale 2: 1280x960 at 110, 20. A 320x400 window holds no whole copy
  // and its width is the tighter limit, giving 320x240 at 0, 80.
  if (whole >= 1) {
    p.w = kScreenWidth * whole;
    p.h = kScreenHeight * whole;
  } else if (static_cast<long>(windowW) * kScreenHeight <= static_cast<long>(windowH) * kScreenWidth) {
    p.w = windowW;
    p.h = static_cast<int>(static_cast<long>(windowW) * kScreenHeight / kScreenWidth);
  } else {
    p.h = windowH;
    p.w = static_cast<int>(static_cast<long>(windowH) * kScreenWidth / kScreenHeight);
  }
  p.x = (windowW - p.w) / 2;
  p.y = (windowH - p.h) / 2;
  return p;
}

}  // namespace platform::sdl
