/*
 * Drives the GL renderer once per frame, saves any screenshot that is due and then swaps the
 * window's buffers. Without a window, or after a failed start, _gl is null and both Render and
 * ReadPixels return at once.
 */
#include "platform/render/render_system.h"

#include "platform/application/engine.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/screenshot.h"
#include "platform/time/time.h"
#include "platform/window/window.h"

namespace rubble {

RenderSystem::RenderSystem(std::shared_ptr<Window> window) : _window(std::move(window)) {
  if (!_window) return;
  _gl = std::make_unique<GlRenderer>();
  std::string error;
  if (!_gl->Initialise(error)) {
    Log::Error("the renderer cannot start: " + error + "; nothing will be drawn");
    _gl.reset();
  }
}

// Defined here because the unique_ptr needs the complete GlRenderer, which the header only
// declares.
RenderSystem::~RenderSystem() = default;

void RenderSystem::RequestScreenshot(const std::string& path) {
  // A second request before the next drawn frame replaces the first.
  _nextPath = path;
}

void RenderSystem::ScreenshotAtFrame(const std::string& path, int frame) {
  _framePath = path;
  _screenshotFrame = frame;
}

bool RenderSystem::ReadPixels(std::vector<unsigned char>& rgba, int& width, int& height) const {
  return _gl && _gl->ReadPixels(rgba, width, height);
}

void RenderSystem::Save(const std::string& path) {
  int w = 0, h = 0;
  // This message stands when ReadPixels fails, since && then skips WritePng, which would set its
  // own.
  std::string error = "the frame could not be read back";
  if (ReadPixels(_pixels, w, h) && WritePng(path, _pixels, w, h, &error)) {
    Log::Info("screenshot saved to " + path);
    return;
  }
  ++_failedScreenshots;
  Log::Error("could not save the screenshot " + path + ": " + error);
}

void RenderSystem::Render() {
  if (!_gl) return;
  if (Input::GetKeyDown(Key::F12)) RequestScreenshot(NewScreenshotPath());
  _gl->RenderFrame(_window->drawableWidth(), _window->drawableHeight(),
                   Engine::Current().mutableStats());
  if (!_nextPath.empty()) {
    Save(_nextPath);
    _nextPath.clear();
  }
  // The number must match exactly. Clearing the path ends screenshotPending() even if the save
  // failed.
  if (!_framePath.empty() && Time::frameCount() == _screenshotFrame) {
    Save(_framePath);
    _framePath.clear();
  }
  _window->SwapBuffers();
}

}  // namespace rubble
