#pragma once

namespace rubble {

// A service the engine drives each frame (window and input, physics,
// animation, particles, audio, rendering). Systems run in the order they were
// added, at fixed points of the frame.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void BeginFrame() {}             // before anything else: input, window events
  virtual void FixedStep(float /*dt*/) {}  // after the behaviours' FixedUpdate calls
  virtual void AfterUpdate() {}            // after Update and the delayed calls
  virtual void EndFrame() {}               // after destroys: visibility, sound
  virtual void Render() {}                 // then
  virtual void AfterFrame() {}             // last, once the frame's stats are complete
};

}  // namespace rubble
