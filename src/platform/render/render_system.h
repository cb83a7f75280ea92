#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/application/engine_system.h"
#include "platform/render/render_pass.h"

namespace rubble {

class Window;
class GlRenderer;

// Draws every enabled camera's view each frame: the sky or background, the
// opaque renderers (instanced where they share a mesh and material), the
// world passes of other systems, lines and trails, then post-processing
// (render scale, HDR bloom and tone mapping) and the overlay passes. Without
// a window it is the null renderer: nothing is drawn, but every component
// behaves the same (visibility is the VisibilitySystem's job and runs either
// way).
class RenderSystem final : public EngineSystem {
 public:
  explicit RenderSystem(std::shared_ptr<Window> window = nullptr);
  ~RenderSystem() override;

  void Render() override;

  // True when frames are really drawn (a window and a GL context).
  bool drawing() const { return _gl != nullptr; }

  // Extra drawing by other systems; passes added while headless are kept but
  // never called. The pass must be removed before it is destroyed.
  static void AddPass(RenderPass* pass);
  static void RemovePass(RenderPass* pass);

  // Writes the next drawn frame to a PNG file (F12 does this into the
  // pictures folder).
  void RequestScreenshot(const std::string& path);
  // Writes the frame whose number (FrameStats::frame, from 0) is `frame`.
  void ScreenshotAtFrame(const std::string& path, int frame);
  // Screenshots asked for that could not be written (each logs why).
  int failedScreenshots() const { return _failedScreenshots; }
  // A screenshot asked for with ScreenshotAtFrame and not yet taken.
  bool screenshotPending() const { return !_framePath.empty(); }
  // The last drawn frame as RGBA8 rows, top row first. False when headless.
  bool ReadPixels(std::vector<unsigned char>& rgba, int& width, int& height) const;

 private:
  void Save(const std::string& path);
  std::shared_ptr<Window> _window;
  std::unique_ptr<GlRenderer> _gl;
  std::string _nextPath, _framePath;
  int _screenshotFrame = -1;
  int _failedScreenshots = 0;
  std::vector<unsigned char> _pixels;
};

}  // namespace rubble
