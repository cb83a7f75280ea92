#pragma once
#include <vector>

#include "platform/math/vector2.h"
#include "platform/scene/component.h"

namespace rubble {

class RectTransform;

// The root of a user interface: its rectangle covers the screen, measured in
// canvas units of 1 / scaleFactor pixels. With ScaleWithScreenSize the scale
// blends, on a log scale, between matching the reference width (match 0)
// and the reference height (match 1), so a layout made for the reference
// resolution keeps its proportions on phones, tablets and windows of any
// aspect. Root canvases are drawn in ascending sort order (ties in the order
// they were enabled); a canvas inside another one is simply part of it.
class Canvas final : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode scaleMode() const { return _scaleMode; }
  void SetScaleMode(ScaleMode m);
  Vector2 referenceResolution() const { return _referenceResolution; }
  void SetReferenceResolution(Vector2 r);
  float matchWidthOrHeight() const { return _match; }
  void SetMatchWidthOrHeight(float m);
  // Used by ConstantPixelSize.
  float constantScaleFactor() const { return _constantScale; }
  void SetConstantScaleFactor(float s);
  // The scale in effect since the last ApplyScreen.
  float scaleFactor() const { return _scaleFactor; }

  int sortOrder() const { return _sortOrder; }
  void SetSortOrder(int order) { _sortOrder = order; }
  bool isRootCanvas() const;
  RectTransform* rectTransform() const;

  // Fits the root rectangle to a screen of w x h pixels (the UI system does
  // this every frame; it is cheap when nothing changed).
  void ApplyScreen(int width, int height);
  static float ScaleFor(Vector2 screen, Vector2 reference, float match);

  // Enabled root canvases in drawing order.
  static void GetRootCanvasesInDrawOrder(std::vector<Canvas*>& out);

 protected:
  void OnComponentAwake() override;
  void OnComponentEnable() override;
  void OnComponentDisable() override;

 private:
  // Settings changes take effect at once, not only at the next frame.
  void Reapply();

  ScaleMode _scaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 _referenceResolution{1080, 1920};
  float _match = 0.5f;
  float _constantScale = 1;
  float _scaleFactor = 1;
  int _sortOrder = 0;
  int _appliedWidth = -1, _appliedHeight = -1;
  float _appliedScale = 0;
};

}  // namespace rubble
